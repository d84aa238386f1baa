#pragma once
#include <QString>

// The attachment format of the automatic mailing: the setting "eMail_formatoadjunto", trimmed; "PDF" when
// it is empty. For the report run that makes the attachment (`paraEjecucion`), "PDF" in any case becomes
// "RPT": the saved report is exported to PDF afterwards.
QString FormatoAdjunto(bool paraEjecucion);

// The report runner's export type of a format text (without regard to case): "HTML"/"HTM" 22, "RTF" 15,
// "XLS" 25, "PDF" 31, "RPT" 7; any other text leaves `anterior`.
int TipoExportacion(const QString& formato, int anterior);
