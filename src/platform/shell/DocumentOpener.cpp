#include "platform/shell/DocumentOpener.h"

#include "platform/shell/ProgramStarter.h"

namespace shell {

bool isWebLink(const QString& text) {
  return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool openDocument(const QString& pathOrUrl, QString* error) {
  // Any other scheme (file:, javascript:, a desktop entry's own) would let a link from the database choose
  // what the desktop runs; files are opened by path.
  if (!isWebLink(pathOrUrl) && !pathOrUrl.startsWith(QLatin1Char('/'))) {
    if (error) *error = QStringLiteral("La ruta %1 no es absoluta ni un enlace http o https").arg(pathOrUrl);
    return false;
  }
  const Started s = startProgram(QStringLiteral("xdg-open"), {pathOrUrl});
  if (!s.ok() && error) *error = s.error;
  return s.ok();
}

}  // namespace shell
