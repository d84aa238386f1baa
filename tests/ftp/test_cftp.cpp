// fixture: ftp
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include "ftp/SWFTPc.h"
#include "ftp/cFTP.h"
#include "ftp/support/IntentoDeConexion.h"
#include "ftp/support/NotasFtp.h"
#include "ftp/support/ServidorFtp.h"
#include "platform/suite/ProgramConfig.h"
#include "support/TestSupport.h"

using testsupport::ServidorFtp;

namespace {
QByteArray bytes(int n) {
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((i * 7 + 3) % 251);
  return b;
}
using Events = QList<QPair<qint64, qint64>>;

// A file whose name is the bytes given, UTF-8 or not.
void escribeConNombre(const QByteArray& ruta, const QByteArray& datos) {
  std::FILE* f = std::fopen(ruta.constData(), "wb");
  QVERIFY(f);
  QCOMPARE(std::fwrite(datos.constData(), 1, size_t(datos.size()), f), size_t(datos.size()));
  QCOMPARE(std::fclose(f), 0);
}
}  // namespace

class TestCFtp : public QObject {
  Q_OBJECT

  ServidorFtp s;
  testsupport::ConfiguracionTemporal cfg;
  QTemporaryDir local;

  bool conecta(cFTP& f, const QString& carpeta, bool escritor = true, int port = 0) {
    if (!f.OpenConnection(s.host, escritor ? s.escritor : s.lector, escritor ? s.claveEscritor : s.claveLector,
                          QString::number(port ? port : s.port)))
      return false;
    return f.SetFTPDirectory(carpeta);
  }

 private slots:
  void initTestCase() {
    s = ServidorFtp::lee();
    QVERIFY2(s.ok, "the ftp_server fixture is not running");
    gFTPAutomatico = false;
  }

  // Progress comes in 255-byte steps and a closing event; the bytes arrive intact.
  void uploadSteps_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<Events>("events");
    QTest::newRow("510") << 510 << Events{{255, 510}, {510, 510}, {510, 510}};
    QTest::newRow("256") << 256 << Events{{255, 256}, {256, 256}};
    QTest::newRow("0") << 0 << Events{{0, 0}};
  }
  void uploadSteps() {
    QFETCH(int, size);
    const QString dir = s.carpeta(QStringLiteral("subida"));
    cFTP f;
    QVERIFY(conecta(f, dir));
    f.SetTransferBinary();
    Events seen;
    connect(&f, &cFTP::FileTransferProgress, this, [&](qint64 a, qint64 b) { seen.append({a, b}); });
    const QString path = local.filePath(QStringLiteral("u%1.bin").arg(size));
    testsupport::writeFile(path, bytes(size));
    QVERIFY2(f.FTPUploadFile(path, QStringLiteral("dato.bin")), qPrintable(f.GetLastErrorMessage()));
    QTEST(seen, "events");
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/dato.bin")), bytes(size));
    QCOMPARE(f.GetFTPFileSize(QStringLiteral("dato.bin")), qint64(size));

    // Down again: same events, same bytes, written through a temporary file beside the target.
    seen.clear();
    const QString back = local.filePath(QStringLiteral("back%1.bin").arg(size));
    testsupport::writeFile(back, "an older and longer file that must not leave its tail behind .................................");
    QVERIFY2(f.FTPDownloadFile(back, QStringLiteral("dato.bin")), qPrintable(f.GetLastErrorMessage()));
    QTEST(seen, "events");
    QCOMPARE(testsupport::readFile(back), bytes(size));
  }

  void downloadFailuresLeaveNoFile() {
    const QString dir = s.carpeta(QStringLiteral("bajada"));
    cFTP f;
    QVERIFY(conecta(f, dir));
    const QString target = local.filePath(QStringLiteral("nada.bin"));
    QVERIFY(!f.FTPDownloadFile(target, QStringLiteral("no-existe.bin")));
    QVERIFY(!f.GetLastErrorMessage().isEmpty());
    QVERIFY(!QFile::exists(target));
    QCOMPARE(f.GetFTPFileSize(QStringLiteral("no-existe.bin")), qint64(-1));
    QVERIFY(f.GetLastErrorMessage().isEmpty());  // a missing file is an answer, not a failure
    // A target folder that does not exist: clear error, nothing written.
    testsupport::writeFile(s.root + dir + QStringLiteral("/x.bin"), bytes(10));
    QVERIFY(!f.FTPDownloadFile(local.filePath(QStringLiteral("no/such/dir/x.bin")), QStringLiteral("x.bin")));
    QVERIFY(f.GetLastErrorMessage().startsWith(QStringLiteral("FtpOpenFile:GetFile error code: 5 ")));
    // An unreadable local file cannot be uploaded.
    QVERIFY(!f.FTPUploadFile(local.filePath(QStringLiteral("missing.bin")), QStringLiteral("m.bin")));
    QVERIFY(f.GetLastErrorMessage().contains(QStringLiteral("error code: 2 ")));
    QVERIFY(!QFile::exists(s.root + dir + QStringLiteral("/m.bin")));
  }

  void folderOperationsAndListing() {
    const QString dir = s.carpeta(QStringLiteral("carpetas"));
    cFTP f;
    QVERIFY(conecta(f, dir));
    // An empty folder: no list, no error text.
    QVERIFY(f.GetDirectoryListing(QStringLiteral("*.*")) == nullptr);
    QCOMPARE(f.Directory().Count(), 0);
    QVERIFY(f.GetLastErrorMessage().isEmpty());

    f.FtpCreaArbolDirectorios(dir + QStringLiteral("/a/b"));
    QCOMPARE(f.GetFTPDirectory(), dir + QStringLiteral("/a/b"));
    QVERIFY(QFileInfo(s.root + dir + QStringLiteral("/a/b")).isDir());
    QVERIFY(f.SetFTPDirectory(QStringLiteral("..")));
    QVERIFY(f.SetFTPDirectory(QStringLiteral("..")));
    QCOMPARE(f.GetFTPDirectory(), dir);

    testsupport::writeFile(s.root + dir + QStringLiteral("/Uno.txt"), bytes(12));
    testsupport::writeFile(s.root + dir + QStringLiteral("/uno.TXT"), bytes(3));
    const cDirList* l = f.GetDirectoryListing(QStringLiteral("*.*"));
    QVERIFY(l);
    QCOMPARE(l->Count(), 3);
    const cDirItem& a = l->Item(QStringLiteral("a"));
    QVERIFY(a.Directory);
    QCOMPARE(l->Item(QStringLiteral("Uno.txt")).FileSize, 12);
    QCOMPARE(l->Item(QStringLiteral("uno.TXT")).FileSize, 3);
    QVERIFY(l->Item(QStringLiteral("Uno.txt")).Normal);
    QVERIFY(l->Item(QStringLiteral("Uno.txt")).LastWriteTime.isValid());
    QCOMPARE(f.GetDirectoryListing(QStringLiteral("*.TXT"))->Count(), 2);
    QVERIFY(!f.GetDirectoryListing(QStringLiteral("*.pdf")));

    QVERIFY(f.RenameFTPFile(QStringLiteral("Uno.txt"), QStringLiteral("dos.txt")));
    QVERIFY(QFile::exists(s.root + dir + QStringLiteral("/dos.txt")));
    QVERIFY(f.DeleteFTPFile(QStringLiteral("dos.txt")));
    QVERIFY(!QFile::exists(s.root + dir + QStringLiteral("/dos.txt")));
    QVERIFY(f.RemoveFTPDirectory(QStringLiteral("a/b")));
    QVERIFY(!f.RemoveFTPDirectory(QStringLiteral("a/b")));
    QVERIFY(f.GetLastErrorMessage().startsWith(QStringLiteral("550")));  // the server's own reply
    QVERIFY(!f.SetFTPDirectory(QStringLiteral("no-existe")));
    QCOMPARE(f.GetFTPDirectory(), dir);

    // Names that would smuggle a second command, or be cut short at a NUL, are refused before reaching the server.
    for (const QString& hostil : {QStringLiteral("x\r\nDELE uno.TXT"), QStringLiteral("uno.TXT") + QChar(0) + QStringLiteral("x")}) {
      QVERIFY(!f.DeleteFTPFile(hostil));
      QVERIFY(f.GetLastErrorMessage().contains(QStringLiteral("error code: 123 ")));
      QVERIFY(QFile::exists(s.root + dir + QStringLiteral("/uno.TXT")));
    }
  }

  // A server that keeps part of a file: its "426" reaches the caller as it is; one that answers 226 anyway is
  // caught by the size it then reports. No cut file stays under the name, and the next upload sends the whole
  // file again.
  void partialUploadsFail() {
    const QString dir = s.carpeta(QStringLiteral("cortes"));
    cFTP f;
    QVERIFY(conecta(f, dir, true, s.cutPort));
    f.SetTransferBinary();
    const QString path = local.filePath(QStringLiteral("corte.bin"));
    testsupport::writeFile(path, bytes(300000));
    const QList<QPair<QString, QString>> casos{{QStringLiteral("a426.bin"), QStringLiteral("426 Failure reading network stream.")},
                                               {QStringLiteral("miente.bin"), QStringLiteral("InternetWriteFile error code: 20703 ")}};
    for (const auto& [nombre, error] : casos) {
      QVERIFY(!f.FTPUploadFile(path, nombre));
      QVERIFY2(f.GetLastErrorMessage().startsWith(error), qPrintable(f.GetLastErrorMessage()));
      QVERIFY(!QFileInfo::exists(s.root + dir + QLatin1Char('/') + nombre));  // what the server kept is removed
      QVERIFY2(f.FTPUploadFile(path, nombre), qPrintable(f.GetLastErrorMessage()));
      QCOMPARE(testsupport::readFile(s.root + dir + QLatin1Char('/') + nombre), bytes(300000));
    }
  }

  // A full disk or a size limit on the server: its own reply is the reason (a disk that fills drops the data
  // connection while the file still travels: the reply comes after the reset), nothing cut stays under the
  // name, and a file the server refused to start on keeps its older contents.
  void serverRefusalsSayWhy() {
    const QString dir = s.carpeta(QStringLiteral("lleno"));
    cFTP f;
    QVERIFY(conecta(f, dir, true, s.fullPort));
    f.SetTransferBinary();
    const QString grande = local.filePath(QStringLiteral("grande16.bin"));
    testsupport::writeFile(grande, bytes(16 * 1024 * 1024));
    QVERIFY(!f.FTPUploadFile(grande, QStringLiteral("disco452.bin")));
    QCOMPARE(f.GetLastErrorMessage(), QStringLiteral("452 Transfer aborted. No space left on device"));
    QVERIFY(!QFileInfo::exists(s.root + dir + QStringLiteral("/disco452.bin")));

    testsupport::writeFile(s.root + dir + QStringLiteral("/cuota552.bin"), "versión anterior");
    QVERIFY(!f.FTPUploadFile(grande, QStringLiteral("cuota552.bin")));
    QCOMPARE(f.GetLastErrorMessage(), QStringLiteral("552 Exceeded storage allocation."));
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/cuota552.bin")), QByteArray("versión anterior"));

    const QString chico = local.filePath(QStringLiteral("chico.bin"));
    testsupport::writeFile(chico, bytes(1000));
    QVERIFY2(f.FTPUploadFile(chico, QStringLiteral("chico.bin")), qPrintable(f.GetLastErrorMessage()));  // the session goes on
  }

  // Over TLS, a server that resets a waiting data connection before it refuses the transfer (as proftpd does):
  // the refusal is told as what it is, the file at the target stays, and the same session then downloads,
  // lists and uploads.
  void refusedTransferOverTlsKeepsSession_data() {
    QTest::addColumn<bool>("escritor");
    QTest::addColumn<bool>("subida");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");  // %1: the folder
    QTest::newRow("missing file") << true << false << QStringLiteral("no-existe.bin")
                                  << QStringLiteral(
                                         "FtpFindFirstFile error code: 2 Message: El sistema no puede encontrar el archivo "
                                         "especificado. %1/no-existe.bin Servidor: 550 No such file or directory.");
    QTest::newRow("link to a folder") << true << false << QStringLiteral("enlace") << QStringLiteral("550 Is a directory.");
    QTest::newRow("upload refused") << false << true << QStringLiteral("nuevo.bin") << QStringLiteral("550 Not enough privileges.");
  }
  void refusedTransferOverTlsKeepsSession() {
    QFETCH(bool, escritor);
    QFETCH(bool, subida);
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    const QString dir = s.carpeta(QStringLiteral("rechazo-tls"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/dato.bin"), bytes(300000));
    QDir(s.root + dir).mkdir(QStringLiteral("carpeta"));
    QVERIFY(QFile::link(QStringLiteral("carpeta"), s.root + dir + QStringLiteral("/enlace")));
    cfg.pon(QStringLiteral("FtpCertificadosCA"), s.caFile);
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("required"));
    cFTP f;
    f.SetModePassive();
    f.SetTransferBinary();
    const bool conectado = conecta(f, dir, escritor, s.lateTlsPort);
    cfg.pon(QStringLiteral("FtpTls"), QString());
    cfg.pon(QStringLiteral("FtpCertificadosCA"), QString());
    QVERIFY2(conectado, qPrintable(f.GetLastErrorMessage()));
    const QString destino = local.filePath(QStringLiteral("rechazo-tls.bin"));
    testsupport::writeFile(destino, "versión anterior");
    QVERIFY(subida ? !f.FTPUploadFile(destino, nombre) : !f.FTPDownloadFile(destino, nombre));
    QCOMPARE(f.GetLastErrorMessage(), mensaje.arg(dir));
    QCOMPARE(testsupport::readFile(destino), QByteArray("versión anterior"));
    QVERIFY(!QFileInfo::exists(s.root + dir + QStringLiteral("/nuevo.bin")));

    for (int i = 0; i < 2; ++i) {
      QVERIFY2(f.FTPDownloadFile(destino, QStringLiteral("dato.bin")), qPrintable(f.GetLastErrorMessage()));
      QCOMPARE(testsupport::readFile(destino), bytes(300000));
      const cDirList* l = f.GetDirectoryListing(QStringLiteral("*.*"));
      QVERIFY2(l, qPrintable(f.GetLastErrorMessage()));
      QCOMPARE(l->Item(QStringLiteral("dato.bin")).FileSize, 300000);
    }
    if (escritor) {
      QVERIFY2(f.FTPUploadFile(destino, QStringLiteral("vuelta.bin")), qPrintable(f.GetLastErrorMessage()));
      QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/vuelta.bin")), bytes(300000));
    }
  }

  // A server without SIZE ("500", listings by LIST) or one that refuses it ("550", listings by MLSD, which says
  // nothing of the file): sizes come from the folder's listing, downloads reach RETR, an upload is still
  // checked against what the server kept, and a file that neither the listing shows nor RETR finds is
  // missing, said so in words.
  void serverWithoutSize_data() {
    QTest::addColumn<int>("port");
    QTest::newRow("500 to SIZE") << s.noSizePort;
    QTest::newRow("550 to SIZE") << s.deniedSizePort;
  }
  void serverWithoutSize() {
    QFETCH(int, port);
    const QString dir = s.carpeta(QStringLiteral("sin-size"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/dato.bin"), bytes(700));
    QDir(s.root + dir).mkdir(QStringLiteral("sub"));
    cFTP f;
    QVERIFY(conecta(f, dir, true, port));
    f.SetTransferBinary();
    QCOMPARE(f.GetFTPFileSize(QStringLiteral("dato.bin")), qint64(700));
    QCOMPARE(f.GetFTPFileSize(QStringLiteral("no-existe.bin")), qint64(-1));
    QCOMPARE(f.GetFTPFileSize(QStringLiteral("sub")), qint64(-1));
    QVERIFY(f.GetLastErrorMessage().isEmpty());
    const QString back = local.filePath(QStringLiteral("sin-size.bin"));
    QVERIFY2(f.FTPDownloadFile(back, QStringLiteral("dato.bin")), qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(back), bytes(700));
    QVERIFY2(f.FTPUploadFile(back, QStringLiteral("vuelta.bin")), qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/vuelta.bin")), bytes(700));

    // A link: a listing gives the link's own length, which says nothing of the file. It goes up and down whole,
    // and the server keeps its link.
    testsupport::writeFile(s.root + dir + QStringLiteral("/real.bin"), bytes(1000));
    QVERIFY(QFile::link(QStringLiteral("real.bin"), s.root + dir + QStringLiteral("/enlace.bin")));
    testsupport::writeFile(back, QByteArray(1500, 'n'));
    QVERIFY2(f.FTPUploadFile(back, QStringLiteral("enlace.bin")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY(QFileInfo(s.root + dir + QStringLiteral("/enlace.bin")).isSymLink());
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/real.bin")), QByteArray(1500, 'n'));
    testsupport::writeFile(s.root + dir + QStringLiteral("/real.bin"), bytes(1000));
    QVERIFY2(f.FTPDownloadFile(back, QStringLiteral("enlace.bin")), qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(back), bytes(1000));

    const QString nada = local.filePath(QStringLiteral("sin-size-nada.bin"));
    QVERIFY(!f.FTPDownloadFile(nada, QStringLiteral("no-existe.bin")));
    QCOMPARE(f.GetLastErrorMessage(), QStringLiteral("FtpFindFirstFile error code: 2 Message: El sistema no puede encontrar el archivo "
                                                     "especificado. ") +
                                          dir + QStringLiteral("/no-existe.bin Servidor: 550 No such file or directory."));
    QVERIFY(!QFileInfo::exists(nada));
  }

  // A server that sends half of a file and answers "226": the bytes that came fall short of the file's size (from
  // SIZE or from the listing), in binary and in ASCII mode, where line ends can only make the transfer longer.
  // The download fails and the file already at the target stays.
  void shortDownloadsFail_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("ascii");
    for (const bool ascii : {false, true}) {
      const char* modo = ascii ? "ASCII" : "binary";
      QTest::addRow("SIZE, %s", modo) << s.cutPort << ascii;
      QTest::addRow("500 to SIZE, %s", modo) << s.noSizePort << ascii;
      QTest::addRow("550 to SIZE, %s", modo) << s.deniedSizePort << ascii;
    }
  }
  void shortDownloadsFail() {
    QFETCH(int, port);
    QFETCH(bool, ascii);
    const QString dir = s.carpeta(QStringLiteral("corto"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/corto.txt"), QByteArray("una línea de texto\n").repeated(50));
    const QString destino = local.filePath(QStringLiteral("corto-%1-%2.txt").arg(port).arg(ascii));
    testsupport::writeFile(destino, "versión anterior");
    cFTP f;
    QVERIFY(conecta(f, dir, true, port));
    ascii ? f.SetTransferASCII() : f.SetTransferBinary();
    QVERIFY(!f.FTPDownloadFile(destino, QStringLiteral("corto.txt")));
    QVERIFY2(f.GetLastErrorMessage().startsWith(QStringLiteral("InternetReadFile error code: 12030 ")),
             qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(destino), QByteArray("versión anterior"));
  }

  // A link at a download's name, pointing at a file or at nothing, is replaced by the file: nothing is
  // written through it.
  void downloadReplacesLinks() {
    const QString dir = s.carpeta(QStringLiteral("enlaces"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/doc.txt"), "del servidor");
    const QString ajeno = local.filePath(QStringLiteral("ajeno.txt"));
    testsupport::writeFile(ajeno, "no tocar");
    const QString destino = local.filePath(QStringLiteral("enlace.txt")), colgante = local.filePath(QStringLiteral("colgante.txt"));
    const QString nadie = local.filePath(QStringLiteral("nadie.txt"));
    QVERIFY(QFile::link(ajeno, destino));
    QVERIFY(QFile::link(nadie, colgante));
    cFTP f;
    QVERIFY(conecta(f, dir));
    for (const QString& nombre : {destino, colgante}) {
      QVERIFY2(f.FTPDownloadFile(nombre, QStringLiteral("doc.txt")), qPrintable(f.GetLastErrorMessage()));
      QVERIFY(!QFileInfo(nombre).isSymLink());
      QCOMPARE(testsupport::readFile(nombre), QByteArray("del servidor"));
    }
    QCOMPARE(testsupport::readFile(ajeno), QByteArray("no tocar"));
    QVERIFY(!QFileInfo::exists(nadie));
  }

  // Only a regular file that is no link is uploaded: a link, a folder or a FIFO is refused with its reason,
  // the FIFO without waiting on it, and the server gets nothing.
  void uploadOnlyRegularFiles() {
    const QString dir = s.carpeta(QStringLiteral("especiales"));
    const QString real = local.filePath(QStringLiteral("real.txt")), enlace = local.filePath(QStringLiteral("enlace-subida.txt"));
    const QString tubo = local.filePath(QStringLiteral("tubo")), carpeta = local.filePath(QStringLiteral("una-carpeta"));
    testsupport::writeFile(real, "secreto");
    QVERIFY(QFile::link(real, enlace));
    QVERIFY(::mkfifo(QFile::encodeName(tubo).constData(), 0600) == 0);
    QVERIFY(QDir().mkpath(carpeta));
    cFTP f;
    QVERIFY(conecta(f, dir));
    const QList<QPair<QString, QString>> casos{
        {enlace, QStringLiteral("es un enlace")}, {tubo, QStringLiteral("es una FIFO")}, {carpeta, QStringLiteral("es una carpeta")}};
    for (const auto& [ruta, porque] : casos) {
      testsupport::GuardiaFifo guardia(tubo);
      QVERIFY(!f.FTPUploadFile(ruta, QStringLiteral("subido")));
      QVERIFY(!guardia.intervino());
      QCOMPARE(f.GetLastErrorMessage(),
               QStringLiteral("FtpOpenFile:PutFile error code: 20705 Message: El archivo local no es un archivo común. ") + ruta +
                   QLatin1Char(' ') + porque);
    }
    QVERIFY(!QFileInfo::exists(s.root + dir + QStringLiteral("/subido")));
  }

  // A listing longer than the setting fails with its own error instead of filling memory.
  void endlessListingIsCapped() {
    cfg.pon(QStringLiteral("FtpLimiteListadoMB"), QStringLiteral("1"));
    cFTP f;
    const bool conectado = conecta(f, QStringLiteral("/"), true, s.endlessPort);
    const cDirList* l = conectado ? f.GetDirectoryListing(QStringLiteral("*.*")) : nullptr;
    cfg.pon(QStringLiteral("FtpLimiteListadoMB"), QString());
    QVERIFY(conectado);
    QVERIFY(!l);
    QVERIFY2(f.GetLastErrorMessage().startsWith(QStringLiteral("FtpFindFirstFile error code: 20701 ")),
             qPrintable(f.GetLastErrorMessage()));
    QVERIFY(f.SetFTPDirectory(QStringLiteral("/")));  // the session goes on
  }

  // A name that is not UTF-8 (a Windows client's Latin-1 "Facturación.pdf") reads as its writer meant it and is
  // fetched, renamed and deleted by its own bytes. Read as the name of a UTF-8 file beside it, it leaves that
  // name to the UTF-8 file: no command reaches another file than the one its name says.
  void namesNotUtf8_data() {
    QTest::addColumn<int>("port");
    QTest::newRow("MLSD") << s.port;
    QTest::newRow("LIST") << s.listPort;
  }
  void namesNotUtf8() {
    QFETCH(int, port);
    const QString dir = s.carpeta(QStringLiteral("latin1-%1").arg(port));
    const QByteArray enDisco = QFile::encodeName(s.root + dir);
    escribeConNombre(enDisco + "/Facturaci\xf3n.pdf", bytes(600));
    escribeConNombre(enDisco + "/Recibo N\xba 7.pdf", bytes(10));
    escribeConNombre(enDisco + "/A\xf1o.txt", "latin-1");
    escribeConNombre(enDisco + "/A\xc3\xb1o.txt", "utf-8");
    cFTP f;
    QVERIFY(conecta(f, dir, true, port));
    f.SetTransferBinary();
    QVERIFY2(f.GetDirectoryListing(QStringLiteral("*.*")), qPrintable(f.GetLastErrorMessage()));
    const cDirItem* factura = f.Directory().find(QStringLiteral("Facturación.pdf"));
    QVERIFY(factura);
    QCOMPARE(factura->FileSize, 600);
    QCOMPARE(f.GetFTPFileSize(QStringLiteral("Facturación.pdf")), qint64(600));

    const QString bajado = local.filePath(QStringLiteral("factura-%1.pdf").arg(port));
    QVERIFY2(f.FTPDownloadFile(bajado, QStringLiteral("Facturación.pdf")), qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(bajado), bytes(600));
    QVERIFY2(f.RenameFTPFile(QStringLiteral("Facturación.pdf"), QStringLiteral("Factura 1.pdf")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY(::access((enDisco + "/Facturaci\xf3n.pdf").constData(), F_OK) != 0);
    QCOMPARE(testsupport::readFile(s.root + dir + QStringLiteral("/Factura 1.pdf")), bytes(600));
    QVERIFY2(f.DeleteFTPFile(QStringLiteral("Recibo Nº 7.pdf")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY(::access((enDisco + "/Recibo N\xba 7.pdf").constData(), F_OK) != 0);

    QVERIFY2(f.DeleteFTPFile(QStringLiteral("Año.txt")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY(::access((enDisco + "/A\xc3\xb1o.txt").constData(), F_OK) != 0);
    QVERIFY(::access((enDisco + "/A\xf1o.txt").constData(), F_OK) == 0);

    // A folder of such a name is entered, listed and fetched from the same way.
    QVERIFY(::mkdir((enDisco + "/Espa\xf1"
                               "a")
                        .constData(),
                    0755) == 0);
    escribeConNombre(enDisco +
                         "/Espa\xf1"
                         "a/Se\xf1"
                         "a.bin",
                     bytes(50));
    QVERIFY(f.GetDirectoryListing(QStringLiteral("*.*")));
    QVERIFY2(f.SetFTPDirectory(QStringLiteral("España")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.GetDirectoryListing(QStringLiteral("*.*")), qPrintable(f.GetLastErrorMessage()));
    QVERIFY2(f.FTPDownloadFile(bajado, QStringLiteral("Seña.bin")), qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(testsupport::readFile(bajado), bytes(50));
  }

  // Without MLSD the listing falls back to LIST and reads the same entries.
  void listingWithoutMlsd() {
    const QString dir = s.carpeta(QStringLiteral("sin-mlsd"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/informe final.txt"), bytes(42));
    QDir(s.root + dir).mkdir(QStringLiteral("sub"));
    cFTP f;
    QVERIFY(conecta(f, dir, true, s.listPort));
    const cDirList* l = f.GetDirectoryListing(QStringLiteral("*.*"));
    QVERIFY2(l, qPrintable(f.GetLastErrorMessage()));
    QCOMPARE(l->Count(), 2);
    QCOMPARE(l->Item(QStringLiteral("informe final.txt")).FileSize, 42);
    QVERIFY(l->Item(QStringLiteral("sub")).Directory);
  }

  void bothModesAndReadOnlyUser() {
    for (bool pasivo : {true, false}) {
      const QString dir = s.carpeta(pasivo ? QStringLiteral("pasivo") : QStringLiteral("activo"));
      cFTP f;
      pasivo ? f.SetModePassive() : f.SetModeActive();
      QVERIFY(conecta(f, dir));
      if (!pasivo) f.SetTransferASCII();  // text lines in the other mode
      const QString path = local.filePath(QStringLiteral("modo.txt"));
      testsupport::writeFile(path, QByteArray("una línea\r\notra\r\n").repeated(40));
      QVERIFY2(f.FTPUploadFile(path, QStringLiteral("m.txt")), qPrintable(f.GetLastErrorMessage()));
      QVERIFY(f.GetDirectoryListing(QStringLiteral("*")));
      QCOMPARE(f.Directory().Count(), 1);
      QVERIFY2(f.FTPDownloadFile(path + QStringLiteral(".back"), QStringLiteral("m.txt")), qPrintable(f.GetLastErrorMessage()));
      QVERIFY(testsupport::readFile(path + QStringLiteral(".back")).startsWith("una l"));
    }
    const QString dir = s.carpeta(QStringLiteral("lector"));
    testsupport::writeFile(s.root + dir + QStringLiteral("/hay.txt"), bytes(5));
    cFTP f;
    QVERIFY(conecta(f, dir, false));
    const QString path = local.filePath(QStringLiteral("l.bin"));
    testsupport::writeFile(path, bytes(300));
    QVERIFY(!f.FTPUploadFile(path, QStringLiteral("l.bin")));
    QVERIFY(f.GetLastErrorMessage().startsWith(QStringLiteral("550")));
    QVERIFY(!f.DeleteFTPFile(QStringLiteral("hay.txt")));
    QVERIFY(!f.CreateFTPDirectory(QStringLiteral("nueva")));
    QVERIFY(f.FTPDownloadFile(local.filePath(QStringLiteral("hay.txt")), QStringLiteral("hay.txt")));
  }

  void connectionFailures() {
    cFTP f;
    QVERIFY(!f.OpenConnection(s.host, s.escritor, QStringLiteral("mala"), QString::number(s.port)));
    QVERIFY(!f.GetLastErrorMessage().isEmpty());
    QVERIFY(!f.GetLastErrorMessage().contains(QStringLiteral("mala")));
    QVERIFY(!f.DeleteFTPFile(QStringLiteral("x")));
    QVERIFY(f.GetLastErrorMessage().startsWith(QStringLiteral("DeleteFTPFile error code: 12019 ")));
    QVERIFY(!f.OpenConnection(s.host, s.escritor, s.claveEscritor, QStringLiteral("70000")));
    QVERIFY(f.GetLastErrorMessage().startsWith(QStringLiteral("InternetConnect error code: 12029 ")));
  }

  // A setting that decides how safe the session is, holding what it cannot take, stops every connection: the
  // error names the key, the value and what the key takes, and no server is reached (the typos below once
  // logged in to a server without TLS, in clear, as "try").
  void securitySettingsFailClosed_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("motivo");
    const QString tls = QStringLiteral("El valor \"%1\" de FtpTls en %2 no es válido; valores admitidos: off, try, required");
    const QString archivo = suite::ProgramConfig::path();
    for (const QString& v : {QStringLiteral("requerido"), QStringLiteral("yes"), QStringLiteral("required # comentario")})
      QTest::newRow(qPrintable(QStringLiteral("FtpTls=") + v)) << "FtpTls" << v << tls.arg(v, archivo);
    const QString falta = local.filePath(QStringLiteral("no-existe/ca.pem"));
    QTest::newRow("CA file missing")
        << "FtpCertificadosCA" << falta
        << QStringLiteral("No existe el archivo de certificados \"%1\" que indica FtpCertificadosCA en %2").arg(falta, archivo);
    const QString basura = local.filePath(QStringLiteral("basura.pem"));
    testsupport::writeFile(basura, "esto no es un certificado\n");
    QTest::newRow("CA file without certificates")
        << "FtpCertificadosCA" << basura
        << QStringLiteral("El archivo de certificados \"%1\" que indica FtpCertificadosCA en %2 no contiene ningún certificado (PEM)")
               .arg(basura, archivo);
    QTest::newRow("CA file a folder")
        << "FtpCertificadosCA" << local.path()
        << QStringLiteral("El archivo de certificados \"%1\" que indica FtpCertificadosCA en %2 no se puede leer: es una carpeta")
               .arg(local.path(), archivo);
  }
  void securitySettingsFailClosed() {
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, motivo);
    cfg.pon(clave, valor);
    cfg.pon(QStringLiteral("FtpTiempoSinRespuesta"), QStringLiteral("1"));  // bounded, were anything to connect
    const testsupport::IntentoDeConexion intento = testsupport::intentaConectar(s);
    cfg.pon(clave, QString());
    cfg.pon(QStringLiteral("FtpTiempoSinRespuesta"), QString());
    QVERIFY(!intento.alServidor);
    QVERIFY(!intento.alMudo);
    QVERIFY(!intento.llegoAlMudo);
    QCOMPARE(intento.error, QStringLiteral("InternetConnect error code: 20704 Message: ") + motivo);
  }

  // "try" logs in in clear when the server offers no TLS, as documented, and says so in the log with the
  // server's name; "off" (chosen) and a session that took TLS leave no line.
  void clearTextUnderTryIsLogged() {
    NotasFtp notas;
    cFTP plano;
    QVERIFY(plano.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.port)));
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("off"));
    cFTP apagado;
    QVERIFY(apagado.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.port)));
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("try"));
    cfg.pon(QStringLiteral("FtpCertificadosCA"), s.caFile);
    cFTP cifrado;
    cifrado.SetModePassive();
    QVERIFY2(cifrado.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.tlsPort)),
             qPrintable(cifrado.GetLastErrorMessage()));
    cfg.pon(QStringLiteral("FtpTls"), QString());
    cfg.pon(QStringLiteral("FtpCertificadosCA"), QString());
    QCOMPARE(notas.lineas,
             QStringList{QStringLiteral("cFTP.OpenConnection: FtpTls=try: el servidor %1 (puerto %2) no ofrece TLS; la sesión, "
                                        "usuario y contraseña incluidos, viaja sin cifrar")
                             .arg(s.host)
                             .arg(s.port)});
  }

  // A server that accepts the connection and never answers fails with 12002 after the setting's time.
  void silentServerTimesOut() {
    int sock = -1;
    const int port = testsupport::puertoMudo(sock);
    QVERIFY(port > 0);
    cfg.pon(QStringLiteral("FtpTiempoSinRespuesta"), QStringLiteral("1"));
    cFTP f;
    const bool ok = f.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(port));
    cfg.pon(QStringLiteral("FtpTiempoSinRespuesta"), QString());
    ::close(sock);
    QVERIFY(!ok);
    QVERIFY2(f.GetLastErrorMessage().startsWith(QStringLiteral("InternetConnect error code: 12002 ")), qPrintable(f.GetLastErrorMessage()));
  }

  // The progress handler may close the connection or call the client: the transfer stops cleanly.
  void reentrantCallsDuringTransfer() {
    const QString dir = s.carpeta(QStringLiteral("cierre"));
    cFTP f;
    QVERIFY(conecta(f, dir));
    const QString path = local.filePath(QStringLiteral("grande.bin"));
    testsupport::writeFile(path, bytes(2 * 1024 * 1024));
    bool inner = true;
    QString innerText;
    connect(&f, &cFTP::FileTransferProgress, this, [&](qint64 done, qint64) {
      if (done == 255 * 4) {
        inner = f.DeleteFTPFile(QStringLiteral("x"));
        innerText = f.GetLastErrorMessage();
      }
      if (done == 255 * 8) f.CloseConnection();
    });
    QVERIFY(!f.FTPUploadFile(path, QStringLiteral("grande.bin")));
    QVERIFY(!inner);
    QVERIFY(innerText.startsWith(QStringLiteral("DeleteFTPFile error code: 12110 ")));
    QVERIFY(f.GetLastErrorMessage().contains(QStringLiteral("12017")));
    QVERIFY(!f.isConnected());
    // A download closed in the middle leaves no file under the final name.
    QVERIFY(conecta(f, dir));
    testsupport::writeFile(s.root + dir + QStringLiteral("/g.bin"), bytes(2 * 1024 * 1024));
    const QString target = local.filePath(QStringLiteral("g.bin"));
    QVERIFY(!f.FTPDownloadFile(target, QStringLiteral("g.bin")));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(QDir(local.path()).entryList({QStringLiteral("g.bin*")}, QDir::Files | QDir::Hidden).size(), 0);
  }

  void tls() {
    // Required against a server without TLS: refused before the password is sent.
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("required"));
    cFTP plain;
    plain.SetModePassive();  // active mode over TLS is refused before any of this
    QVERIFY(!plain.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.port)));
    QVERIFY2(plain.GetLastErrorMessage().contains(QStringLiteral("12157")), qPrintable(plain.GetLastErrorMessage()));
    // The TLS server with its certificate unknown: refused; with the authority's file: connected.
    for (const char* modo : {"required", "try"}) {  // "try" never falls back to clear text on a bad certificate
      cfg.pon(QStringLiteral("FtpTls"), QLatin1String(modo));
      cFTP unknown;
      unknown.SetModePassive();
      QVERIFY(!unknown.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.tlsPort)));
      QVERIFY2(unknown.GetLastErrorMessage().contains(QStringLiteral("12045")), qPrintable(unknown.GetLastErrorMessage()));
    }
    cfg.pon(QStringLiteral("FtpCertificadosCA"), s.caFile);
    const QString dir = s.carpeta(QStringLiteral("tls"));
    for (const char* modo : {"required", "try"}) {
      cfg.pon(QStringLiteral("FtpTls"), QLatin1String(modo));
      cFTP f;
      f.SetModePassive();
      QVERIFY2(conecta(f, dir, true, s.tlsPort), qPrintable(f.GetLastErrorMessage()));
      QVERIFY(f.CreateFTPDirectory(QLatin1String(modo)));
      QVERIFY(QFileInfo(s.root + dir + QLatin1Char('/') + QLatin1String(modo)).isDir());
    }
    // An authority file whose certificate cannot be read is named as such, not taken for an untrusted server.
    const QString basura = local.filePath(QStringLiteral("roto.pem"));
    testsupport::writeFile(basura, "-----BEGIN CERTIFICATE-----\nno es base64\n-----END CERTIFICATE-----\n");
    cfg.pon(QStringLiteral("FtpCertificadosCA"), basura);
    cFTP malCA;
    malCA.SetModePassive();
    QVERIFY(!malCA.OpenConnection(s.host, s.escritor, s.claveEscritor, QString::number(s.tlsPort)));
    QCOMPARE(malCA.GetLastErrorMessage(), QStringLiteral("InternetConnect error code: 20704 Message: El archivo de certificados \"%1\" que "
                                                         "indica FtpCertificadosCA no contiene certificados que se puedan usar")
                                              .arg(basura));
    cfg.pon(QStringLiteral("FtpTls"), QString());
    cfg.pon(QStringLiteral("FtpCertificadosCA"), QString());
  }
};

QTEST_GUILESS_MAIN(TestCFtp)
#include "test_cftp.moc"
