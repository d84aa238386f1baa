// The special mailing: an HTML report file sent to an account with the style sheet beside it.
#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>

#include "data/DB_Dll.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/HojaEstilos.h"
#include "messaging/PaginaConEstilos.h"
#include "messaging/eMailAux.h"
#include "platform/adodb/Recordset.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/LineLimit.h"
#include "platform/runtime/Text1252.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"

namespace {

const QString kHojaEstilos = QStringLiteral("Style_CtrlDIFF.css");

// The file's lines joined with line feeds (the suite's pages are Windows-1252 or UTF-8).
QString cuerpoDelArchivo(const QString& arch) {
  QFile f(arch);
  if (!f.open(QIODevice::ReadOnly))
    throw rt::VbError(rt::errFileNotFound, QStringLiteral("No se pudo leer el archivo ") + arch + QStringLiteral(": ") + f.errorString());
  const QByteArray datos = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw rt::VbError(rt::errPathFileAccess, QStringLiteral("No se pudo leer el archivo ") + arch + QStringLiteral(": ") + f.errorString());
  rt::checkLineLengths(datos, arch);
  QString texto = rt::fromWin1252OrUtf8(datos);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  return texto;
}

// The text of a column of the row ExisteEnTabla finds (read-only, text comparison); false when there is no
// such row.
bool columna(const QString& tabla, const QString& valor, const QString& campo, const QString& devuelto, QString& texto) {
  adodb::Recordset rs;
  const bool hay = gDB().ExisteEnTabla(tabla, valor, campo, &rs, 8, QString(), true);
  if (hay) texto = gUtil().TextoNoNulo(rs.Fields(devuelto).Value());
  gDB().CierraRecordset(rs);
  return hay;
}

}  // namespace

void FrmEnviar::EnviarMail_Especial(const QString& CuentaEnvio, const QString& Arch) {
  const QString carpeta = gUtil().AgregaBarra(gEquipo().RutaTemporal());
  // Set before any control is touched: a window loaded from here previews the page.
  MostrarAntes = true;
  ArchivoWeb = Arch;

  QString direccionCuenta, remitente;
  columna(QStringLiteral("MA_CUENTASADIC"), CuentaEnvio, QStringLiteral("CODIGO"), QStringLiteral("Mail"), direccionCuenta);
  if (columna(QStringLiteral("ta_usuarios"), gDB().gUsuario, QStringLiteral("nombre"), QStringLiteral("email_usuario"), remitente))
    PonTextoCampo(QStringLiteral("De"), remitente);

  if (Arch.isEmpty()) return;
  const QString cuerpo = cuerpoDelArchivo(Arch);
  if (carpeta.isEmpty()) throw rt::VbError(rt::errPathNotFound, QStringLiteral("No hay una carpeta temporal privada"));
  CreaHojaEstilos(carpeta);
  m_hojaEstilos = carpeta + kHojaEstilos;
  // A preview loaded before the sheet existed shows the page unstyled: load it again with the sheet.
  if (cargada()) ventana().recargaVista();
  ventana().ponAdjuntos(Arch + QLatin1Char(';'));
  PonTextoCampo(QStringLiteral("Mensaje"), cuerpo);
  PonTextoCampo(QStringLiteral("Para"), direccionCuenta);
  Show();
}

QString FrmEnviar::CuerpoHTMLDe(const QString& Mensaje) const {
  // The special mailing's page travels as the page it is, with its style sheet inside it.
  if (!m_hojaEstilos.isEmpty() && EsPaginaHTML(Mensaje)) {
    QFile f(m_hojaEstilos);
    const QString hoja = f.open(QIODevice::ReadOnly) ? rt::fromWin1252OrUtf8(f.readAll()) : QString();
    return PaginaConEstilos(Mensaje, hoja, kHojaEstilos);
  }
  return eMailAux::TextoAHTML(rt::Value(Mensaje));
}
