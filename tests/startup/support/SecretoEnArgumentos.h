#pragma once
#include <QByteArray>
#include <QStringList>

// What any local user could read of a secret in a program's arguments (/proc/<pid>/cmdline) from its exec
// until its main() has begun: main()'s first statement ignores SIGXFSZ, which /proc/<pid>/status shows.
struct SecretoEnArgumentos {
  bool mainEmpezado = false;     // main() was seen running
  bool legibleTrasMain = false;  // the secret was read after main() had begun
  bool leido = false;            // the secret was read at all
  double legibleMs = 0;          // from the exec to the first read that no longer held it
};

// Starts `programa` with `args` and `entorno` ("KEY=value" items), polls its /proc files as fast as it can
// until main() has begun (or the program ends, or 60 s pass), then kills it.
SecretoEnArgumentos VigilaSecretoEnArgumentos(const QString& programa, const QStringList& args, const QStringList& entorno,
                                              const QByteArray& secreto);
