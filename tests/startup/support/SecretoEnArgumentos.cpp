#include "startup/support/SecretoEnArgumentos.h"

#include <QElapsedTimer>
#include <QFile>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

// The whole of a /proc file; "" when it cannot be read (the process is gone).
QByteArray leeProc(const QByteArray& ruta) {
  QByteArray out;
  const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[8192];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
  ::close(fd);
  return out;
}

bool ignoraSigxfsz(const QByteArray& status) {
  const qsizetype p = status.indexOf("SigIgn:");
  if (p < 0) return false;
  bool ok = false;
  const qulonglong mascara = status.mid(p + 7, status.indexOf('\n', p) - p - 7).trimmed().toULongLong(&ok, 16);
  return ok && (mascara >> (SIGXFSZ - 1)) & 1;
}

}  // namespace

SecretoEnArgumentos VigilaSecretoEnArgumentos(const QString& programa, const QStringList& args, const QStringList& entorno,
                                              const QByteArray& secreto) {
  QList<QByteArray> a{QFile::encodeName(programa)}, e;
  for (const QString& s : args) a << s.toUtf8();
  for (const QString& s : entorno) e << s.toUtf8();
  std::vector<char*> argv, envp;
  for (QByteArray& s : a) argv.push_back(s.data());
  for (QByteArray& s : e) envp.push_back(s.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  // A test runner that ignores SIGXFSZ would hand that on through exec and fake main()'s sign.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t porDefecto, ninguna;
  sigemptyset(&porDefecto);
  sigaddset(&porDefecto, SIGXFSZ);
  sigemptyset(&ninguna);
  posix_spawnattr_setsigdefault(&attr, &porDefecto);
  posix_spawnattr_setsigmask(&attr, &ninguna);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  SecretoEnArgumentos r;
  if (error != 0) return r;
  // posix_spawn returns once the child has been replaced by the program: the clock starts at its exec.
  QElapsedTimer reloj;
  reloj.start();
  const QByteArray cmdline = "/proc/" + QByteArray::number(pid) + "/cmdline";
  const QByteArray status = "/proc/" + QByteArray::number(pid) + "/status";
  bool oculto = false;
  while (reloj.elapsed() < 60000) {
    // main()'s sign is read first: when it shows, the masking (which comes before main) is done, and the
    // arguments read next must not hold the secret.
    const bool enMain = ignoraSigxfsz(leeProc(status));
    const QByteArray args = leeProc(cmdline);
    const double ms = reloj.nsecsElapsed() / 1e6;
    if (args.contains(secreto)) {
      r.leido = true;
      r.legibleTrasMain = r.legibleTrasMain || enMain;
    } else if (!args.isEmpty() && !oculto) {
      oculto = true;
      r.legibleMs = ms;
    }
    if (enMain) {
      r.mainEmpezado = true;
      break;
    }
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return r;
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return r;
}
