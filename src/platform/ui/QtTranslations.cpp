#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace ui {

bool installQtTranslations() {
  // Owned by the application: it goes with it.
  static QPointer<QTranslator> installed;
  if (installed) return true;
  auto* catalogue = new QTranslator(QCoreApplication::instance());
  if (!catalogue->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(catalogue)) {
    delete catalogue;
    return false;
  }
  installed = catalogue;
  return true;
}

}  // namespace ui
