#pragma once
#include <sys/types.h>
#include <QString>

// Another program holding a lock on a SQLite file until release() (or destruction): `exclusivo` keeps
// readers out too, otherwise only writers wait.
class OtroPrograma {
 public:
  OtroPrograma(const QString& archivo, bool exclusivo);
  ~OtroPrograma();
  OtroPrograma(const OtroPrograma&) = delete;
  OtroPrograma& operator=(const OtroPrograma&) = delete;
  bool bloquea() const { return m_fin >= 0; }  // false when the lock could not be taken
  void release();

 private:
  pid_t m_pid = -1;
  int m_fin = -1;
};
