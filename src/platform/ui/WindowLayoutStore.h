#pragma once
#include <QRect>
#include <QString>

class QWidget;

namespace ui {

// Where each window was and how it was laid out, kept per window name in an INI file, so that a window
// opens as the user left it. A layout is restored only when the window would land on a visible screen.
class WindowLayoutStore {
 public:
  explicit WindowLayoutStore(QString iniPath);

  // "Ventanas.ini" in the program folder (rt::programFolder()) when that folder is writable, else in the
  // user's configuration folder.
  static QString defaultPath();

  const QString& path() const { return m_path; }

  // Saves geometry, maximized state and, for a main window, its tool bar and dock state.
  // `name` empty: the window's object name, else its class name.
  void save(const QWidget* window, const QString& name = QString()) const;
  // Restores what save() kept (then keepOnScreen); false when nothing is kept.
  bool restore(QWidget* window, const QString& name = QString()) const;
  // The normal (not maximized) frame kept for a window; null when none.
  QRect savedRect(const QWidget* window, const QString& name = QString()) const;

  // True when enough of `rect` (its title bar) lies on one of the available screens.
  static bool onVisibleScreen(const QRect& rect);

  // The folder a kind of file dialog (`purpose`) was last left in: "" when none is kept or it is gone.
  QString folder(const QString& purpose) const;
  void saveFolder(const QString& purpose, const QString& folder) const;

 private:
  QString m_path;
};

// The program's store (defaultPath() unless setLayoutStorePath was called; "" restores that).
WindowLayoutStore& layoutStore();
void setLayoutStorePath(const QString& iniPath);

// What the suite's window helpers do with it.
// Visual set-up at load: centred on its parent when that is shown (else on the screen) and kept inside
// the available area.
void prepareWindow(QWidget* window);
// A window that shows less than half of itself on the screens, or is larger than its screen, is moved
// (and shrunk) inside the available area of the screen that shows most of it.
void keepOnScreen(QWidget* window);
bool restoreWindowLayout(QWidget* window, const QString& name = QString());
void saveWindowLayout(const QWidget* window, const QString& name = QString());

}  // namespace ui
