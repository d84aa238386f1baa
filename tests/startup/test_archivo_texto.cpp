#include <QtTest>

#include <sys/resource.h>
#include <csignal>

#include "data/CarpetaTemporal.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "startup/ArchivoTexto.h"

namespace {
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

class TestArchivoTexto : public QObject {
  Q_OBJECT
  QTemporaryDir m_tmp;

 private slots:
  void initTestCase() {
    qputenv("TEMP", "1");
    qputenv("TMP", m_tmp.path().toUtf8());
  }

  void temporaryFileNamedByTheTime() {
    QString ext = QStringLiteral("txt");
    QString path;
    const QString before = QTime::currentTime().toString("HHmmss");
    ArchivoTexto(1, QStringLiteral("  "), ext, path);
    const QString after = QTime::currentTime().toString("HHmmss");
    QCOMPARE(ext, QStringLiteral(".txt"));  // the caller's extension gets its dot
    QVERIFY(path.startsWith(CarpetaTemporal()));
    const QString name = QFileInfo(path).fileName();
    QVERIFY2(name == before + ".txt" || name == after + ".txt", qPrintable(name));
    ArchivoTexto(2, QString::fromUtf8("línea 1"), ext, path);
    ArchivoTexto(2, QString(), ext, path);
    QString kept;
    ArchivoTexto(9, QString(), ext, kept);  // unknown action: nothing but the kept path
    QCOMPARE(kept, path);
    ArchivoTexto(4, QString(), ext, path);  // blank first text wrote nothing; lines end CR CR LF
    QVERIFY(!QFile::exists(path));
  }

  void linesAndTheirEnds() {
    QString ext = QStringLiteral(".log");
    QString path = m_tmp.filePath("salida.log");
    ArchivoTexto(1, QStringLiteral("cabecera"), ext, path);
    ArchivoTexto(2, QStringLiteral("uno"), ext, path);
    QStringList opened;
    Equipo::setOpener([&](const QString& p) {
      opened << p;
      return true;
    });
    ArchivoTexto(3, QString(), ext, path);
    Equipo::setOpener(nullptr);
    QCOMPARE(readFile(path), QByteArray("cabecera\r\r\nuno\r\r\n"));
    QCOMPARE(opened, QStringList{path});

    QString xls = QStringLiteral(".XLS");
    QString sheet = m_tmp.filePath("planilla.XLS");
    ArchivoTexto(1, QStringLiteral("a\tb"), xls, sheet);
    ArchivoTexto(2, QStringLiteral("1\t2"), xls, sheet);
    ArchivoTexto(4, QString(), xls, sheet);
    QVERIFY(!QFile::exists(sheet));
    QString other = m_tmp.filePath("planilla2.xls");
    ArchivoTexto(1, QStringLiteral("a\tb"), xls, other);
    Equipo::setOpener([](const QString&) { return true; });
    ArchivoTexto(3, QString(), xls, other);
    Equipo::setOpener(nullptr);
    QCOMPARE(readFile(other), QByteArray("a\tb\r\n"));
  }

  // A line the disk cannot take all of is reported as a full disk, not as an unknown error.
  void aFullDiskIsSaidToBeFull() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbAbort);
    QString ext = QStringLiteral(".txt");
    QString path = m_tmp.filePath("lleno.txt");
    ArchivoTexto(1, QStringLiteral("cabecera"), ext, path);
    struct rlimit previo;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previo), 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = previo;
    limite.rlim_cur = 100;  // part of the line fits, then the limit stops it
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    ArchivoTexto(2, QString(300, QLatin1Char('x')), ext, path);
    ::setrlimit(RLIMIT_FSIZE, &previo);
    ArchivoTexto(4, QString(), ext, path);
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.shown[0].text.contains(path) && prompt.shown[0].text.contains(QStringLiteral("disco está lleno")),
             qPrintable(prompt.shown[0].text));
  }

  void aFileThatCannotBeMadeGoesToTheErrorDialog() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbRetry);
    prompt.answer(rt::vbAbort);
    QString ext = QStringLiteral(".txt");
    QString path = m_tmp.filePath("no/existe/a.txt");
    ArchivoTexto(1, QStringLiteral("x"), ext, path);
    QCOMPARE(prompt.shown.size(), 2);  // Retry repeated the open once, Abort ended the call
    QVERIFY(prompt.shown[0].text.contains("(75)"));
    QVERIFY(prompt.shown[0].title.endsWith(" Aviso al operador!!! - 2 "));
    QCOMPARE(path, m_tmp.filePath("no/existe/a.txt"));
    // Writing without an open file just ends the call.
    ArchivoTexto(2, QStringLiteral("y"), ext, path);
    QCOMPARE(prompt.shown.size(), 2);
    QVERIFY(!QFile::exists(path));
  }

  // Ignore after a failed open goes on to the first line, which has no file to go to: the call ends
  // quietly, and so do later writes and closes.
  void ignoringAFailedOpenWritesNothing() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    prompt.answer(rt::vbIgnore);
    QString ext = QStringLiteral(".txt");
    QString path = m_tmp.filePath("no/existe/b.txt");
    ArchivoTexto(1, QStringLiteral("cabecera"), ext, path);
    ArchivoTexto(2, QStringLiteral("linea"), ext, path);
    ArchivoTexto(4, QString(), ext, path);
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(path, m_tmp.filePath("no/existe/b.txt"));
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_GUILESS_MAIN(TestArchivoTexto)
#include "test_archivo_texto.moc"
