#pragma once
#include <QString>
#include <QStringList>

namespace shell {

// What starting a program gave: its process id, or 0 and why not.
struct Started {
  qint64 pid = 0;
  QString error;
  bool ok() const { return pid > 0; }
};

// Starts `program` with `arguments`, each handed over as it stands (never through a shell), without
// waiting for it. An empty `workingFolder` keeps the current one.
Started startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

}  // namespace shell
