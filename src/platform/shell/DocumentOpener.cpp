#include "platform/shell/DocumentOpener.h"

#include <QRegularExpression>

#include "platform/shell/ProgramStarter.h"

namespace shell {

bool openDocument(const QString& pathOrUrl, QString* error) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  const bool link = scheme.match(pathOrUrl).hasMatch();
  if (!link && !pathOrUrl.startsWith(QLatin1Char('/'))) {
    if (error) *error = QStringLiteral("La ruta %1 no es absoluta ni un enlace").arg(pathOrUrl);
    return false;
  }
  const Started s = startProgram(QStringLiteral("xdg-open"), {pathOrUrl});
  if (!s.ok() && error) *error = s.error;
  return s.ok();
}

}  // namespace shell
