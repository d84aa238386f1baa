#pragma once
#include <QString>

namespace ftp {

// The settings of a job string ("KEY=value;" groups, in any order).
struct TrabajoFTP {
  QString download, server, usuario, password, puerto, archivo, dirWeb, dirDestino, proxy, proxyPass;
};

// Reads the job string group by group: split at ";", each group is a key, one separator character of any
// kind and the value; keys ignore letter case and the longest key is tried first (PROXYPASS is never read
// as PROXY); the first group of a key counts; a last value without ";" runs to the end.
TrabajoFTP LeeTrabajoFTP(const QString& parametros);

}  // namespace ftp
