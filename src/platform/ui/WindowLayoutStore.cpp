/*
 * Saves a window's placement into an INI group named for it: its normal frame as text, whether it
 * was maximized, Qt's geometry blob and, for a main window, its toolbar and dock state; remembered
 * folders go under a Carpetas group. Each call opens the file anew through QSettings, so the store
 * holds nothing but the path. restore puts all of it back and then pulls a misplaced window onto a
 * screen, and prepareWindow centres a window that has no saved layout. One process-wide store is
 * made lazily at defaultPath unless setLayoutStorePath set another path.
 */
#include "platform/ui/WindowLayoutStore.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "platform/runtime/ProgramFolder.h"

namespace ui {
namespace {

// The trimmed name wins, then the object name, then the class name; "Reports/Day" becomes
// "Reports_Day". With no window and an empty name the key stays empty.
QString keyOf(const QWidget* window, const QString& name) {
  QString key = name.trimmed();
  if (key.isEmpty() && window) key = window->objectName();
  if (key.isEmpty() && window) key = QString::fromLatin1(window->metaObject()->className());
  // QSettings treats "/" and "\" as group separators.
  key.replace(QLatin1Char('/'), QLatin1Char('_'));
  key.replace(QLatin1Char('\\'), QLatin1Char('_'));
  return key;
}

QRect normalFrame(const QWidget* window) {
  // While maximized or full screen, geometry() is the screen-filling frame; the normal geometry is
  // what the window returns to, unless it was never valid.
  const QRect normal = window->isMaximized() || window->isFullScreen() ? window->normalGeometry() : window->geometry();
  return normal.isValid() ? normal : window->geometry();
}

// The title bar and borders a window manager adds around a window. Before the first show they are not
// known: room for a usual title bar is kept.
QMargins decoration(const QWidget* window) {
  if (window->isVisible() && window->windowHandle()) {
    const QMargins m = window->windowHandle()->frameMargins();
    if (!m.isNull()) return m;
  }
  return QMargins(4, 30, 4, 4);
}

// The frame moved (and, when larger, shrunk) so that it lies inside the area whole.
QRect keptInside(QRect frame, const QRect& area) {
  // The size is bounded first, so the frame always fits and at most one move per axis applies:
  // 1200 x 900 at (-50, 0) in a 1024 x 768 area becomes 1024 x 768 at (0, 0).
  frame.setSize(frame.size().boundedTo(area.size()));
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  return frame;
}

// Widened before multiplying, so very large rects cannot overflow int; no overlap counts as 0.
qint64 areaOf(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// The available area of the screen that shows most of `frame` (the primary screen when none shows any).
QRect bestArea(const QRect& frame) {
  QRect best;
  qint64 most = -1;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const qint64 shown = areaOf(screen->availableGeometry().intersected(frame));
    // A strict comparison keeps the first screen on a tie; starting at -1 makes even a screen with
    // no overlap a candidate until the primary check below.
    if (shown > most) {
      most = shown;
      best = screen->availableGeometry();
    }
  }
  if (most <= 0 && QGuiApplication::primaryScreen()) best = QGuiApplication::primaryScreen()->availableGeometry();
  // Used only when no screen gives a valid area.
  return best.isValid() ? best : QRect(0, 0, 1024, 768);
}

// Empty until layoutStore or setLayoutStorePath fills it.
std::unique_ptr<WindowLayoutStore>& storeSlot() {
  static std::unique_ptr<WindowLayoutStore> store;
  return store;
}

}  // namespace

WindowLayoutStore::WindowLayoutStore(QString iniPath) : m_path(std::move(iniPath)) {}

QString WindowLayoutStore::defaultPath() {
  QString folder = rt::programFolder();
  const QFileInfo info(folder);
  // The program's own folder is used only when it is a writable directory; otherwise the per-user
  // config folder is created.
  if (!info.isDir() || !info.isWritable()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
  }
  return QDir(folder).filePath(QStringLiteral("Ventanas.ini"));
}

void WindowLayoutStore::save(const QWidget* window, const QString& name) const {
  if (!window) return;
  QSettings ini(m_path, QSettings::IniFormat);
  ini.beginGroup(keyOf(window, name));
  const QRect r = normalFrame(window);
  // Written as plain "x,y,w,h" text, which savedRect parses back; restore uses it only when the
  // geometry blob is missing or refused.
  ini.setValue(QStringLiteral("Rect"), QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
  ini.setValue(QStringLiteral("Maximized"), window->isMaximized());
  ini.setValue(QStringLiteral("Geometry"), window->saveGeometry());
  if (auto* main = qobject_cast<const QMainWindow*>(window)) ini.setValue(QStringLiteral("State"), main->saveState());
  ini.endGroup();
  ini.sync();
}

QRect WindowLayoutStore::savedRect(const QWidget* window, const QString& name) const {
  if (!window) return {};
  QSettings ini(m_path, QSettings::IniFormat);
  // Any entry without exactly four whole numbers, or with a zero or negative size, reads as a null
  // rect, which restore takes as nothing saved.
  const QStringList parts = ini.value(keyOf(window, name) + QStringLiteral("/Rect")).toString().split(QLatin1Char(','));
  if (parts.size() != 4) return {};
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return {};
  }
  const QRect r(v[0], v[1], v[2], v[3]);
  return r.isValid() ? r : QRect();
}

QString WindowLayoutStore::folder(const QString& purpose) const {
  QSettings ini(m_path, QSettings::IniFormat);
  const QString kept = ini.value(QStringLiteral("Carpetas/") + keyOf(nullptr, purpose)).toString();
  // A remembered folder that no longer exists reads as empty.
  return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : QString();
}

void WindowLayoutStore::saveFolder(const QString& purpose, const QString& folder) const {
  if (folder.isEmpty()) return;
  QSettings ini(m_path, QSettings::IniFormat);
  // A relative folder is stored resolved against the current directory.
  ini.setValue(QStringLiteral("Carpetas/") + keyOf(nullptr, purpose), QDir(folder).absolutePath());
  ini.sync();
}

bool WindowLayoutStore::onVisibleScreen(const QRect& rect) {
  // The title bar must be reachable: a strip at the top of the frame, at least 50 x 20 pixels on one screen.
  const QRect title(rect.x(), rect.y(), rect.width(), qMin(rect.height(), 30));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry().intersected(title);
    if (common.width() >= qMin(50, rect.width()) && common.height() >= qMin(20, title.height())) return true;
  }
  return false;
}

bool WindowLayoutStore::restore(QWidget* window, const QString& name) const {
  if (!window) return false;
  const QRect rect = savedRect(window, name);
  // A window with a geometry blob but no readable Rect is left untouched.
  if (rect.isNull()) return false;
  QSettings ini(m_path, QSettings::IniFormat);
  ini.beginGroup(keyOf(window, name));
  const QByteArray geometry = ini.value(QStringLiteral("Geometry")).toByteArray();
  if (geometry.isEmpty() || !window->restoreGeometry(geometry)) window->setGeometry(rect);
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    const QByteArray state = ini.value(QStringLiteral("State")).toByteArray();
    if (!state.isEmpty()) main->restoreState(state);
  }
  // Added after the geometry, so the normal frame stays the one restored and un-maximizing returns
  // to it.
  if (ini.value(QStringLiteral("Maximized")).toBool()) window->setWindowState(window->windowState() | Qt::WindowMaximized);
  ini.endGroup();
  // A maximized window already fills its screen.
  if (!window->isMaximized()) keepOnScreen(window);
  return true;
}

void keepOnScreen(QWidget* window) {
  if (!window) return;
  const QMargins decor = decoration(window);
  // Judged on the whole frame, title bar included, so a window whose client area shows but whose
  // title bar is off screen still counts.
  const QRect frame = window->geometry().marginsAdded(decor);
  qint64 shown = 0;
  for (const QScreen* screen : QGuiApplication::screens()) shown += areaOf(screen->availableGeometry().intersected(frame));
  const QRect area = bestArea(frame);
  // A window larger than the screen is shrunk to it; one that shows less than half of itself (a screen
  // no longer attached, a smaller screen) comes back whole.
  const bool tooLarge = frame.width() > area.width() || frame.height() > area.height();
  // An 800 x 600 frame showing 200 x 600 has 2 x 120000 = 240000 below 480000 and is moved.
  if (!tooLarge && 2 * shown >= areaOf(frame)) return;
  window->setGeometry(keptInside(frame, area).marginsRemoved(decor));
}

WindowLayoutStore& layoutStore() {
  auto& slot = storeSlot();
  if (!slot) slot = std::make_unique<WindowLayoutStore>(WindowLayoutStore::defaultPath());
  return *slot;
}

void setLayoutStorePath(const QString& iniPath) {
  // An empty path clears the slot, so the next layoutStore call makes a store at the default path
  // again.
  storeSlot() = iniPath.isEmpty() ? nullptr : std::make_unique<WindowLayoutStore>(iniPath);
}

void prepareWindow(QWidget* window) {
  if (!window) return;
  window->ensurePolished();
  // Never smaller than the size its layout needs.
  QSize size = window->size().expandedTo(window->minimumSizeHint());
  // A parent not shown yet has no place of its own to centre on.
  const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  if (parent && !parent->isVisible()) parent = nullptr;
  const QScreen* screen = parent ? parent->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The whole window, its title bar included, inside the screen.
  const QMargins decor = decoration(window);
  QRect frame(QPoint(0, 0), size.grownBy(decor));
  // Centred on the parent's client area, not on its frame.
  frame.moveCenter(parent ? parent->geometry().center() : area.center());
  window->setGeometry(keptInside(frame, area).marginsRemoved(decor));
}

// Both go through the process-wide store, made on first use.
bool restoreWindowLayout(QWidget* window, const QString& name) { return layoutStore().restore(window, name); }
void saveWindowLayout(const QWidget* window, const QString& name) { layoutStore().save(window, name); }

}  // namespace ui
