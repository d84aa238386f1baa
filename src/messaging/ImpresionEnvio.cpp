#include "messaging/ImpresionEnvio.h"

// Document printing is not part of this build yet: no run writes a file, so an unattended mailing finds no
// attachment and registers the send as failed, and a shown window opens without one. Once printing is
// there this calls ImprimirComprobante(TC, IdComprobante, "0", TC, {""}, Seleccion, Parametros,
// <runner's Destino>, false, "", Formulario, <EsContable = false>, true).
bool ImprimeComprobanteEnvio(const QString&, const QString&, QString&, const QStringList&, const QString&) {
  return false;
}
