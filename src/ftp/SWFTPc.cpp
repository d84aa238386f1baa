#include "ftp/SWFTPc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "ftp/AjustesFTP.h"
#include "ftp/AvisoFTP.h"
#include "ftp/TrabajoFTP.h"
#include "ftp/cFTP.h"
#include "platform/inet/InetErrors.h"
#include "platform/runtime/EventPump.h"
#include "platform/runtime/PathMapper.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/AppPath.h"

bool gFTPAutomatico = false;

namespace ftp {
namespace {

bool g_enCurso = false;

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

// A name from a listing or a command file that would land outside the local folder.
bool nombreInseguro(const QString& n) {
  return n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n == QLatin1String(".") ||
         n == QLatin1String("..") || n.contains(QLatin1Char('\r')) || n.contains(QLatin1Char('\n'));
}

class Trabajo {
 public:
  Trabajo(const TrabajoFTP& t, bool& ok, ResultadoFTP& r, const QString& carpetaComandos)
      : m_t(t), m_ok(ok), m_r(r), m_carpeta(carpetaComandos),
        m_runner([this](const rt::ErrorRecord& e) { return cajaAtencion(e); }) {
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
    } else if (es(descarga, "SI")) {
      aviso().textos(kDescargando, QStringLiteral("Descargando Información"), QStringLiteral("Descargando ") + m_t.archivo);
      aviso().muestra();
      cuenta(m_ftp.FTPDownloadFile(m_dirDestino + m_t.archivo, m_t.archivo));
    } else if (es(descarga, "NO")) {
      aviso().textos(kSubiendo, QStringLiteral("Subiendo Información"), QStringLiteral("Subiendo ") + m_t.archivo);
      aviso().muestra();
      cuenta(m_ftp.FTPUploadFile(m_dirDestino + m_t.archivo, m_t.archivo));
    } else if (es(descarga, "BORRAR")) {
      cuenta(m_ftp.DeleteFTPFile(m_t.archivo));
    }
  }

 private:
  void cuenta(bool bien) {
    if (bien) {
      ++m_r.transferidos;
    } else {
      ++m_r.fallidos;
      m_r.ultimoError = m_ftp.GetLastErrorMessage();
    }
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
        if (::mkdir(QFile::encodeName(limpio).constData(), 0700) != 0 && !QFileInfo(limpio).isDir())
          rt::raise(rt::errPathNotFound);
      });
    }
    return !m_runner.left();
  }

  void subeConReintento(const QString& f, int k, int n) {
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
    m_r.ultimoError = m_ftp.GetLastErrorMessage();
    aviso().textos(kSubiendo, comandos ? titulo : QStringLiteral("Subiendo "), QStringLiteral("** FALLO  ") + f);
    bool bien = false;
    if (conecta()) {
      if (comandos) aviso().textos(kSubiendo, titulo, QStringLiteral("** REINTENTANDO  ") + f);
      bien = m_ftp.FTPUploadFile(m_dirDestino + f, f);
      if (bien) {
        if (comandos) {
          m_ok = false;
          aviso().textos(kSubiendo, titulo, QStringLiteral("** OK  ") + f);
        }
      } else {
        m_r.ultimoError = m_ftp.GetLastErrorMessage();
      }
    }
    bien ? ++m_r.transferidos : ++m_r.fallidos;
    aviso().muestra();
  }

  void descargaTodos() {
    m_ftp.GetDirectoryListing(QStringLiteral("*.*"));
    const cDirList lista = m_ftp.Directory();
    for (const cDirItem& i : lista) {
      if (i.Directory) continue;
      const QString nombre = i.Filename.trimmed();
      if (nombreInseguro(nombre)) {
        ++m_r.fallidos;
        m_r.ultimoError = inet::errorText(inet::errInvalidName) + QStringLiteral(" ") + nombre;
        continue;
      }
      cuenta(m_ftp.FTPDownloadFile(m_dirDestino + nombre, nombre));
    }
  }

  void subeCarpeta() {
    const QDir carpeta(m_dirDestino.isEmpty() ? QStringLiteral(".") : m_dirDestino);
    const QStringList archivos =
        carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& f : archivos) {
      if (m_runner.left()) return;  // Abort in the error box ends the job
      m_archivoVar = f;
      subeConReintento(f, 0, 0);
    }
  }

  void subeComandos() {
    const QString carpeta = m_carpeta.isEmpty() ? RutaAplicacion() : m_carpeta;
    const QString ruta = suite::findFileNoCase(carpeta, m_t.archivo.trimmed());
    m_archivoVar = ruta;
    QStringList lineas;
    const bool leido = m_runner.step([&] {
      QFile f(ruta);
      if (!f.open(QIODevice::ReadOnly)) rt::raise(f.exists() ? rt::errPermissionDenied : rt::errFileNotFound);
      QString texto = rt::fromWin1252(f.readAll());
      texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      lineas = texto.split(QLatin1Char('\n'));
      if (texto.endsWith(QLatin1Char('\n'))) lineas.removeLast();
    });
    if (!leido) return;
    const int n = static_cast<int>(lineas.size());
    for (int k = 1; k <= n && !m_runner.left(); ++k) {
      m_linea = lineas[k - 1];
      if (!m_linea.isEmpty()) subeConReintento(m_linea, k, n);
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

}  // namespace

}  // namespace ftp

ftp::ResultadoFTP TransfiereFTP(const QString& parametros, bool& ok, const QString& carpetaComandos) {
  using namespace ftp;
  ResultadoFTP r;
  ok = true;
  gFTPAutomatico = false;
  if (parametros.trimmed().isEmpty()) {
    abreVentanaFTP();
    return r;
  }
  gFTPAutomatico = true;
  if (g_enCurso) {
    r.ultimoError = inet::errorText(inet::errTransferInProgress);
    return r;
  }
  g_enCurso = true;
  {
    BombeoSinEntrada bombeo;
    Trabajo(LeeTrabajoFTP(parametros), ok, r, carpetaComandos).ejecuta();
    aviso().cierra();
  }
  cierraVentanaFTP();
  g_enCurso = false;
  return r;
}
