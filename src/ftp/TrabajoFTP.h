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
// The job string of `t`, every key in the order above, read back by LeeTrabajoFTP as the same values. ""
// when a value holds ";" (it would end its group and the rest be read as another key) or a NUL; `invalido`
// then names that key.
QString ArmaTrabajoFTP(const TrabajoFTP& t, QString* invalido = nullptr);

}  // namespace ftp
