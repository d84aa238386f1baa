/*
 * Maps each toolbar icon to freedesktop theme names and builds a QIcon for it: toolbarIcon takes
 * the first name the current theme has, and otherwise, or when only the bare fallback theme is
 * set, an icon backed by DrawnIconEngine. The engine paints through paintToolbarIcon only at the
 * square size asked for, keeps each pixmap by size and mode, and lets the style derive the
 * disabled and selected looks from the normal drawing.
 */
#include "platform/ui/ToolbarIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include "platform/ui/ToolbarIconArt.h"

namespace ui {

QList<ToolbarIcon> allToolbarIcons() {
  return {ToolbarIcon::Preview, ToolbarIcon::Printer,   ToolbarIcon::Envelope,     ToolbarIcon::Lookup,   ToolbarIcon::Export,
          ToolbarIcon::Close,   ToolbarIcon::FirstPage, ToolbarIcon::PreviousPage, ToolbarIcon::NextPage, ToolbarIcon::LastPage};
}

QStringList toolbarIconThemeNames(ToolbarIcon which) {
  switch (which) {
    case ToolbarIcon::Preview: return {QStringLiteral("document-print-preview")};
    case ToolbarIcon::Printer: return {QStringLiteral("document-print")};
    case ToolbarIcon::Envelope: return {QStringLiteral("mail-send")};
    case ToolbarIcon::Lookup: return {QStringLiteral("edit-find")};
    // Tried in this order, so a theme without an export icon still gives its save-as one.
    case ToolbarIcon::Export: return {QStringLiteral("document-export"), QStringLiteral("document-save-as")};
    case ToolbarIcon::Close: return {QStringLiteral("window-close")};
    case ToolbarIcon::FirstPage: return {QStringLiteral("go-first")};
    case ToolbarIcon::PreviousPage: return {QStringLiteral("go-previous")};
    case ToolbarIcon::NextPage: return {QStringLiteral("go-next")};
    case ToolbarIcon::LastPage: return {QStringLiteral("go-last")};
  }
  // Reached only for a value outside the enumerators; the empty list sends toolbarIcon to the
  // drawn icon.
  return {};
}

namespace {

// Paints a size when it is first asked for: a toolbar shows one size, and drawing five sizes of every icon
// cost each start of a report window about a millisecond and a half.
class DrawnIconEngine : public QIconEngine {
 public:
  explicit DrawnIconEngine(ToolbarIcon which) : m_which(which) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    // A non-square request is painted as a square of its shorter side, and an empty one as 1 px.
    const int side = qMax(1, qMin(size.width(), size.height()));
    // QIcon::Mode has four values (0 to 3), so times four keeps every size and mode apart: 24 px
    // Disabled (1) gives 97.
    const int clave = side * 4 + static_cast<int>(mode);
    if (const auto it = m_hechos.constFind(clave); it != m_hechos.constEnd()) return *it;
    QPixmap p = QPixmap::fromImage(paintToolbarIcon(m_which, side));
    // Normal and Active share the plain drawing; Disabled and Selected are derived by the
    // application style, which needs a running QApplication.
    if (mode != QIcon::Normal && mode != QIcon::Active && qApp) {
      QStyleOption opcion;
      opcion.palette = QApplication::palette();
      p = QApplication::style()->generatedIconPixmap(mode, p, &opcion);
    }
    m_hechos.insert(clave, p);
    return p;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // A 16 x 16 rect on a device of ratio 2 asks for a 32 px pixmap, which the ratio set below
    // draws back into 16 logical pixels.
    const qreal escala = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap p = pixmap(rect.size() * escala, mode, state);
    p.setDevicePixelRatio(escala);
    painter->drawPixmap(rect, p);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // Unlike pixmap(), not raised to 1, so an empty request reports an empty size.
    const int side = qMin(size.width(), size.height());
    return {side, side};
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}; }
  // The copy takes the cache of pixmaps already painted along with it.
  QIconEngine* clone() const override { return new DrawnIconEngine(*this); }
  QString key() const override { return QStringLiteral("zentora-drawn"); }

 private:
  ToolbarIcon m_which;
  QHash<int, QPixmap> m_hechos;  // by size and mode
};

}  // namespace

QIcon drawnToolbarIcon(ToolbarIcon which) { return QIcon(new DrawnIconEngine(which)); }

QIcon toolbarIcon(ToolbarIcon which) {
  // Without a desktop icon theme (only the bare fallback one) every look-up is a slow miss.
  const QString theme = QIcon::themeName();
  // Theme look-ups are skipped altogether here, not tried and missed.
  if (theme.isEmpty() || theme.compare(QLatin1String("hicolor"), Qt::CaseInsensitive) == 0) return drawnToolbarIcon(which);
  for (const QString& name : toolbarIconThemeNames(which))
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return drawnToolbarIcon(which);
}

}  // namespace ui
