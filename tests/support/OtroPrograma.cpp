/*
 * Holds a lock on a SQLite file from a forked child process, so tests meet a database that another
 * process has locked. Two close-on-exec pipes synchronise the pair. The child writes a byte on
 * "listo" once its transaction holds the lock, then blocks reading "fin". release() closes the
 * parent's end of "fin", which ends that read, and reaps the child. m_fin stays -1 whenever setup
 * fails, which makes bloquea() false.
 */
#include "support/OtroPrograma.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

OtroPrograma::OtroPrograma(const QString& archivo, bool exclusivo) {
  int listo[2], fin[2];
  if (::pipe2(listo, O_CLOEXEC) != 0) return;
  if (::pipe2(fin, O_CLOEXEC) != 0) {
    ::close(listo[0]);
    ::close(listo[1]);
    return;
  }
  m_pid = ::fork();
  if (m_pid == 0) {
    ::close(listo[0]);
    ::close(fin[1]);
    sqlite3* db = nullptr;
    // The child leaves only through _exit, so it never runs the cleanup it inherited from the test
    // process.
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK) ::_exit(2);
    const char* sql = exclusivo ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE Bloqueo (x);"
                                : "BEGIN IMMEDIATE; CREATE TABLE Bloqueo (x);";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
    (void)!::write(listo[1], "x", 1);
    char c;
    (void)!::read(fin[0], &c, 1);  // until the test closes its end; the transaction is never committed
    ::_exit(0);
  }
  ::close(listo[1]);
  ::close(fin[0]);
  char c = 0;
  // If the child dies before writing, its end of "listo" closes and read returns 0, so ok is
  // false.
  const bool ok = m_pid > 0 && ::read(listo[0], &c, 1) == 1;
  ::close(listo[0]);
  m_fin = fin[1];
  if (!ok) release();
}

OtroPrograma::~OtroPrograma() { release(); }

void OtroPrograma::release() {
  // A second call, such as the destructor after an explicit release, does nothing.
  if (m_fin < 0) return;
  ::close(m_fin);
  m_fin = -1;
  int status = 0;
  if (m_pid > 0) ::waitpid(m_pid, &status, 0);
}
