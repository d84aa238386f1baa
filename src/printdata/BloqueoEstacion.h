#pragma once
#include <QSet>
#include <QString>

// Holds the print scratch rows of one workstation key for a build and the print that reads them, so that a
// second copy of the program with the same key cannot delete or add rows in between. Across processes it is
// an advisory lock (flock) on a file in the user's private temporary folder: the system frees it when the
// holder ends in any way, so a copy killed at any moment never leaves the key taken. Within a thread a second
// hold of a key already held is a no-op, so a caller can hold the key across build and print while the
// builder takes it again.
class BloqueoEstacion {
 public:
  // Waits until the key is free (or `esperaMs` passes, -1 = for ever).
  explicit BloqueoEstacion(const QString& clave, int esperaMs = -1);
  ~BloqueoEstacion();
  BloqueoEstacion(const BloqueoEstacion&) = delete;
  BloqueoEstacion& operator=(const BloqueoEstacion&) = delete;

  // False when the wait ran out or no lock file could be opened.
  bool tomado() const { return m_tomado; }
  // Why the key was not taken, in Spanish, saying what stands at the lock file's name when that is the
  // cause; "" when taken.
  QString motivo() const { return m_motivo; }

  // The lock file of a key ("" when there is no private temporary folder).
  static QString archivoDe(const QString& clave);

 private:
  QString m_clave;
  QString m_motivo;
  int m_fd = -1;
  bool m_tomado = false;
  static inline thread_local QSet<QString> s_tomadas;  // the keys this thread holds
};
