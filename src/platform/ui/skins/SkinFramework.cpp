/*
 * Loads a skin's style sheet from disk, checks that its braces, comments and quotes close, and
 * notes the Qt style the sheet may name. ApplyWindow then sets that style and sheet on one window,
 * and setApplyOptions with bit 1 sets them on the whole application. Both apply paths do nothing
 * until LoadSkin has succeeded.
 */
#include "platform/ui/skins/SkinFramework.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace ui {

namespace {

Q_LOGGING_CATEGORY(lcSkin, "zen.skin")

// Styles live as long as the application: windows keep pointers to them.
QStyle* styleNamed(const QString& name) {
  // Keyed by the lower-cased name. A slot turns null if its style is deleted, and the next call
  // creates it again; a name QStyleFactory cannot create gives null and is tried again on the next
  // call.
  static QHash<QString, QPointer<QStyle>> cache;
  const QString key = name.toLower();
  QPointer<QStyle>& slot = cache[key];
  if (!slot) {
    slot = QStyleFactory::create(name);
    if (slot && qApp) slot->setParent(qApp);
  }
  return slot;
}

QString declaredStyle(const QString& hoja) {
  static const QRegularExpression re(QStringLiteral(R"(/\*\s*qt-style:\s*([A-Za-z0-9_-]+))"));
  const auto m = re.match(hoja);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

SkinFramework::SkinFramework(QObject* parent) : QObject(parent) {}

QString SkinFramework::styleSheetPath(const QString& Ruta, const QString& ArchivoIni) {
  // Example: Ruta "/skins/azul" and ArchivoIni "Azul.ini" give "/skins/azul/Azul.qss"; an empty
  // ArchivoIni and a file Ruta "/skins/azul.skn" give "/skins/azul.qss".
  if (!ArchivoIni.trimmed().isEmpty() || QFileInfo(Ruta).isDir()) {
    const QString base = QFileInfo(ArchivoIni.trimmed()).completeBaseName();
    return Ruta + QLatin1Char('/') + base + QStringLiteral(".qss");
  }
  const QFileInfo fi(Ruta);
  return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".qss");
}

bool SkinFramework::looksWellFormed(const QString& hoja) {
  int depth = 0;
  bool hasRule = false;
  for (qsizetype i = 0; i < hoja.size(); ++i) {
    const QChar c = hoja.at(i);
    // Comments and quoted text are skipped whole, so braces inside them don't count; one left
    // unclosed fails the text.
    if (c == QLatin1Char('/') && i + 1 < hoja.size() && hoja.at(i + 1) == QLatin1Char('*')) {
      const qsizetype end = hoja.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) return false;
      i = end + 1;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype end = hoja.indexOf(c, i + 1);
      if (end < 0) return false;
      i = end;
    } else if (c == QLatin1Char('{')) {
      ++depth;
      hasRule = true;
    } else if (c == QLatin1Char('}')) {
      if (--depth < 0) return false;
    }
  }
  // So "QWidget { color: red; }" passes, while an empty text or one with no '{' fails.
  return depth == 0 && hasRule;
}

bool SkinFramework::LoadSkin(const QString& Ruta, const QString& ArchivoIni) {
  // Cleared first so that any failure below leaves loaded() false.
  m_styleSheet.clear();
  m_qtStyle.clear();
  const QString path = styleSheetPath(Ruta, ArchivoIni);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    qCWarning(lcSkin).noquote() << "skin not found, windows stay unskinned:" << path;
    return false;
  }
  const QString hoja = QString::fromUtf8(f.readAll());
  if (!looksWellFormed(hoja)) {
    qCWarning(lcSkin).noquote() << "skin style sheet is broken, windows stay unskinned:" << path;
    return false;
  }
  const QString style = declaredStyle(hoja);
  // An unknown style name keeps the sheet but leaves m_qtStyle empty, so only the sheet is
  // applied.
  if (!style.isEmpty() && !QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
    qCWarning(lcSkin).noquote() << "skin names an unknown Qt style" << style << "- using the current one:" << path;
  else m_qtStyle = style;
  m_styleSheet = hoja;
  return true;
}

// Replacing a style repolishes every widget; the program's own style needs no replacing.
static bool esEstiloActual(const QString& nombre) {
  return qApp && qApp->style() && qApp->style()->name().compare(nombre, Qt::CaseInsensitive) == 0;
}

void SkinFramework::ApplyWindow(QWidget* Ventana) {
  if (!Ventana || !loaded()) return;
  // A window under the application's own sheet (and style) already shows the skin: a copy on the window
  // would only polish every control a second time, and a sheet of its own would hide the skin.
  if (qApp && qApp->styleSheet() == m_styleSheet) {
    if (!Ventana->styleSheet().isEmpty()) Ventana->setStyleSheet(QString());
    return;
  }
  // No style change when the sheet names none or it is already the application's. A window's
  // setStyle does not reach its controls, so each current child gets it too; controls added later
  // do not.
  if (QStyle* s = m_qtStyle.isEmpty() || esEstiloActual(m_qtStyle) ? nullptr : styleNamed(m_qtStyle)) {
    Ventana->setStyle(s);
    for (QWidget* w : Ventana->findChildren<QWidget*>()) w->setStyle(s);
  }
  Ventana->setStyleSheet(m_styleSheet);
}

void SkinFramework::setApplyOptions(int opciones) {
  m_applyOptions = opciones;
  if ((opciones & 1) && loaded() && qApp) {
    // With the application carrying m_styleSheet, ApplyWindow afterwards only clears each window's
    // own sheet.
    if (!m_qtStyle.isEmpty() && !esEstiloActual(m_qtStyle)) QApplication::setStyle(QStyleFactory::create(m_qtStyle));
    qApp->setStyleSheet(m_styleSheet);
  }
}

}  // namespace ui
