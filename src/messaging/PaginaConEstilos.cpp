/*
 * Embeds a style sheet's text in an HTML page. The page's link tags that mention the sheet's name
 * are removed and the sheet goes into a style element. That element is placed right after the
 * opening head tag, or in a new head after the opening html tag, or else in front of the whole
 * page.
 */
#include "messaging/PaginaConEstilos.h"

#include <QRegularExpression>

QString PaginaConEstilos(const QString& pagina, const QString& hoja, const QString& nombreHoja) {
  QString p = pagina;
  // Removes every link tag whose attributes contain the sheet's name, matched literally and in any
  // case.
  p.remove(QRegularExpression(QStringLiteral("<link\\b[^>]*") + QRegularExpression::escape(nombreHoja) + QStringLiteral("[^>]*>"),
                              QRegularExpression::CaseInsensitiveOption));
  // The sheet's text comes partly from the database: it can never close the style element.
  QString css = hoja;
  css.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
  const QString estilo = QStringLiteral("<style type=\"text/css\">\r\n") + css.trimmed() + QStringLiteral("\r\n</style>");

  const QRegularExpression head(QStringLiteral("<head\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  // Only the first head tag counts, and the style goes right after its closing ">".
  if (const QRegularExpressionMatch m = head.match(p); m.hasMatch()) return p.insert(m.capturedEnd(), estilo);
  const QRegularExpression html(QStringLiteral("<html\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  const QString cabeza = QStringLiteral("<head>") + estilo + QStringLiteral("</head>");
  if (const QRegularExpressionMatch m = html.match(p); m.hasMatch()) return p.insert(m.capturedEnd(), cabeza);
  // A page with neither a head nor an html tag gets the new head in front of everything.
  return cabeza + p;
}

// Empty or blank bodies do not count as HTML.
bool EsPaginaHTML(const QString& cuerpo) { return cuerpo.trimmed().startsWith(QLatin1Char('<')); }
