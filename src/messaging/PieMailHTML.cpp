/*
 * Writes the mailing footer page in two steps run by rt::StepRunner, whose failures go to
 * ManejaError. The first step picks the path in the private temporary folder; the second builds
 * the page and writes it atomically. TextoEnHTML escapes the company name so the page holds only
 * ASCII before toLatin1 converts it.
 */
#include "messaging/PieMailHTML.h"

#include <QStringList>

#include "data/CarpetaTemporal.h"
#include "data/ManejaError.h"
#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/StepRunner.h"
#include "startup/Configuracion.h"

QString TextoEnHTML(const QString& texto) {
  QString html;
  // The loop walks code points, not UTF-16 units, so a character outside the basic plane gives one
  // reference: U+1F600 becomes "&#128512;".
  for (const char32_t c : texto.toUcs4()) {
    if (c == U'&') html += QStringLiteral("&amp;");
    else if (c == U'<') html += QStringLiteral("&lt;");
    else if (c == U'>') html += QStringLiteral("&gt;");
    else if (c == U'"') html += QStringLiteral("&quot;");
    else if (c > 0x7E) html += QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
    else html += QChar(static_cast<char16_t>(c));
  }
  return html;
}

void GeneraPieMailHTML(QString& RutaPie) {
  QString ruta;
  // A failing step is passed to ManejaError, whose answer decides whether the step runs again, the
  // next one runs, or the run stops.
  rt::StepRunner pasos([](const rt::ErrorRecord& e) { return ManejaError(e); });
  pasos.step([&] {
    const QString carpeta = CarpetaTemporal();
    // Without a private temporary folder the step raises instead of building a path from an empty
    // folder.
    if (carpeta.isEmpty()) throw rt::VbError(rt::errPathNotFound, QStringLiteral("No hay una carpeta temporal privada"));
    ruta = carpeta + QStringLiteral("PiePag.htm");
  });
  pasos.step([&] {
    const QStringList lineas{
        QStringLiteral("<HTML>"),  QStringLiteral("<HEAD>"),
        QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"),
        QStringLiteral("<BR>"),    QStringLiteral("<B>") + TextoEnHTML(Cfg(QStringLiteral("NOMBRE"))) + QStringLiteral("</B><BR>"),
        QStringLiteral("<BR>"),    QStringLiteral("<BR>"),
        QStringLiteral("</BODY>"), QStringLiteral("</HTML>")};
    QString error;
    // toLatin1 loses nothing here, since the fixed tags are ASCII and TextoEnHTML left only ASCII
    // in the company name.
    if (!rt::writeFileAtomically(ruta, (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), &error))
      throw rt::VbError(rt::errPathFileAccess, error + QStringLiteral(": ") + ruta);
    // The path is set only after the write succeeded.
    RutaPie = ruta;
  });
}
