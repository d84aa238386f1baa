#include "platform/suite/DialogoArchivo.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {
DialogoArchivo::Chooser& chooser() {
  static DialogoArchivo::Chooser c;
  return c;
}
}  // namespace

void DialogoArchivo::setChooser(Chooser c) { chooser() = std::move(c); }

QString DialogoArchivo::qtFilter(const QString& Filtro) {
  if (!Filtro.contains(QLatin1Char('|'))) return Filtro;
  // "Description|*.a;*.b|Other|*.*" -> "Description (*.a *.b);;Other (*)"
  const QStringList parts = Filtro.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

void DialogoArchivo::MuestraAbrir(QWidget* Padre) {
  if (chooser()) {
    const std::optional<QString> chosen = chooser()(*this);
    Cancelado = !chosen || chosen->isEmpty();
    NombreArchivo = Cancelado ? QString() : *chosen;
    return;
  }
  const QString filter = qtFilter(Filtro);
  const QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  QString selected = IndiceFiltro >= 1 && IndiceFiltro <= filters.size() ? filters[IndiceFiltro - 1] : QString();
  const QString start = NombreArchivo.isEmpty() ? QString() : NombreArchivo;
  if (MultiSeleccion) {
    const QStringList files = QFileDialog::getOpenFileNames(Padre, Titulo, start, filter, &selected);
    Cancelado = files.isEmpty();
    if (files.size() <= 1) {
      NombreArchivo = files.value(0);
      return;
    }
    QStringList parts{QFileInfo(files.first()).absolutePath()};
    for (const QString& f : files) parts << QFileInfo(f).fileName();
    NombreArchivo = parts.join(QChar(0));
    return;
  }
  const QString chosen = QFileDialog::getOpenFileName(Padre, Titulo, start, filter, &selected);
  Cancelado = chosen.isEmpty();
  NombreArchivo = chosen;
}
