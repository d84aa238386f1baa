#include "startup/BasesTxt.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/LineLimit.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Utilidades.h"

namespace bases {

namespace {

const QString kArchivo = QStringLiteral("BASES.TXT");

bool esBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The fields of one line as a delimited-text reader sees them: a field ends at a comma or the line end,
// a quoted field may hold commas, blanks around an unquoted field are dropped.
QStringList campos(const QString& linea) {
  QStringList out;
  const int n = linea.size();
  int i = 0;
  for (;;) {
    while (i < n && esBlanco(linea[i])) ++i;
    int fin;
    if (i < n && linea[i] == QLatin1Char('"')) {
      int cierre = linea.indexOf(QLatin1Char('"'), i + 1);
      if (cierre < 0) cierre = n;
      out << linea.mid(i + 1, cierre - i - 1);
      fin = linea.indexOf(QLatin1Char(','), cierre);
    } else {
      fin = linea.indexOf(QLatin1Char(','), i);
      out << linea.mid(i, (fin < 0 ? n : fin) - i).trimmed();
    }
    if (fin < 0) return out;
    i = fin + 1;
  }
}

[[noreturn]] void errorArchivo(const QString& ruta, const QString& motivo) {
  throw rt::VbError(rt::errPermissionDenied, QStringLiteral("No se pudo grabar ") + ruta + QStringLiteral(": ") + motivo);
}

// Why a write stopped: a short write with no error of its own is a full disk or a file-size limit.
// Why the lock beside the file could not be taken: a folder nobody may write to is not "in use".
QString motivoBloqueo(const QLockFile& lock, const QString& ruta) {
  switch (lock.error()) {
    case QLockFile::LockFailedError: return QStringLiteral("el archivo esta en uso");
    case QLockFile::PermissionError: return QStringLiteral("la carpeta %1 es de solo lectura").arg(QFileInfo(ruta).absolutePath());
    default: return QString::fromLocal8Bit(::strerror(errno));
  }
}

}  // namespace

QString RutaBases() { return suite::findFileNoCase(RutaAplicacion(), kArchivo); }

QList<RegistroBase> LeeBases(const QString& ruta) {
  QList<RegistroBase> out;
  QFile f(ruta);
  if (!f.exists()) return out;
  if (!f.open(QIODevice::ReadOnly))
    throw rt::VbError(rt::errPermissionDenied, QStringLiteral("No se pudo leer ") + ruta + QStringLiteral(": ") + f.errorString());
  const QByteArray bytes = f.readAll();
  rt::checkLineLengths(bytes, ruta);
  const QString texto = rt::fromWin1252OrUtf8(bytes);
  static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
  for (const QString& linea : texto.split(finDeLinea)) {
    if (linea.trimmed().isEmpty()) continue;
    QStringList c = campos(linea);
    while (c.size() < 5) c << QString();
    out.append(RegistroBase{c[0], c[1], c[2], c[3], c[4]});
  }
  return out;
}

std::optional<RegistroBase> BuscaBase(const QString& nombre, const QString& ruta) {
  const QString buscado = nombre.trimmed();
  for (const RegistroBase& r : LeeBases(ruta))
    if (r.nombre.trimmed() == buscado) return r;
  return std::nullopt;
}

QString MotivoValorInvalido(const QString& campo, const QString& valor) {
  const QString inicio = QStringLiteral("El valor de ") + campo;
  if (valor.contains(QLatin1Char(',')))
    return inicio + QStringLiteral(" contiene una coma, que en BASES.TXT separa los campos. Quite la coma e intente nuevamente.");
  if (valor.contains(QLatin1Char('\r')) || valor.contains(QLatin1Char('\n')))
    return inicio + QStringLiteral(" contiene un salto de linea, que BASES.TXT no puede guardar.");
  if (valor.contains(QLatin1Char('"'))) return inicio + QStringLiteral(" contiene comillas dobles, que BASES.TXT no puede guardar.");
  if (!rt::isWin1252(valor)) return inicio + QStringLiteral(" contiene caracteres que BASES.TXT no puede guardar.");
  return QString();
}

void GrabaBaseEnLista(const QString& Nombre, const QString& BaseDatos, const QString& Usuario, const QString& Clave,
                      const QString& Servidor, bool EsOracle, const QString& ruta) {
  const QString servidor = (EsOracle ? QStringLiteral("#") : QString()) + Servidor.trimmed();
  const struct {
    const char* campo;
    QString valor;
  } valores[] = {
      {"nombre", Nombre.trimmed()}, {"base de datos", BaseDatos.trimmed()}, {"usuario", Usuario.trimmed()}, {"servidor", servidor}};
  for (const auto& v : valores) {
    const QString motivo = MotivoValorInvalido(QString::fromLatin1(v.campo), v.valor);
    if (!motivo.isEmpty()) throw rt::VbError(rt::errInvalidCall, motivo);
  }
  const QString clave = gUtil().Encripta(Clave).trimmed();
  if (!MotivoValorInvalido(QStringLiteral("clave"), clave).isEmpty())
    throw rt::VbError(rt::errInvalidCall, QStringLiteral("La clave cifrada no se puede guardar en BASES.TXT."));

  const QByteArray linea = rt::toWin1252(valores[0].valor + QLatin1Char(',') + valores[1].valor + QLatin1Char(',') + valores[2].valor +
                                         QLatin1Char(',') + clave + QLatin1Char(',') + valores[3].valor) +
                           QByteArrayLiteral("\r\n");

  // Copies of the program on other workstations may register at the same time: one at a time.
  QLockFile lock(ruta + QStringLiteral(".lock"));
  if (!lock.tryLock(5000)) errorArchivo(ruta, motivoBloqueo(lock, ruta));

  QByteArray contenido;
  QFile actual(ruta);
  if (actual.exists()) {
    if (!actual.open(QIODevice::ReadOnly)) errorArchivo(ruta, actual.errorString());
    contenido = actual.readAll();
    rt::checkLineLengths(contenido, ruta);
    actual.close();
  }
  // A file another tool wrote as UTF-8 goes back to the suite's code page, not into a mix of the two.
  if (rt::looksLikeUtf8(contenido)) {
    const QString texto = QString::fromUtf8(contenido);
    if (!rt::isWin1252(texto)) errorArchivo(ruta, QStringLiteral("tiene caracteres que Windows-1252 no puede guardar"));
    contenido = rt::toWin1252(texto);
  }
  if (!contenido.isEmpty() && !contenido.endsWith('\n') && !contenido.endsWith('\r')) contenido += "\r\n";
  contenido += linea;

  QString motivo;
  if (!rt::writeFileAtomically(ruta, contenido, &motivo)) errorArchivo(ruta, motivo);
}

}  // namespace bases
