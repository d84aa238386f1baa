/*
 * Tests the desktop launcher writer. execLine must quote a program and its arguments so that a
 * launcher reading the Exec key gets them back unchanged. writeDesktopShortcut must write an
 * executable .desktop file into the folder desktopFolder gives, refuse a relative program, and
 * keep an earlier launcher whole when a write fails. leeExec reads Exec back without using the
 * code under test.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>

#include "platform/shell/DesktopShortcut.h"
#include "support/TestSupport.h"

namespace {

// Reads an Exec value back the way a desktop launcher does: string escapes first, then the quoting rules
// of the field (double-quoted arguments with \" \` \$ \\ escapes), then "%%" as "%".
QStringList leeExec(const QString& valor) {
  QString s;
  for (int i = 0; i < valor.size(); ++i) {
    if (valor[i] == QLatin1Char('\\') && i + 1 < valor.size()) {
      const QChar c = valor[++i];
      s += c == QLatin1Char('s') ? QChar(' ') : c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('t') ? QChar('\t') : c;
    } else {
      s += valor[i];
    }
  }
  QStringList args;
  QString actual;
  bool comillas = false, hay = false;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (comillas) {
      // Inside quotes a backslash keeps the next character whatever it is; outside quotes a
      // backslash is a plain character.
      if (c == QLatin1Char('\\') && i + 1 < s.size()) actual += s[++i];
      else if (c == QLatin1Char('"')) comillas = false;
      else actual += c;
    } else if (c == QLatin1Char('"')) {
      // hay marks an argument as started, so a pair of empty quotes still yields an empty
      // argument.
      comillas = hay = true;
    } else if (c == QLatin1Char(' ')) {
      // A space outside quotes ends an argument; a run of spaces adds nothing because hay is false
      // after the first.
      if (hay) args << actual;
      actual.clear();
      hay = false;
    } else {
      actual += c;
      hay = true;
    }
  }
  if (hay) args << actual;
  for (QString& a : args) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return args;
}

}  // namespace

class TestDesktopShortcut : public QObject {
  Q_OBJECT

 private slots:
  void exec_devuelve_los_argumentos_intactos() {
    const QString programa = QStringLiteral("/opt/mi programa/zentora");
    // The arguments cover spaces and semicolons, each character the Exec quoting escapes, a lone
    // percent sign and an empty argument.
    const QStringList args{QStringLiteral("@Server=SRV\\INST:1500;@DbName=Año 2024;@Usuario=;"), QStringLiteral("a\"b`c$d"),
                           QStringLiteral("100%"), QStringLiteral("simple"), QString()};
    QCOMPARE(leeExec(shell::execLine(programa, args)), QStringList{programa} + args);
  }

  void escribe_el_lanzador_en_la_carpeta_del_escritorio() {
    QTemporaryDir dir;
    const QString escritorio = dir.filePath(QStringLiteral("Escritorio"));
    // desktopFolder takes XDG_DESKTOP_DIR from the environment when it is set.
    qputenv("XDG_DESKTOP_DIR", escritorio.toUtf8());
    QCOMPARE(shell::desktopFolder(), escritorio);

    shell::DesktopEntry e;
    e.name = QStringLiteral("Zentora\nsegunda línea");
    e.program = QStringLiteral("/usr/bin/true");
    e.arguments = {QStringLiteral("@Server=S;")};
    QString error;
    const QString ruta = shell::writeDesktopShortcut(shell::desktopFolder(), QStringLiteral("zentora"), e, &error);
    QCOMPARE(ruta, escritorio + QStringLiteral("/zentora.desktop"));
    QVERIFY(QFileInfo(ruta).isExecutable());
    const QString texto = QString::fromUtf8(testsupport::readFile(ruta));
    QVERIFY(texto.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
    QVERIFY(texto.contains(QStringLiteral("\nName=Zentora\\nsegunda línea\n")));  // one line per key
    QVERIFY(texto.contains(QStringLiteral("\nExec=/usr/bin/true \"@Server=S;\"\n")));

    e.program = QStringLiteral("relative/prog");
    // A relative program is refused, and no file is written for it.
    QVERIFY(shell::writeDesktopShortcut(escritorio, QStringLiteral("otro"), e, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(escritorio + QStringLiteral("/otro.desktop")));

    qunsetenv("XDG_DESKTOP_DIR");
    QVERIFY(!shell::desktopFolder().isEmpty());
  }

  // The disk "fills up" while a launcher is replaced (a file-size limit binds root too): the earlier
  // launcher stays whole and no half copy is left.
  void disco_lleno_deja_el_lanzador_anterior() {
    QTemporaryDir dir;
    shell::DesktopEntry e;
    e.name = QStringLiteral("Zentora");
    e.program = QStringLiteral("/usr/bin/true");
    QString error;
    const QString ruta = shell::writeDesktopShortcut(dir.path(), QStringLiteral("zentora"), e, &error);
    QVERIFY2(!ruta.isEmpty(), qPrintable(error));
    const QByteArray antes = testsupport::readFile(ruta);

    // An 8000-character comment makes the new file larger than the 4096-byte limit set below, so
    // the write must fail part way.
    e.comment = QString(8000, QLatin1Char('x'));
    struct rlimit previo;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previo), 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = previo;
    limite.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const QString escrito = shell::writeDesktopShortcut(dir.path(), QStringLiteral("zentora"), e, &error);
    ::setrlimit(RLIMIT_FSIZE, &previo);
    QVERIFY(escrito.isEmpty());
    QVERIFY(!error.isEmpty());
    QCOMPARE(testsupport::readFile(ruta), antes);
    // Listing hidden files as well shows that no temporary copy was left beside the launcher.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zentora.desktop")});
  }
};

QTEST_GUILESS_MAIN(TestDesktopShortcut)
#include "test_desktopshortcut.moc"
