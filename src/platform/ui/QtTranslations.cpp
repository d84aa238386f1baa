/*
 * Installs Qt's Spanish catalogue into the application, with a small fallback translator for the
 * texts the catalogue lacks. It also sets Qt's default locale from the program's regional
 * settings. A guarded pointer to the installed catalogue keeps a successful install from being
 * repeated.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <cstring>

#include "platform/runtime/RegionalSettings.h"

namespace ui {
namespace {

// Texts of Qt 6 that its Spanish catalogue does not have under their new contexts yet.
class MissingTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // Loads no file, so it always reports having texts.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/, int /*n*/) const override {
    struct Text {
      const char* context;
      const char* source;
      const char* spanish;
    };
    static constexpr Text kTexts[] = {
        {"QAbstractFileIconProvider", "Folder", "Carpeta"},
        {"QAbstractFileIconProvider", "Drive", "Unidad"},
        {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
        {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
        {"QPrintSettingsOutput", "Off", "No"},
        {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
        {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
        {"QPrintSettingsOutput", "Pages", "Páginas"},
    };
    // Matches on context and source exactly, ignoring disambiguation and plural count. An empty
    // result leaves the text to the next translator, the catalogue.
    for (const Text& t : kTexts)
      if (std::strcmp(context, t.context) == 0 && std::strcmp(source, t.source) == 0) return QString::fromUtf8(t.spanish);
    return QString();
  }
};

}  // namespace

bool installQtTranslations() {
  // Owned by the application: they go with it.
  static QPointer<QTranslator> installed;
  // After a success, later calls return true without loading again. Once the application has
  // deleted the catalogue, the guard reads null and the next call installs anew.
  if (installed) return true;
  auto* catalogue = new QTranslator(QCoreApplication::instance());
  if (!catalogue->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(catalogue)) {
    // The catalogue is missing or cannot be installed: nothing stays installed, and the next call
    // tries again.
    delete catalogue;
    return false;
  }
  // Installed last, asked first; what it lacks is the catalogue's.
  QCoreApplication::installTranslator(new MissingTexts(catalogue));
  installed = catalogue;
  return true;
}

// QLocale::setDefault affects only the QLocale objects made after this call.
void useProgramLocale() { QLocale::setDefault(QLocale(rt::RegionalSettings::current().localeName)); }

}  // namespace ui
