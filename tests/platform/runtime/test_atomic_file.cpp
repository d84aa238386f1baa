/*
 * Tests atomic file writing: the target holds either its old or its new content, its mode is kept
 * or set to the one asked, interrupted copies are dropped, stale hidden copies are swept, and
 * links are followed or replaced. init() empties the temporary folder before each test. entries()
 * lists hidden files too, so any leftover copy shows up in the final comparisons.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include "platform/runtime/AtomicFile.h"
#include "support/TestSupport.h"

using testsupport::readFile;

namespace {

// lstat reads a link's own mode, not its target's. Only the permission bits are kept, and -1 means
// the path is missing.
int modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// chmod after writing sets the exact mode whatever the umask.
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
    // The umask can only be read by setting it, so it is set to 0 and restored at once. A umask of
    // 022 gives 0644.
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
    // asked = -1 means no mode is requested.
    QVERIFY2(rt::writeFileAtomically(path, "new content", &error, asked), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("new content"));
    QCOMPARE(modeOf(path), after);
    // Only the target may remain: no copy is left next to it.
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
    // 3000 + 3000 bytes passes the 4096-byte limit, so the second write fails.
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
      // Destroyed without commit(), this copy must be removed.
      rt::AtomicFile f(path);
      QVERIFY(f.open() && f.write("lost"));
      QVERIFY(QFile::exists(f.copyPath()));
    }
    rt::AtomicFile g(path);
    QVERIFY(g.open() && g.write("lost too"));
    g.cancel();
    // After cancel(), commit() must fail and leave the target as it was.
    QVERIFY(!g.commit());
    QCOMPARE(readFile(path), QByteArray("kept"));
    QCOMPARE(entries(), QStringList{"b.txt"});
  }

  void unwritableFolderFailsClearly() {
    QString error;
    // The folder does not exist, so no copy can be created beside the target.
    QVERIFY(!rt::writeFileAtomically(m_dir.filePath("missing/c.txt"), "x", &error));
    QVERIFY(!error.isEmpty());
  }

  // Hidden copies left by a writer killed before commit(): the next write of the same file removes those
  // of this user from before this process started, and nothing else.
  void staleCopiesAreRemoved() {
    const QString target = m_dir.filePath("zentora.conf");
    const auto plant = [&](const QString& name, bool old) {
      const QString p = m_dir.filePath(name);
      put(p, "secreto=1", 0600);
      if (old) {
        // Dated an hour back so these copies predate this process.
        const struct timespec t[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), t, 0), 0);
      }
    };
    plant(".zentora.conf.000123", true);
    plant(".zentora.conf.987654", true);
    plant(".zentora.conf.555555", false);  // a copy another run writes now
    plant(".zentora.conf.12345", true);    // not a copy's name
    plant(".otro.conf.111111", true);      // another file's copy
    // This name stays while the copy it links to is removed.
    QVERIFY(QFile::link(m_dir.filePath(".zentora.conf.000123"), m_dir.filePath(".zentora.conf.222222")));
    const bool root = ::geteuid() == 0;
    if (root) {
      plant(".zentora.conf.333333", true);
      // Only root can hand the file to another user; that copy must survive the sweep.
      QCOMPARE(::lchown(QFile::encodeName(m_dir.filePath(".zentora.conf.333333")).constData(), 65534, 65534), 0);
    }
    QVERIFY(rt::writeFileAtomically(target, "secreto=2", nullptr, 0600));
    QStringList expected{".otro.conf.111111", ".zentora.conf.12345", ".zentora.conf.222222", ".zentora.conf.555555", "zentora.conf"};
    // Inserted at index 3 to keep the expected list sorted.
    if (root) expected.insert(3, ".zentora.conf.333333");
    QStringList found = entries();
    found.sort();
    QCOMPARE(found, expected);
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
    // With mode 0600 the link is replaced by a file and the real file keeps its earlier content.
    QVERIFY(rt::writeFileAtomically(link, "secret", nullptr, 0600));
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("through"));
    QCOMPARE(readFile(link), QByteArray("secret"));
  }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
