#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/TestSupport.h"
#include "platform/runtime/AtomicFile.h"

using testsupport::readFile;

namespace {

int modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void put(const QString& path, const QByteArray& bytes, int mode) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

}  // namespace

class TestAtomicFile : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

 private slots:
  void init() {
    for (const QString& e : entries()) QFile::remove(m_dir.filePath(e));
  }

  void modes_data() {
    QTest::addColumn<int>("before");  // -1: no file yet
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("after");
    const int fresh = [] {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      return int(0666 & ~mask);
    }();
    QTest::newRow("new file: umask") << -1 << -1 << fresh;
    QTest::newRow("existing file keeps its mode") << 0640 << -1 << 0640;
    QTest::newRow("secret on a new file") << -1 << 0600 << 0600;
    QTest::newRow("secret over a readable file") << 0644 << 0600 << 0600;
  }
  void modes() {
    QFETCH(int, before);
    QFETCH(int, asked);
    QFETCH(int, after);
    const QString path = m_dir.filePath("a.txt");
    if (before >= 0) put(path, "old", before);
    QString error;
    QVERIFY2(rt::writeFileAtomically(path, "new content", &error, asked), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("new content"));
    QCOMPARE(modeOf(path), after);
    QCOMPARE(entries(), QStringList{"a.txt"});
  }

  void shortWriteKeepsTheTargetAndLeavesNoCopy() {
    const QString path = m_dir.filePath("full.bin");
    put(path, "previous", 0644);
    struct rlimit previous;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    limit.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    rt::AtomicFile f(path);
    const bool opened = f.open();
    const bool wrote = f.write(QByteArray(3000, 'x')) && f.write(QByteArray(3000, 'y'));
    const bool committed = f.commit();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    QVERIFY(opened);
    QVERIFY(!wrote);
    QVERIFY(!committed);
    QVERIFY(!f.errorString().isEmpty());
    QCOMPARE(readFile(path), QByteArray("previous"));
    QCOMPARE(entries(), QStringList{"full.bin"});
  }

  void uncommittedOrCancelledCopyIsDropped() {
    const QString path = m_dir.filePath("b.txt");
    put(path, "kept", 0644);
    {
      rt::AtomicFile f(path);
      QVERIFY(f.open() && f.write("lost"));
      QVERIFY(QFile::exists(f.copyPath()));
    }
    rt::AtomicFile g(path);
    QVERIFY(g.open() && g.write("lost too"));
    g.cancel();
    QVERIFY(!g.commit());
    QCOMPARE(readFile(path), QByteArray("kept"));
    QCOMPARE(entries(), QStringList{"b.txt"});
  }

  void unwritableFolderFailsClearly() {
    QString error;
    QVERIFY(!rt::writeFileAtomically(m_dir.filePath("missing/c.txt"), "x", &error));
    QVERIFY(!error.isEmpty());
  }

  // An ordinary file is written through a link to it; a secret never is: the link itself is replaced.
  void links() {
    const QString real = m_dir.filePath("real.txt");
    const QString link = m_dir.filePath("link.txt");
    put(real, "real", 0644);
    QVERIFY(QFile::link(real, link));
    QVERIFY(rt::writeFileAtomically(link, "through"));
    QCOMPARE(readFile(real), QByteArray("through"));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(rt::writeFileAtomically(link, "secret", nullptr, 0600));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("through"));
    QCOMPARE(readFile(link), QByteArray("secret"));
  }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
