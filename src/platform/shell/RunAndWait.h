#pragma once
#include <QString>
#include <QStringList>

namespace shell {

// How a program run to its end went.
struct Finished {
  bool started = false;
  int exitCode = -1;  // -1 when it did not start or did not end normally
  QString error;      // why it did not start
};

// Runs `program` with `arguments` (never through a shell) and waits for its end, letting window events
// run meanwhile (rt::DoEvents), so the caller's window stays drawn.
Finished runAndWait(const QString& program, const QStringList& arguments);

}  // namespace shell
