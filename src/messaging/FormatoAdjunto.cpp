/*
 * Chooses the attachment format text and maps it to the report runner's export type.
 */
#include "messaging/FormatoAdjunto.h"

#include "startup/Configuracion.h"

QString FormatoAdjunto(bool paraEjecucion) {
  QString formato = Cfg(QStringLiteral("eMail_formatoadjunto")).trimmed();
  if (formato.isEmpty()) formato = QStringLiteral("PDF");
  // Only this case changes the text: otherwise "pdf" is returned as written, which TipoExportacion
  // still maps to 31 since it ignores case.
  if (paraEjecucion && formato.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) formato = QStringLiteral("RPT");
  return formato;
}

int TipoExportacion(const QString& formato, int anterior) {
  const auto es = [&](const char* f) { return formato.compare(QLatin1String(f), Qt::CaseInsensitive) == 0; };
  if (es("HTML") || es("HTM")) return 22;
  if (es("RTF")) return 15;
  if (es("XLS")) return 25;
  if (es("PDF")) return 31;
  if (es("RPT")) return 7;
  return anterior;
}
