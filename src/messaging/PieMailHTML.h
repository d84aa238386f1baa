#pragma once
#include <QString>

// Writes the footer page of the automatic mailing, "PiePag.htm" in the temporary folder (rewritten on every
// call): the company name ("NOMBRE") in bold between blank lines, escaped for HTML, lines ended by CR LF.
// `RutaPie` receives its path. A failure goes to the central error dialog: Retry writes again, Ignore goes
// on, anything else leaves; `RutaPie` stays empty unless the page was written.
void GeneraPieMailHTML(QString& RutaPie);

// A text as HTML: the markup characters escaped and every character beyond ASCII as a numeric reference,
// so the page reads the same whatever code page its reader assumes.
QString TextoEnHTML(const QString& texto);
