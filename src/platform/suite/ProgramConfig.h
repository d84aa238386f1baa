#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace suite {

// The program configuration file: the one place for secrets and built-in values (keys, passwords, hosts),
// so that none of them is built into the code. One file, "zentora.conf", in the program folder (shared
// by every user of the installation, like the files it protects) with mode 0600; the environment variable
// ZEN_CONFIG_FILE names another file. Lines "key=value"; "\\", "\n" and "\r" are escaped in values. Keys
// are matched letter case aside; of two lines with the same key the first wins. The file is read in the
// encoding its editor saved it in and at any line end, and written back the same way (ConfigText.h).
// Every write re-reads the file under a lock and replaces it atomically, so copies of the program that
// run side by side never lose each other's keys. A file that exists but cannot be read (another user's,
// a link to a file that is not the user's own) is never written over: reads give the defaults and writes
// fail, and readError() says why (settings that decide how safe a connection is read lines() instead and
// fail closed: AjustesDeSeguridad.h).
class ProgramConfig {
 public:
  static QString path();

  // The stored value of `key`, or `def` when the key (or the file) is missing.
  static QString value(const QString& key, const QString& def = QString());
  // The stored value read as a whole number; `def` when it is missing, not a number or below `min`.
  static int intValue(const QString& key, int def, int min = 1);
  static bool contains(const QString& key);
  // Why the file cannot be used, with its path; "" when it can (a missing file is fine).
  static QString readError();
  // Every line that gives `key`, in file order: for settings where two lines that disagree must not pass
  // silently. Empty with `error` set when the file cannot be read (`error` is "" when it can), and when a line
  // that a reader would take for `key` is not plainly `key=value` ("FtpTls: required", "Ftp Tls=required",
  // invisible or fullwidth characters in the key), or when a line of `key` may hide in a UTF-16 or UTF-32 file
  // (bytes of another encoding appended): its value must not pass for a missing key.
  struct Line {
    int number = 0;  // from 1
    QString value;
  };
  static QList<Line> lines(const QString& key, QString& error);
  // Stores one value in every line of its key (one new line when it has none), every other line kept as it
  // was; false, with the reason in `error` when given, when the file cannot be written, the line would pass
  // the length the file is read with, or the file holds bytes its encoding does not have (nothing is half
  // written).
  static bool setValue(const QString& key, const QString& value, QString* error = nullptr);
  // The stored value; when missing, `make()` is stored and returned. Two programs creating the same key at
  // the same time agree on one value; "" when the value could not be stored, with the reason in `error` when
  // given. `make` must not call ProgramConfig itself.
  static QString valueOrCreate(const QString& key, const std::function<QString()>& make, QString* error = nullptr);
};

}  // namespace suite
