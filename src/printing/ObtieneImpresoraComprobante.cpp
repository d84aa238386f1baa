/*
 * Reads a voucher type's printer settings from TA_CONFIG_IMP_CPTE and splits stored printer texts
 * into name and port. The user's row is queried first and the general row only when none matched.
 * Each query and the reading run as separate steps of a runner, so a failure is reported centrally
 * before the next step runs.
 */
#include "printing/ObtieneImpresoraComprobante.h"

#include "data/ManejaError.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"
#include "printing/ConsultaImpresion.h"

namespace {

// The leading number of a stored text as a 16-bit whole number, halves to even; error 6 beyond 16 bits.
qint16 entero16(const QString& texto) {
  const qint32 n = gUtil().TextoAEntero(texto);
  // For example, "40000" raises the overflow error instead of wrapping.
  if (n < -32768 || n > 32767) rt::raise(rt::errOverflow);
  return static_cast<qint16>(n);
}

}  // namespace

ImpresoraPuerto SeparaImpresora(const QString& impresora) {
  const QString t = impresora.trimmed();
  if (t.isEmpty()) return {};
  const int barra = t.indexOf(QLatin1Char('|'));
  // "HP" gives name "HP" and an empty port; "HP | LPT1" gives "HP" and "LPT1".
  if (barra < 0) return {t, QString()};
  return {t.left(barra).trimmed(), t.mid(barra + 1).trimmed()};
}

void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, qint16& CantCopias, qint16& CantLineas,
                                 QString& DestinoDefault, QString& Usuario) {
  if (Usuario.trimmed().isEmpty()) Usuario = gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario();
  const QString base = QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE WHERE TC = ? AND LETRA = ? AND ");
  rt::StepRunner pasos = PasosManejaError(QStringLiteral("ObtieneImpresoraComprobante"));
  adodb::Recordset rs;
  pasos.step([&] {
    rs = consultaImpresion(base + QStringLiteral("USUARIO = ?"), {rt::Value(TC.trimmed()), rt::Value(Letra.trimmed()), rt::Value(Usuario)});
  });
  pasos.step([&] {
    if (rs.Eof()) rs = consultaImpresion(base + QStringLiteral("USUARIO IS NULL"), {rt::Value(TC.trimmed()), rt::Value(Letra.trimmed())});
  });
  pasos.step([&] {
    if (rs.Eof()) {
      Impresora.clear();
      CantCopias = 0;
      return;
    }
    Impresora = textoCampo(rs, QStringLiteral("impresora")).trimmed();
    CantCopias = entero16(textoCampo(rs, QStringLiteral("CantCopias")));
    CantLineas = entero16(textoCampo(rs, QStringLiteral("CantLineas")));
    DestinoDefault = textoCampo(rs, QStringLiteral("DestinoDefault")).trimmed();
  });
  pasos.step([&] {
    // The result set is closed only if a query left it open.
    if (rs.State() == adodb::adStateOpen) rs.Close();
  });
}
