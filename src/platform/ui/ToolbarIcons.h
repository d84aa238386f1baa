#pragma once
#include <QIcon>
#include <QList>
#include <QStringList>

namespace ui {

// Toolbar pictures for the report toolbars. The system icon theme wins when it has one of the names;
// otherwise a drawn icon (light fills, dark outline) that reads on light, blue and dark toolbars.
enum class ToolbarIcon {
  Preview,
  Printer,
  Envelope,
  Lookup,
  Export,
  Close,
  FirstPage,
  PreviousPage,
  NextPage,
  LastPage,
};

QList<ToolbarIcon> allToolbarIcons();
// Theme names tried in order before falling back to the drawn icon.
QStringList toolbarIconThemeNames(ToolbarIcon which);
QIcon toolbarIcon(ToolbarIcon which);
// The drawn icon only, painted at each size when first shown (16, 24, 32, 48 and 64 px are its listed sizes).
QIcon drawnToolbarIcon(ToolbarIcon which);

}  // namespace ui
