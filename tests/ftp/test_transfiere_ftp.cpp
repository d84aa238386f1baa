// fixture: ftp
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>

#include "ftp/AvisoFTP.h"
#include "ftp/SWFTPc.h"
#include "ftp/TrabajoFTP.h"
#include "ftp/frmMainFTP.h"
#include "ftp/support/NotasFtp.h"
#include "ftp/support/ServidorFtp.h"
#include "platform/inet/InetErrors.h"
#include "platform/runtime/Prompt.h"
#include "support/TestSupport.h"

using testsupport::ServidorFtp;

// Outside an anonymous namespace: the test class below holds one, and a class with external linkage may not.
struct AvisoGrabado : ftp::AvisoFTP {
  // Each call from the job becomes one entry, with the three texts joined by " # ", so a test can
  // compare the exact order of box updates.
  QStringList log;
  void textos(const QString& caption, const QString& titulo, const QString& info) override {
    log << caption + QStringLiteral(" # ") + titulo + QStringLiteral(" # ") + info;
  }
  void muestra() override { log << QStringLiteral("muestra"); }
  void cierra() override { log << QStringLiteral("cierra"); }
};

// Every slot runs against the running FTP fixture read in initTestCase, and the recording notice
// stays installed for the whole class.
class TestTransfiereFtp : public QObject {
  Q_OBJECT

  ServidorFtp s;
  // Settings are changed with pon and put back by each test, which writes an empty value.
  testsupport::ConfiguracionTemporal cfg;
  AvisoGrabado aviso;
  // Holds the local DIRDESTINO folders of all slots.
  QTemporaryDir local;

  // Builds the connection part of a job string, using the second account when lector is set; resto
  // follows the last ';'. The port goes in its own arg call because it is not a string.
  QString trabajo(const QString& resto, bool lector = false) const {
    return QStringLiteral("SERVER=%1;USUARIO=%2;PASSWORD=%3;PUERTO=%4;")
               .arg(s.host, lector ? s.lector : s.escritor, lector ? s.claveLector : s.claveEscritor)
               .arg(s.port) +
           resto;
  }
  // Creates the subfolder and returns it with a trailing '/', so file names can be appended
  // directly.
  QString dest(const QString& sub) const {
    QDir(local.path()).mkpath(sub);
    return local.filePath(sub) + QLatin1Char('/');
  }

 private slots:
  // If the fixture is not running, every slot fails here. Installing the recording notice keeps
  // the real box from appearing.
  void initTestCase() {
    s = ServidorFtp::lee();
    QVERIFY2(s.ok, "the ftp_server fixture is not running");
    ftp::setAviso(&aviso);
  }
  // Each slot sees only the notice calls of its own jobs.
  void init() { aviso.log.clear(); }
  void cleanupTestCase() { ftp::setAviso(nullptr); }

  void jobString_data() {
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("expected");  // server, puerto, dirWeb, proxy, proxyPass, archivo
    // A lower-case key and ':' as separator are both read. Keys that are missing come back empty.
    QTest::newRow("lower-case key, colon") << "server:ftp.ejemplo;archivo=a.pdf;" << QStringList{"ftp.ejemplo", "", "", "", "", "a.pdf"};
    // Only the first '=' separates the key from its value.
    QTest::newRow("value holding =") << "DIRWEB=a=b;" << QStringList{"", "", "a=b", "", "", ""};
    // PROXYPASS is not read as PROXY, and PROXY is not read as PROXYPASS, whatever their order.
    QTest::newRow("PROXYPASS before PROXY") << "PROXYPASS=secreto;PROXY=proxy:8080;"
                                            << QStringList{"", "", "", "proxy:8080", "secreto", ""};
    QTest::newRow("last value without ;") << "SERVER=h;PUERTO=2121" << QStringList{"h", "2121", "", "", "", ""};
    // When a key repeats, the first value wins. Blanks before a key are dropped, but the blank
    // after "/x" stays in the value.
    QTest::newRow("first group counts, blanks before keys")
        << "SERVER=uno; SERVER=dos;  DIRWEB=/x ;" << QStringList{"uno", "", "/x ", "", "", ""};
    // "SERVER=x" inside ARCHIVO's value is not taken as the server key.
    QTest::newRow("a key inside a value is no key") << "ARCHIVO=SERVER=x;SERVER=real;" << QStringList{"real", "", "", "", "", "SERVER=x"};
  }
  void jobString() {
    QFETCH(QString, job);
    QFETCH(QStringList, expected);
    const ftp::TrabajoFTP t = ftp::LeeTrabajoFTP(job);
    QCOMPARE((QStringList{t.server, t.puerto, t.dirWeb, t.proxy, t.proxyPass, t.archivo}), expected);
  }

  // The document upload builds its job string here: every value reads back as it was, and a value that
  // would end its group early (";") or be cut (NUL) is refused with its key named.
  void jobStringBuilt() {
    ftp::TrabajoFTP t;
    t.download = QStringLiteral("NO");
    t.server = QStringLiteral("ftp.ejemplo");
    // Values that look like a key (PROXY=no) or hold blanks and '=' must survive the round trip
    // unchanged.
    t.usuario = QStringLiteral("PROXY=no");
    t.password = QStringLiteral(" a=b c ");
    t.archivo = QStringLiteral("ComandosI.txt");
    t.dirWeb = QStringLiteral("/DOC ONLINE/x");
    t.dirDestino = QStringLiteral("/tmp/zen/");
    const ftp::TrabajoFTP back = ftp::LeeTrabajoFTP(ftp::ArmaTrabajoFTP(t));
    const auto campos = [](const ftp::TrabajoFTP& x) {
      return QStringList{x.download, x.server, x.usuario, x.password, x.puerto, x.archivo, x.dirWeb, x.dirDestino, x.proxy, x.proxyPass};
    };
    QCOMPARE(campos(back), campos(t));
    // The first value would end the group early and start a DIRWEB group; the second holds a NUL.
    for (const QString& malo : {QStringLiteral("x;DIRWEB=/otra"), QStringLiteral("x") + QChar(0)}) {
      ftp::TrabajoFTP m = t;
      m.password = malo;
      QString clave;
      // A refused value gives an empty job string, and the offending key is written to the out
      // parameter.
      QCOMPARE(ftp::ArmaTrabajoFTP(m, &clave), QString());
      QCOMPARE(clave, QStringLiteral("PASSWORD"));
    }
  }

  void singleFileModes() {
    // carpeta's result begins with a separator: other slots join it to s.root without one.
    // Dropping it makes DIRWEB relative, so the server path is rebuilt with '/'.
    const QString web = s.carpeta(QStringLiteral("job-simple")).mid(1) + QStringLiteral("/doc");
    const QString d = dest(QStringLiteral("simple"));
    testsupport::writeFile(d + QStringLiteral("a.pdf"), "%PDF-1.4 datos");
    bool ok = false;
    // A job without PUERTO connects to port 21; here the job names the test server's port.
    ftp::ResultadoFTP r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=a.pdf;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d)), ok);
    QVERIFY(ok);  // only the command-file mode clears the flag
    QVERIFY(gFTPAutomatico);
    QCOMPARE(r.transferidos, 1);
    QCOMPARE(testsupport::readFile(s.root + QLatin1Char('/') + web + QStringLiteral("/a.pdf")), QByteArray("%PDF-1.4 datos"));
    // A single-file upload sets the box texts, shows it, and closes it at the end.
    QCOMPARE(aviso.log, (QStringList{QStringLiteral("||FTP Subiendo|| # Subiendo Información # Subiendo a.pdf"), QStringLiteral("muestra"),
                                     QStringLiteral("cierra")}));

    aviso.log.clear();
    const QString d2 = local.filePath(QStringLiteral("nueva/abajo")) + QLatin1Char('/');  // made by the job
    // "si" in lower case still selects download.
    r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=si;ARCHIVO=a.pdf;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d2)), ok);
    QVERIFY2(r.transferidos == 1, qPrintable(r.ultimoError));
    QCOMPARE(testsupport::readFile(d2 + QStringLiteral("a.pdf")), QByteArray("%PDF-1.4 datos"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(d2).constData(), &st), 0);
    // The folder the job creates gets owner-only permissions.
    QCOMPARE(st.st_mode & 0777, 0700u);
    QCOMPARE(aviso.log.first(), QStringLiteral("||FTP Descargando|| # Descargando Información # Descargando a.pdf"));

    aviso.log.clear();
    // BORRAR deletes the remote file and needs no DIRDESTINO.
    r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=BORRAR;ARCHIVO=a.pdf;DIRWEB=%1;").arg(web)), ok);
    QCOMPARE(r.transferidos, 1);
    QVERIFY(!QFile::exists(s.root + QLatin1Char('/') + web + QStringLiteral("/a.pdf")));
    QCOMPARE(aviso.log, QStringList{QStringLiteral("cierra")});  // deleting shows no box
  }

  // A job started while one runs (from the box it shows) is refused without connecting; once the first ends,
  // the next one runs.
  void oneJobAtATime() {
    const QString web = s.carpeta(QStringLiteral("job-turno")).mid(1);
    const QString d = dest(QStringLiteral("turno"));
    testsupport::writeFile(d + QStringLiteral("a.txt"), "A");
    testsupport::writeFile(d + QStringLiteral("b.txt"), "B");
    const auto job = [&](const char* archivo) {
      return trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=%1;DIRWEB=%2;DIRDESTINO=%3;").arg(QLatin1String(archivo), web, d));
    };
    // The first muestra starts a second job from inside the first. std::exchange empties alMostrar
    // before the call, so the nested job's own muestra does nothing.
    struct AvisoQueLanza : AvisoGrabado {
      std::function<void()> alMostrar;
      void muestra() override {
        if (auto f = std::exchange(alMostrar, {})) f();
      }
    } lanza;
    ftp::ResultadoFTP adentro;
    lanza.alMostrar = [&] {
      bool ok2 = false;
      adentro = TransfiereFTP(job("b.txt"), ok2);
    };
    ftp::setAviso(&lanza);
    // Puts the recording notice back even when a check leaves the slot early.
    const auto restaura = qScopeGuard([this] { ftp::setAviso(&aviso); });
    bool ok = false;
    QCOMPARE(TransfiereFTP(job("a.txt"), ok).transferidos, 1);
    QCOMPARE(adentro.transferidos, 0);
    // The nested job transfers nothing and reports errTransferInProgress.
    QCOMPARE(adentro.ultimoError, inet::errorText(inet::errTransferInProgress));
    QVERIFY(!QFileInfo::exists(s.root + QLatin1Char('/') + web + QStringLiteral("/b.txt")));
    // Once the first job has ended, the same job is accepted and sends b.txt.
    QCOMPARE(TransfiereFTP(job("b.txt"), ok).transferidos, 1);
  }

  void folderModes() {
    const QString web = s.carpeta(QStringLiteral("job-todos"));
    const QString up = dest(QStringLiteral("todos-sube"));
    testsupport::writeFile(up + QStringLiteral("uno.txt"), "1");
    testsupport::writeFile(up + QStringLiteral(".oculto"), "2");
    QDir(up).mkdir(QStringLiteral("sub"));
    bool ok = false;
    ftp::ResultadoFTP r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=todos;DIRWEB=%1;DIRDESTINO=%2;").arg(web, up)), ok);
    QVERIFY(ok);
    // Two files go up: uno.txt and the hidden .oculto. The subfolder is not sent.
    QCOMPARE(r.transferidos, 2);
    QVERIFY(QFile::exists(s.root + web + QStringLiteral("/.oculto")));
    QVERIFY(!QFile::exists(s.root + web + QStringLiteral("/sub")));

    // A folder on the server must be skipped when the whole folder is downloaded.
    QDir(s.root + web).mkdir(QStringLiteral("carpeta"));
    const QString down = dest(QStringLiteral("todos-baja"));
    aviso.log.clear();
    r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=SI;ARCHIVO=TODOS;DIRWEB=%1;DIRDESTINO=%2;").arg(web, down)), ok);
    QCOMPARE(r.transferidos, 2);
    QCOMPARE(testsupport::readFile(down + QStringLiteral("uno.txt")), QByteArray("1"));
    QVERIFY(!QFileInfo::exists(down + QStringLiteral("carpeta")));
    // A whole-folder download records only the closing call, with no texts and no showing.
    QCOMPARE(aviso.log, QStringList{QStringLiteral("cierra")});
  }

  void commandFile() {
    const QString web = s.carpeta(QStringLiteral("job-comandos"));
    const QString d = dest(QStringLiteral("comandos"));
    testsupport::writeFile(d + QStringLiteral("a.jpg"), "A");
    testsupport::writeFile(d + QStringLiteral("b.jpg"), "B");
    // The third argument names the folder where the command file is read.
    QTemporaryDir work;  // the caller's own folder for the command file
    // The blank middle line still counts toward the total, which is why the box shows "1 de 3" and
    // "3 de 3" while two files are sent and none fail.
    testsupport::writeFile(work.filePath(QStringLiteral("ComandosI.txt")), "a.jpg\r\n\r\nb.jpg\r\n");
    bool ok = true;
    ftp::ResultadoFTP r =
        TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d)), ok, work.path());
    // A successful command-file run clears the flag.
    QVERIFY(!ok);
    QCOMPARE(r.transferidos, 2);
    QCOMPARE(r.fallidos, 0);
    QVERIFY(aviso.log.contains(QStringLiteral("||FTP Subiendo|| # Subiendo 1 de 3 # Subiendo a.jpg")));
    QVERIFY(aviso.log.contains(QStringLiteral("||FTP Subiendo|| # Subiendo 3 de 3 # Subiendo b.jpg")));
    QCOMPARE(aviso.log.last(), QStringLiteral("cierra"));

    // Every upload failing twice (a user without write rights) leaves the flag True.
    aviso.log.clear();
    // The read-only account cannot write. The different case of the command file's name still
    // selects command-file mode, since both lines are tried.
    r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=comandosi.TXT;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d), true), ok,
                      work.path());
    QVERIFY(ok);
    QCOMPARE(r.fallidos, 2);
    QVERIFY(r.ultimoError.startsWith(QStringLiteral("550")));
    // The failure shows the server's reply under the name.
    const int fallo = aviso.log.indexOf(
        QRegularExpression(QStringLiteral("^\\|\\|FTP Subiendo\\|\\| # Subiendo 1 de 3 # \\*\\* FALLO  a\\.jpg\r\n550 .*")));
    QVERIFY2(fallo > 0, qPrintable(aviso.log.join(QLatin1Char('\n'))));
    QCOMPARE(aviso.log[fallo + 1], QStringLiteral("||FTP Subiendo|| # Subiendo 1 de 3 # ** REINTENTANDO  a.jpg"));
  }

  // The server cuts the first upload of a command-file line: the box says why, and the retry sends the whole
  // file, so the server ends with every byte.
  void retrySendsTheWholeFile() {
    const QString web = s.carpeta(QStringLiteral("job-corte"));
    const QString d = dest(QStringLiteral("corte"));
    // Changing every seventh byte means a copy that is cut short or shifted cannot equal the
    // original.
    QByteArray bytes(300000, 'z');
    for (int i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i % 251);
    testsupport::writeFile(d + QStringLiteral("b426.bin"), bytes);
    QTemporaryDir work;
    testsupport::writeFile(work.filePath(QStringLiteral("ComandosI.txt")), "b426.bin\r\n");
    bool ok = true;
    // Connects to cutPort, the fixture port that cuts the first upload.
    const ftp::ResultadoFTP r = TransfiereFTP(QStringLiteral("SERVER=%1;USUARIO=%2;PASSWORD=%3;PUERTO=%4;DOWNLOAD=NO;"
                                                             "ARCHIVO=ComandosI.txt;DIRWEB=%5;DIRDESTINO=%6;")
                                                  .arg(s.host, s.escritor, s.claveEscritor)
                                                  .arg(s.cutPort)
                                                  .arg(web, d),
                                              ok, work.path());
    QVERIFY(!ok);
    // The cut upload is retried, so it counts once as transferred and not as failed.
    QCOMPARE(r.transferidos, 1);
    QCOMPARE(r.fallidos, 0);
    QVERIFY(testsupport::readFile(s.root + web + QStringLiteral("/b426.bin")) == bytes);
    QVERIFY2(aviso.log.contains(QStringLiteral("||FTP Subiendo|| # Subiendo 1 de 1 # ** FALLO  b426.bin\r\n"
                                               "426 Failure reading network stream.")),
             qPrintable(aviso.log.join(QLatin1Char('\n'))));
    QVERIFY(aviso.log.contains(QStringLiteral("||FTP Subiendo|| # Subiendo 1 de 1 # ** OK  b426.bin")));
  }

  // Names from the command file or ARCHIVO never climb out of DIRDESTINO or DIRWEB.
  void unsafeNamesRefused() {
    const QString web = s.carpeta(QStringLiteral("job-nombres"));
    QDir(s.root + web).mkdir(QStringLiteral("sub"));
    // x.txt lies one level above sub, the DIRWEB of this slot, so reaching it needs "..".
    testsupport::writeFile(s.root + web + QStringLiteral("/x.txt"), "secreto del servidor");
    const QString d = dest(QStringLiteral("nombres/dentro"));
    // fuera.txt really exists one level above d, so only the name check can keep it from going up.
    testsupport::writeFile(d + QStringLiteral("../fuera.txt"), "secreto local");
    testsupport::writeFile(d + QStringLiteral("bien.txt"), "B");
    QTemporaryDir work;
    testsupport::writeFile(work.filePath(QStringLiteral("ComandosI.txt")), "../fuera.txt\r\nbien.txt\r\n");
    bool ok = true;
    const QString sub = web.mid(1) + QStringLiteral("/sub");
    ftp::ResultadoFTP r =
        TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=%1;DIRDESTINO=%2;").arg(sub, d)), ok, work.path());
    // bien.txt goes up, and "../fuera.txt" is counted as a failure.
    QCOMPARE(r.transferidos, 1);
    QCOMPARE(r.fallidos, 1);
    QVERIFY(!QFileInfo::exists(s.root + web + QStringLiteral("/fuera.txt")));
    QVERIFY(QFileInfo::exists(s.root + web + QStringLiteral("/sub/bien.txt")));

    // A download name climbing out of DIRWEB fails with errInvalidName and writes nothing above d.
    r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=SI;ARCHIVO=../x.txt;DIRWEB=%1;DIRDESTINO=%2;").arg(sub, d)), ok);
    QCOMPARE(r.transferidos, 0);
    QCOMPARE(r.fallidos, 1);
    QVERIFY2(r.ultimoError.startsWith(inet::errorText(inet::errInvalidName)), qPrintable(r.ultimoError));
    QVERIFY(!QFileInfo::exists(d + QStringLiteral("../x.txt")));
  }

  // Only regular files that are no links go up from the job's folder: a FIFO, a socket, a device, links and a
  // folder are skipped with their reason in the log, without waiting on any of them, and the job goes on.
  void folderSkipsWhatIsNoFile() {
    const QString web = s.carpeta(QStringLiteral("job-especiales"));
    const QString up = dest(QStringLiteral("especiales"));
    testsupport::writeFile(up + QStringLiteral("bien.txt"), "B");
    QVERIFY(::mkfifo(QFile::encodeName(up + QStringLiteral("tubo")).constData(), 0600) == 0);
    // Binding a Unix socket to a path leaves a socket entry in the folder.
    const int enchufe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray ruta = QFile::encodeName(up + QStringLiteral("enchufe"));
    // The strict '<' leaves room for the terminating zero, which a{} already set.
    QVERIFY(size_t(ruta.size()) < sizeof a.sun_path);
    std::memcpy(a.sun_path, ruta.constData(), size_t(ruta.size()));
    QVERIFY(::bind(enchufe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0);
    // Kept in name order, the order the log lines are compared in. nulo is inserted at index 3 to
    // keep that order.
    QList<QPair<QString, QString>> esperadas{{QStringLiteral("colgante"), QStringLiteral("es un enlace")},
                                             {QStringLiteral("enchufe"), QStringLiteral("es un socket")},
                                             {QStringLiteral("enlace.txt"), QStringLiteral("es un enlace")},
                                             {QStringLiteral("sub"), QStringLiteral("es una carpeta")},
                                             {QStringLiteral("tubo"), QStringLiteral("es una FIFO")}};
    // A device needs root, which CI has.
    if (::geteuid() == 0) {
      // A character device made with mknod, which needs root.
      QVERIFY(::mknod(QFile::encodeName(up + QStringLiteral("nulo")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0);
      esperadas.insert(3, {QStringLiteral("nulo"), QStringLiteral("es un dispositivo")});
    }
    QVERIFY(QFile::link(up + QStringLiteral("bien.txt"), up + QStringLiteral("enlace.txt")));
    // A dangling link, whose target was never created.
    QVERIFY(QFile::link(up + QStringLiteral("nadie"), up + QStringLiteral("colgante")));
    QVERIFY(QDir(up).mkdir(QStringLiteral("sub")));
    // While in scope, it collects the FTP log lines in lineas.
    NotasFtp notas;
    bool ok = false;
    ftp::ResultadoFTP r;
    bool esperoFifo = false;
    {
      // The guard watches the FIFO for the length of the job. A true intervino() means the job
      // waited on it, which the slot forbids.
      testsupport::GuardiaFifo guardia(up + QStringLiteral("tubo"));
      r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=TODOS;DIRWEB=%1;DIRDESTINO=%2;").arg(web, up)), ok);
      esperoFifo = guardia.intervino();
    }
    ::close(enchufe);
    QVERIFY(!esperoFifo);
    QCOMPARE(r.transferidos, 1);
    // Every skipped entry except the folder counts as a failure: 4 without root, 5 with the
    // device.
    QCOMPARE(r.fallidos, esperadas.size() - 1);  // the folder is no failure
    // The link to bien.txt is not sent either, so the server folder holds bien.txt alone.
    QCOMPARE(QDir(s.root + web).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{"bien.txt"});
    // Each line carries the upload's own number and words for a file that is no regular file.
    QStringList lineas;
    // Each expected line carries the name, the full local path and the reason.
    for (const auto& [nombre, que] : esperadas)
      lineas << QStringLiteral("TransfiereFTP: %1 - no se sube: error code: 20705 Message: El archivo local no es un archivo común. %2 %3")
                    .arg(nombre, up + nombre, que);
    QCOMPARE(notas.lineas.filter(QRegularExpression(QStringLiteral("^TransfiereFTP: "))), lineas);
  }

  // What stands at the command file's name is opened as an upload is and read up to a limit: a FIFO does not
  // hold the job, a link to an endless device is not read, a file over the limit is refused. The box names
  // the file and why; nothing is sent, the flag stays True and the failure is counted and logged.
  void commandFileThatIsNoFile_data() {
    QTest::addColumn<QString>("que");
    QTest::addColumn<QString>("porque");
    QTest::newRow("FIFO") << "fifo"
                          << "es una FIFO";
    QTest::newRow("link to /dev/zero") << "cero"
                                       << "es un enlace";
    QTest::newRow("over 1 MB") << "grande"
                               << "supera 1 MB";
  }
  void commandFileThatIsNoFile() {
    QFETCH(QString, que);
    QFETCH(QString, porque);
    const QString web = s.carpeta(QStringLiteral("job-comandos-") + que);
    const QString d = dest(QStringLiteral("comandos-") + que);
    testsupport::writeFile(d + QStringLiteral("a.jpg"), "A");
    QTemporaryDir work;
    const QString ruta = work.filePath(QStringLiteral("ComandosI.txt"));
    if (que == QLatin1String("fifo")) QVERIFY(::mkfifo(QFile::encodeName(ruta).constData(), 0600) == 0);
    if (que == QLatin1String("cero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
    // 200000 copies of a 7-byte line make 1,400,000 bytes, above the 1 MB limit.
    if (que == QLatin1String("grande")) testsupport::writeFile(ruta, QByteArray("a.jpg\r\n").repeated(200000));
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // The error prompt is answered with Ignore, so the job does not wait on a user.
    prompt.answer(rt::vbIgnore);
    NotasFtp notas;
    bool ok = false;
    ftp::ResultadoFTP r;
    bool esperoFifo = false;
    {
      testsupport::GuardiaFifo guardia(ruta);
      r = TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d)), ok, work.path());
      esperoFifo = guardia.intervino();
    }
    QVERIFY(!esperoFifo);
    // Nothing was sent, so the flag is not cleared.
    QVERIFY(ok);
    QCOMPARE(r.transferidos, 0);
    QCOMPARE(r.fallidos, 1);
    // The same reason text must appear in the result, the prompt and the log.
    const QString razon = QStringLiteral("Error de acceso a la ruta o el archivo: %1 (%2)").arg(ruta, porque);
    QCOMPARE(r.ultimoError, razon);
    QCOMPARE(prompt.shown.size(), 1);
    QVERIFY2(prompt.shown.first().text.startsWith(QStringLiteral("Error ") + razon), qPrintable(prompt.shown.first().text));
    QVERIFY(notas.lineas.contains(QStringLiteral("TransfiereFTP: ") + ruta + QStringLiteral(" - ") + razon));
    QVERIFY(!QFileInfo::exists(s.root + web + QStringLiteral("/a.jpg")));
    // Nothing is uploaded, so the box is never given texts or shown; only the closing call is
    // recorded.
    QCOMPARE(aviso.log, QStringList{QStringLiteral("cierra")});
  }

  // A job that ends by an exception reports failure, even after a file went up: the flag says nothing went,
  // the failure is counted and logged; the box and the job's window close and the turn is given back.
  void jobThatThrows() {
    const QString web = s.carpeta(QStringLiteral("job-excepcion"));
    const QString d = dest(QStringLiteral("excepcion"));
    testsupport::writeFile(d + QStringLiteral("a.jpg"), "A");
    testsupport::writeFile(d + QStringLiteral("b.jpg"), "B");
    QTemporaryDir work;
    testsupport::writeFile(work.filePath(QStringLiteral("ComandosI.txt")), "a.jpg\r\nb.jpg\r\n");
    // The first muestra, for a.jpg, passes. The second, for b.jpg, throws after a.jpg has gone up.
    struct AvisoQueFalla : AvisoGrabado {
      int mostrado = 0;
      void muestra() override {
        AvisoGrabado::muestra();
        if (++mostrado == 2) throw std::runtime_error("aviso roto");
      }
    } falla;
    ftp::setAviso(&falla);
    const auto restaura = qScopeGuard([this] { ftp::setAviso(&aviso); });
    bool ok = false;
    // A blank job opens the FTP window, so the slot can check that the throwing job closes it.
    TransfiereFTP(QStringLiteral(" "), ok);  // the FTP window is open when the job starts
    NotasFtp notas;
    const QString job = trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d));
    ftp::ResultadoFTP r = TransfiereFTP(job, ok, work.path());
    QVERIFY(QFileInfo::exists(s.root + web + QStringLiteral("/a.jpg")));
    // Although a.jpg arrived, the flag stays set because the job ended by an exception.
    QVERIFY(ok);
    QCOMPARE(r.transferidos, 1);
    // The exception counts as the single failure, and its message becomes ultimoError.
    QCOMPARE(r.fallidos, 1);
    QCOMPARE(r.ultimoError, QStringLiteral("aviso roto"));
    QCOMPARE(notas.lineas.last(), QStringLiteral("TransfiereFTP: el trabajo terminó por un error: aviso roto"));
    QCOMPARE(falla.log.last(), QStringLiteral("cierra"));
    // No frmMainFTP remains among the top-level widgets.
    for (QWidget* t : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<frmMainFTP*>(t));
    // The turn was given back: the next job runs.
    falla.mostrado = 2;
    r = TransfiereFTP(job, ok, work.path());
    // Both files go up and the command-file success clears the flag.
    QCOMPARE(r.transferidos, 2);
    QVERIFY(!ok);
  }

  // A setting that cannot be used stops the job before it connects, and the log says which.
  void badSettingStopsTheJob() {
    const QString web = s.carpeta(QStringLiteral("job-ajuste"));
    const QString d = dest(QStringLiteral("ajuste"));
    testsupport::writeFile(d + QStringLiteral("a.txt"), "A");
    // "si" is not a value FtpTls can use.
    cfg.pon(QStringLiteral("FtpTls"), QStringLiteral("si"));
    NotasFtp notas;
    bool ok = false;
    const ftp::ResultadoFTP r =
        TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=a.txt;DIRWEB=%1;DIRDESTINO=%2;").arg(web, d)), ok);
    // Reset before the checks, so a failing check cannot leave the setting for later slots.
    cfg.pon(QStringLiteral("FtpTls"), QString());
    QCOMPARE(r.transferidos, 0);
    QVERIFY(!QFileInfo::exists(s.root + web + QStringLiteral("/a.txt")));
    // One line only, because no connection was attempted.
    QCOMPARE(notas.lineas.size(), 1);  // nothing else: no connection was made
    QVERIFY2(notas.lineas[0].startsWith(QStringLiteral("TransfiereFTP: no se pudo conectar con %1 - InternetConnect error code: 20704 "
                                                       "Message: El valor \"si\" de FtpTls")
                                            .arg(s.host)),
             qPrintable(notas.lineas[0]));
    // The log line must not contain the writer's password.
    QVERIFY(!notas.lineas[0].contains(s.claveEscritor));
  }

  void unreachableServerAndFallback() {
    bool ok = false;
    // A closed port makes the connection fail.
    const QString job = QStringLiteral("SERVER=127.0.0.1;USUARIO=%1;PASSWORD=%2;PUERTO=%3;DOWNLOAD=NO;ARCHIVO=x;")
                            .arg(s.escritor, s.claveEscritor)
                            .arg(testsupport::puertoCerrado());
    ftp::ResultadoFTP r = TransfiereFTP(job, ok);
    QVERIFY(ok);
    // Nothing is counted as either transferred or failed.
    QCOMPARE(r.transferidos + r.fallidos, 0);
    QVERIFY(r.ultimoError.contains(QStringLiteral("12029")));
    QCOMPARE(aviso.log, QStringList{QStringLiteral("cierra")});

    // The fallback host is a setting: with one, the job goes there.
    cfg.pon(QStringLiteral("FtpServidorAlternativo"), QStringLiteral("127.0.0.1"));
    const QString web = s.carpeta(QStringLiteral("job-alternativo"));
    const QString d = dest(QStringLiteral("alternativo"));
    testsupport::writeFile(d + QStringLiteral("f.txt"), "F");
    // The .invalid domain never resolves, so only the fallback can serve the job.
    r = TransfiereFTP(
        QStringLiteral("SERVER=no-existe.invalid;USUARIO=%1;PASSWORD=%2;PUERTO=%3;DOWNLOAD=NO;ARCHIVO=f.txt;DIRWEB=%4;DIRDESTINO=%5;")
            .arg(s.escritor, s.claveEscritor)
            .arg(s.port)
            .arg(web, d),
        ok);
    // Cleared again so later slots connect without a fallback.
    cfg.pon(QStringLiteral("FtpServidorAlternativo"), QString());
    QCOMPARE(r.transferidos, 1);
  }

  void errorBoxShowsNoSecret() {
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scope(prompt);
    // Retry is answered first and Abort second, so the prompt appears exactly twice.
    prompt.answer(rt::vbRetry);
    prompt.answer(rt::vbAbort);
    QTemporaryDir work;
    bool ok = false;
    const QString web = s.carpeta(QStringLiteral("job-error"));
    // work holds no ComandosI.txt, so reading the command file fails.
    TransfiereFTP(trabajo(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=%1;").arg(web)), ok, work.path());
    QVERIFY(ok);
    QCOMPARE(prompt.shown.size(), 2);  // retried once, then abandoned
    const auto& box = prompt.shown.first();
    QCOMPARE(box.title, QStringLiteral("Atencion"));
    QCOMPARE(box.style, int(rt::vbAbortRetryIgnore));
    QVERIFY(box.text.startsWith(QStringLiteral("Error ")));
    // The prompt names the command file's folder and DirWeb.
    QVERIFY(box.text.contains(QStringLiteral("\r\nArchivo:") + work.path()));
    QVERIFY(box.text.contains(QStringLiteral("\r\nDirWeb ") + web));
    // The password must not appear in the prompt text.
    QVERIFY(!box.text.contains(s.claveEscritor));
    QCOMPARE(aviso.log.last(), QStringLiteral("cierra"));  // closed also after Abort
  }

  void emptyJobOpensTheWindow() {
    bool ok = false;
    gFTPAutomatico = true;
    // A job holding only blanks opens the FTP window instead of transferring, and clears the flag.
    const ftp::ResultadoFTP r = TransfiereFTP(QStringLiteral("   "), ok);
    QVERIFY(ok);
    QVERIFY(!gFTPAutomatico);
    QCOMPARE(r.transferidos, 0);
    frmMainFTP* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmMainFTP*>(t); f && f->isVisible()) w = f;
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("No Conectado."));
    // Closes the window and removes it from the top-level widgets.
    frmMainFTP::cierraVentanaFTP();
    for (QWidget* t : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<frmMainFTP*>(t));
  }
};

// QTEST_MAIN creates a QApplication, which the box and the FTP window need.
QTEST_MAIN(TestTransfiereFtp)
#include "test_transfiere_ftp.moc"
