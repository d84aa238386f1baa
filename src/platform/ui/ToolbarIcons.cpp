#include "platform/ui/ToolbarIcons.h"

#include <QPixmap>

#include "platform/ui/ToolbarIconArt.h"

namespace ui {

QList<ToolbarIcon> allToolbarIcons() {
  return {ToolbarIcon::Preview, ToolbarIcon::Printer,   ToolbarIcon::Envelope,     ToolbarIcon::Lookup,
          ToolbarIcon::Export,  ToolbarIcon::Close,     ToolbarIcon::FirstPage,    ToolbarIcon::PreviousPage,
          ToolbarIcon::NextPage, ToolbarIcon::LastPage};
}

QStringList toolbarIconThemeNames(ToolbarIcon which) {
  switch (which) {
    case ToolbarIcon::Preview: return {QStringLiteral("document-print-preview")};
    case ToolbarIcon::Printer: return {QStringLiteral("document-print")};
    case ToolbarIcon::Envelope: return {QStringLiteral("mail-send")};
    case ToolbarIcon::Lookup: return {QStringLiteral("edit-find")};
    case ToolbarIcon::Export: return {QStringLiteral("document-export"), QStringLiteral("document-save-as")};
    case ToolbarIcon::Close: return {QStringLiteral("window-close")};
    case ToolbarIcon::FirstPage: return {QStringLiteral("go-first")};
    case ToolbarIcon::PreviousPage: return {QStringLiteral("go-previous")};
    case ToolbarIcon::NextPage: return {QStringLiteral("go-next")};
    case ToolbarIcon::LastPage: return {QStringLiteral("go-last")};
  }
  return {};
}

QIcon drawnToolbarIcon(ToolbarIcon which) {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(paintToolbarIcon(which, size)));
  return icon;
}

QIcon toolbarIcon(ToolbarIcon which) {
  // Without a desktop icon theme (only the bare fallback one) every look-up is a slow miss.
  const QString theme = QIcon::themeName();
  if (theme.isEmpty() || theme.compare(QLatin1String("hicolor"), Qt::CaseInsensitive) == 0)
    return drawnToolbarIcon(which);
  for (const QString& name : toolbarIconThemeNames(which))
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return drawnToolbarIcon(which);
}

}  // namespace ui
