#include "ftp/SWFTPc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "ftp/AjustesFTP.h"
#include "ftp/AvisoFTP.h"
#include "ftp/RegistroFTP.h"
#include "ftp/TrabajoFTP.h"
#include "ftp/cFTP.h"
#include "ftp/frmMainFTP.h"
#include "platform/inet/InetErrors.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/PathMapper.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/RegularFile.h"
#include "platform/runtime/StepRunner.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/AppPath.h"

bool gFTPAutomatico = false;

namespace ftp {
namespace {

const QString kSubiendo = QStringLiteral("||FTP Subiendo||");
const QString kDescargando = QStringLiteral("||FTP Descargando||");

// During a job, window events run but user input waits, so no second job can start inside this one.
class BombeoSinEntrada {
 public:
  BombeoSinEntrada() {
    rt::setEventPump([] {
      if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  ~BombeoSinEntrada() { rt::setEventPump({}); }
};

// One job at a time: a job started from an event that a running job lets through is refused. The turn is
// given back however the job ends.
class TurnoDeTrabajo {
 public:
  TurnoDeTrabajo() : m_tomado(!s_enCurso) { s_enCurso = true; }
  ~TurnoDeTrabajo() {
    if (m_tomado) s_enCurso = false;
  }
  TurnoDeTrabajo(const TurnoDeTrabajo&) = delete;
  TurnoDeTrabajo& operator=(const TurnoDeTrabajo&) = delete;
  bool tomado() const { return m_tomado; }

 private:
  bool m_tomado;
  static inline bool s_enCurso = false;  // a job is running
};

// A name from the job string, its command file or a listing that would land outside the local or the
// remote folder, or be cut short (NUL) or split (line end) on its way to the server.
bool nombreInseguro(const QString& n) {
  return n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n == QLatin1String(".") ||
         n == QLatin1String("..") || n.contains(QLatin1Char('\r')) || n.contains(QLatin1Char('\n')) || n.contains(QChar(0));
}

// Why a local file is not sent ("" when it may be), in the words of the upload's own refusal: only regular
// files that are no links go, and a FIFO or a device is looked at without waiting on it.
QString noSubible(const QString& ruta) {
  rt::FileRefusal rechazo = rt::FileRefusal::None;
  QString porque;
  const int fd = rt::openRegularFile(ruta, false, &rechazo, &porque);
  if (fd >= 0) ::close(fd);
  if (rechazo != rt::FileRefusal::Link && rechazo != rt::FileRefusal::NotRegular) return QString();
  return inet::errorLine(QStringLiteral("no se sube:"), inet::errNotRegularFile, inet::notRegularDetail(ruta, porque));
}

// Bytes of a command file: its lines are names of files, so a larger one is no command file.
constexpr qint64 kMaximoComandos = 1024 * 1024;

// The lines of the command file. It is this process's own, but what stands at its name is opened as an
// upload is (a FIFO would hold the job for ever, a link to a device would be read without end) and read
// only up to its limit.
QStringList leeComandos(const QString& ruta) {
  rt::FileRefusal rechazo = rt::FileRefusal::None;
  QString porque;
  const int fd = rt::openRegularFile(ruta, false, &rechazo, &porque);
  if (fd < 0) {
    if (rechazo == rt::FileRefusal::Missing) rt::raise(rt::errFileNotFound);
    if (rechazo == rt::FileRefusal::Denied) rt::raise(rt::errPermissionDenied);
    rt::raisePathError(ruta, porque);
  }
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    rt::raisePathError(ruta, f.errorString());
  }
  const QByteArray datos = f.read(kMaximoComandos + 1);
  if (f.error() != QFileDevice::NoError) rt::raisePathError(ruta, f.errorString());
  if (datos.size() > kMaximoComandos) rt::raisePathError(ruta, QStringLiteral("supera 1 MB"));
  QString texto = rt::fromWin1252(datos);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lineas = texto.split(QLatin1Char('\n'));
  if (texto.endsWith(QLatin1Char('\n'))) lineas.removeLast();
  return lineas;
}

class Trabajo {
 public:
  Trabajo(const TrabajoFTP& t, bool& ok, ResultadoFTP& r, const QString& carpetaComandos)
      : m_t(t), m_ok(ok), m_r(r), m_carpeta(carpetaComandos), m_runner([this](const rt::ErrorRecord& e) { return cajaAtencion(e); }) {
    m_archivoVar = t.archivo;
    m_dirDestino = rt::slashPath(t.dirDestino);
  }

  void ejecuta() {
    if (m_t.puerto.trimmed().isEmpty()) m_t.puerto = QStringLiteral("21");
    m_ftp.pProxyName = m_t.proxy;
    m_ftp.pProxyPass = m_t.proxyPass;
    m_ftp.SetModePassive();
    m_ftp.SetTransferBinary();
    if (!conecta()) {
      m_r.ultimoError = m_ftp.GetLastErrorMessage();
      anota(QStringLiteral("TransfiereFTP"), QStringLiteral("no se pudo conectar con %1 - %2").arg(m_t.server, m_r.ultimoError));
      return;
    }
    const QString archivo = m_t.archivo.trimmed();
    const QString descarga = m_t.download.trimmed();
    auto es = [](const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    if (es(archivo, "TODOS") && es(descarga, "SI")) {
      descargaTodos();
    } else if (es(archivo, "TODOS")) {
      subeCarpeta();
    } else if (es(archivo, "ComandosI.txt")) {
      subeComandos();
    } else if (es(descarga, "SI") || es(descarga, "NO") || es(descarga, "BORRAR")) {
      if (!rechaza(m_t.archivo)) unArchivo(es(descarga, "SI"), es(descarga, "NO"));
    }
  }

 private:
  void cuenta(const QString& f, bool bien) {
    if (bien) ++m_r.transferidos;
    else falla(f, m_ftp.GetLastErrorMessage());
  }

  // Every failure of a file reaches the job's result and its log, with the server's reason.
  void falla(const QString& f, const QString& porque) {
    ++m_r.fallidos;
    m_r.ultimoError = porque;
    anota(QStringLiteral("TransfiereFTP"), f + QStringLiteral(" - ") + porque);
  }

  void unArchivo(bool baja, bool sube) {
    const QString& f = m_t.archivo;
    if (baja) {
      aviso().textos(kDescargando, QStringLiteral("Descargando Información"), QStringLiteral("Descargando ") + f);
      aviso().muestra();
      cuenta(f, m_ftp.FTPDownloadFile(m_dirDestino + f, f));
    } else if (sube) {
      aviso().textos(kSubiendo, QStringLiteral("Subiendo Información"), QStringLiteral("Subiendo ") + f);
      aviso().muestra();
      cuenta(f, m_ftp.FTPUploadFile(m_dirDestino + f, f));
    } else {
      cuenta(f, m_ftp.DeleteFTPFile(f));
    }
  }

  // True (and counted as failed) for a name that must not reach a path.
  bool rechaza(const QString& nombre) {
    if (!nombreInseguro(nombre)) return false;
    falla(nombre, inet::errorText(inet::errInvalidName) + QStringLiteral(" ") + visible(nombre));
    return true;
  }

  int cajaAtencion(const rt::ErrorRecord& e) {
    const QString crlf = QStringLiteral("\r\n");
    return rt::MsgBox(QStringLiteral("Error ") + e.description + crlf + QStringLiteral("Archivo:") + m_archivoVar + crlf +
                          QStringLiteral("Dest: ") + m_t.dirDestino + crlf + QStringLiteral("imagen: ") + m_linea + crlf +
                          QStringLiteral("DirWeb ") + m_t.dirWeb,
                      rt::vbAbortRetryIgnore, QStringLiteral("Atencion"));
  }

  bool conecta() {
    bool conectado = m_ftp.OpenConnection(m_t.server, m_t.usuario, m_t.password, m_t.puerto);
    if (!conectado) {
      const QString alternativo = servidorAlternativo();
      if (!alternativo.isEmpty()) {
        m_t.server = alternativo;
        conectado = m_ftp.OpenConnection(m_t.server, m_t.usuario, m_t.password, m_t.puerto);
      }
    }
    if (!conectado) return false;
    QString dirWeb = m_t.dirWeb.trimmed();
    if (dirWeb.isEmpty()) dirWeb = QStringLiteral("/");
    else if (!dirWeb.startsWith(QLatin1Char('/'))) dirWeb.prepend(QLatin1Char('/'));
    m_ftp.FtpCreaArbolDirectorios(dirWeb);
    m_ftp.SetFTPDirectory(dirWeb);
    if (!m_dirDestino.isEmpty() && !QFileInfo::exists(m_dirDestino)) {
      m_runner.step([this] {
        const QString limpio = QDir::cleanPath(m_dirDestino);
        QDir().mkpath(QFileInfo(limpio).path());
        // A plain private folder (mkdir follows no link in its last part).
        if (::mkdir(QFile::encodeName(limpio).constData(), 0700) != 0 && !QFileInfo(limpio).isDir()) rt::raise(rt::errPathNotFound);
      });
    }
    return !m_runner.left();
  }

  void subeConReintento(const QString& f, int k, int n) {
    if (const QString porque = noSubible(m_dirDestino + f); !porque.isEmpty()) {
      falla(f, porque);
      return;
    }
    const bool comandos = n > 0;
    const QString titulo = comandos ? QStringLiteral("Subiendo %1 de %2").arg(k).arg(n) : QStringLiteral("Subiendo Información");
    aviso().textos(kSubiendo, titulo, QStringLiteral("Subiendo ") + f);
    aviso().muestra();
    rt::DoEvents();
    if (m_ftp.FTPUploadFile(m_dirDestino + f, f)) {
      if (comandos) m_ok = false;
      ++m_r.transferidos;
      return;
    }
    // The box shows the server's reason under the failed name.
    QString porque = m_ftp.GetLastErrorMessage();
    const QString tituloFallo = comandos ? titulo : QStringLiteral("Subiendo ");
    aviso().textos(kSubiendo, tituloFallo, QStringLiteral("** FALLO  ") + f + QStringLiteral("\r\n") + porque);
    bool bien = false;
    // The retry sends the whole file again (STOR from its first byte), never the rest of a cut one.
    if (conecta()) {
      if (comandos) aviso().textos(kSubiendo, titulo, QStringLiteral("** REINTENTANDO  ") + f);
      bien = m_ftp.FTPUploadFile(m_dirDestino + f, f);
      if (bien) {
        if (comandos) {
          m_ok = false;
          aviso().textos(kSubiendo, titulo, QStringLiteral("** OK  ") + f);
        }
      } else {
        porque = m_ftp.GetLastErrorMessage();
        aviso().textos(kSubiendo, tituloFallo, QStringLiteral("** FALLO  ") + f + QStringLiteral("\r\n") + porque);
      }
    }
    if (bien) ++m_r.transferidos;
    else falla(f, porque);
    aviso().muestra();
  }

  void descargaTodos() {
    m_ftp.GetDirectoryListing(QStringLiteral("*.*"));
    const cDirList lista = m_ftp.Directory();
    for (const cDirItem& i : lista) {
      if (i.Directory) continue;
      const QString nombre = i.Filename.trimmed();
      if (!rechaza(nombre)) cuenta(nombre, m_ftp.FTPDownloadFile(m_dirDestino + nombre, nombre));
    }
  }

  void subeCarpeta() {
    const QDir carpeta(m_dirDestino.isEmpty() ? QStringLiteral(".") : m_dirDestino);
    const QStringList nombres = carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& f : nombres) {
      if (m_runner.left()) return;  // Abort in the error box ends the job
      const QFileInfo i(carpeta.filePath(f));
      if (i.isDir() && !i.isSymLink()) {
        anota(QStringLiteral("TransfiereFTP"), f + QStringLiteral(" - ") + noSubible(m_dirDestino + f));
        continue;
      }
      m_archivoVar = f;
      subeConReintento(f, 0, 0);
    }
  }

  void subeComandos() {
    const QString carpeta = m_carpeta.isEmpty() ? RutaAplicacion() : m_carpeta;
    const QString ruta = suite::findFileNoCase(carpeta, m_t.archivo.trimmed());
    m_archivoVar = ruta;
    QStringList lineas;
    bool leido = false;
    m_runner.step([&] {
      lineas = leeComandos(ruta);
      leido = true;
    });
    if (!leido) {  // also after Ignore in the box: nothing was sent
      falla(ruta, m_runner.lastError().description);
      return;
    }
    const int n = static_cast<int>(lineas.size());
    for (int k = 1; k <= n && !m_runner.left(); ++k) {
      m_linea = lineas[k - 1];
      if (!m_linea.isEmpty() && !rechaza(m_linea)) subeConReintento(m_linea, k, n);
      rt::DoEvents();
    }
  }

  TrabajoFTP m_t;
  bool& m_ok;
  ResultadoFTP& m_r;
  QString m_carpeta;
  QString m_dirDestino, m_archivoVar, m_linea;
  rt::StepRunner m_runner;
  cFTP m_ftp;
};

// A job cut short by an exception is a failure, whatever it sent before: the flag says nothing went.
void terminaPorExcepcion(ResultadoFTP& r, bool& ok, const QString& porque) {
  ok = true;
  ++r.fallidos;
  r.ultimoError = porque;
  anota(QStringLiteral("TransfiereFTP"), QStringLiteral("el trabajo terminó por un error: ") + porque);
}

}  // namespace

}  // namespace ftp

ftp::ResultadoFTP TransfiereFTP(const QString& parametros, bool& ok, const QString& carpetaComandos) {
  using namespace ftp;
  ResultadoFTP r;
  ok = true;
  gFTPAutomatico = false;
  if (parametros.trimmed().isEmpty()) {
    frmMainFTP::abreVentanaFTP();
    return r;
  }
  gFTPAutomatico = true;
  const TurnoDeTrabajo turno;
  if (!turno.tomado()) {
    r.ultimoError = inet::errorText(inet::errTransferInProgress);
    return r;
  }
  {
    BombeoSinEntrada bombeo;
    try {
      Trabajo(LeeTrabajoFTP(parametros), ok, r, carpetaComandos).ejecuta();
    } catch (const std::exception& e) {
      terminaPorExcepcion(r, ok, rt::errorRecordOf(e).description);
    } catch (...) {
      terminaPorExcepcion(r, ok, QStringLiteral("excepción desconocida"));
    }
    aviso().cierra();
  }
  frmMainFTP::cierraVentanaFTP();
  return r;
}
