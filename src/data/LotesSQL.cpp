#include "data/LotesSQL.h"

#include <QDateTime>

#include "data/CarpetaTemporal.h"
#include "data/DB_Dll.h"
#include "data/ErrorLog.h"
#include "data/FormatosFecha.h"
#include "data/ManejaError.h"
#include "data/NombrePrograma.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"

namespace {

const QString kCR = QStringLiteral("\r");

// The batch's error number: the server's own number, or the provider's when the server gave none.
qint32 numeroDe(const adodb::AdoError& e) { return e.NativeError != 0 ? e.NativeError : e.Number; }

// Reads the failure the connection's error list holds (nothing when empty) and clears the list.
bool leeFallo(qint32& numero, QString& mensaje, QString& TextoError, bool Tolera2627, bool Tolera547) {
  adodb::Errors& errs = gDB().gCnn.errors();
  if (errs.Count() == 0) return false;
  numero = numeroDe(errs.Item(0));
  const int ultimo = errs.Count() == 1 ? 0 : errs.Count() - 2;  // the last entry is the follow-up notice
  mensaje.clear();
  for (int i = 0; i <= ultimo; ++i)
    mensaje += QString::number(numeroDe(errs.Item(i))) + QStringLiteral(" : ") + errs.Item(i).Description + QStringLiteral("\r\n");
  TextoError = mensaje;
  if ((Tolera2627 && numero == adodb::nativeUniqueKey) || (Tolera547 && numero == adodb::nativeForeignKey)) {
    TextoError = errs.Item(0).Description;
    mensaje.clear();
  }
  errs.Clear();
  return true;
}

}  // namespace

void GActualizarDatoScript(const QStringList& Lineas, bool& HayError, qint32& ErrorNativo, bool Tolera2627, bool Tolera547,
                           QString& SentenciaEjecutada, QString& TextoError, bool MuestraMensaje) {
  HayError = false;
  QString unidas;
  for (const QString& l : Lineas)
    if (!l.trimmed().isEmpty()) unidas += kCR + l;
  if (unidas.isEmpty()) return;

  qint32 numero = 0;
  QString mensaje, lote;
  rt::StepRunner paso = PasosManejaError(QStringLiteral("GActualizarDatoScript"));
  paso.step([&] {
    lote = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR + unidas + kCR;
    SentenciaEjecutada = lote;
  });
  paso.step([&] { gDB().EjecutaConsultaSQL(lote); });
  paso.step([&] { HayError = leeFallo(numero, mensaje, TextoError, Tolera2627, Tolera547); });
  if (!HayError) {
    // A commit the server refuses wrote nothing either: it is a failed batch like any other.
    paso.step([&] { gDB().EjecutaConsultaSQL(QStringLiteral("COMMIT TRANSACTION")); });
    paso.step([&] { HayError = leeFallo(numero, mensaje, TextoError, Tolera2627, Tolera547); });
  }
  if (HayError) {
    paso.step([&] {
      gDB().EjecutaConsultaSQL(QStringLiteral("ROLLBACK TRANSACTION"));
      gDB().gCnn.errors().Clear();
    });
    paso.step([&] {
      QString proceso = NombrePrograma();
      // The failure row would wait for the same lock once more: the log says why it is missing instead.
      if (numero == adodb::nativeLockTimeout)
        errlog::appendLine(CarpetaTemporal() + errlog::kLogName,
                           errlog::logLine(QDateTime::currentDateTime(), QStringLiteral("GActualizarDatoScript"),
                                           QStringLiteral("La base de datos está bloqueada (1222): el error del lote "
                                                          "no se grabó en AUX_ERR"),
                                           0));
      else GrabaErrorSQL(lote, proceso, numero, mensaje);
    });
    paso.step([&] {
      if (!mensaje.trimmed().isEmpty() && MuestraMensaje)
        rt::MsgBox(mensaje, rt::vbCritical + rt::vbOKOnly, QStringLiteral("Aviso al Operador!"));
    });
  }
  paso.step([&] { ErrorNativo = numero; });
}

void GrabaErrorSQL(const QString& Sentencia, QString& Proceso, qint32 NroError, const QString& Descripcion) {
  rt::StepRunner paso = rt::StepRunner::skipSilently();
  adodb::Recordset rs;
  paso.step([&] {
    if (Proceso.isEmpty()) Proceso = NombrePrograma();
  });
  paso.step([&] { gDB().AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), rs, nullptr, 2, 3); });
  paso.step([&] { rs.AddNew(); });
  paso.step([&] { rs.Fields(QStringLiteral("Proceso")) = rt::Value(Proceso); });
  // The table keeps the date as text, with the workstation's separators, as the suite has always written it.
  paso.step([&] { rs.Fields(QStringLiteral("Fecha")) = rt::Value(rt::formatDate(QDateTime::currentDateTime(), FormatoFechaHora())); });
  paso.step([&] { rs.Fields(QStringLiteral("Error")) = rt::Value(static_cast<qint64>(NroError)); });
  paso.step([&] { rs.Fields(QStringLiteral("Descripcion")) = rt::Value(gUtil().RellenaDerecha(Descripcion, 250)); });
  paso.step([&] { rs.Fields(QStringLiteral("sql")) = rt::Value(Sentencia); });
  paso.step([&] { rs.Fields(QStringLiteral("PC")) = rt::Value(gEquipo().NombreEquipo()); });
  paso.step([&] { rs.Fields(QStringLiteral("Usuario")) = rt::Value(gDB().gUsuario); });
  paso.step([&] { rs.Update(); });
  paso.step([&] { gDB().CierraRecordset(rs); });
}
