/*
 * Shows Qt's non-native open dialog set up from the object's fields, or asks the test chooser
 * instead when one is set; either way NombreArchivo and Cancelado are written back. Pipe-separated
 * filters are turned into Qt's form first, and the remembered folder is read before showing and
 * saved after a choice.
 */
#include "platform/suite/DialogoArchivo.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/ui/QtDialogs.h"
#include "platform/ui/WindowLayoutStore.h"

namespace {
DialogoArchivo::Chooser& chooser() {
  static DialogoArchivo::Chooser c;
  return c;
}
}  // namespace

void DialogoArchivo::setChooser(Chooser c) { chooser() = std::move(c); }

QString DialogoArchivo::qtFilter(const QString& Filtro) {
  // Text without "|" is taken as already in Qt's form.
  if (!Filtro.contains(QLatin1Char('|'))) return Filtro;
  // "Description|*.a;*.b|Other|*.*" -> "Description (*.a *.b);;Other (*)"
  const QStringList parts = Filtro.split(QLatin1Char('|'));
  QStringList filters;
  // Pairs are read two at a time; a trailing description without a pattern is dropped.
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
    // An empty string from the chooser counts as Cancel, just like nullopt.
    Cancelado = !chosen || chosen->isEmpty();
    NombreArchivo = Cancelado ? QString() : *chosen;
    return;
  }
  const QStringList filters = qtFilter(Filtro).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  QFileDialog dialog(Padre, Titulo);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(MultiSeleccion ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // IndiceFiltro counts from 1; a value out of range leaves Qt's default filter selected.
  if (IndiceFiltro >= 1 && IndiceFiltro <= filters.size()) dialog.selectNameFilter(filters[IndiceFiltro - 1]);
  if (!NombreArchivo.isEmpty()) {
    const QFileInfo start(NombreArchivo);
    // A folder opens the dialog inside it; a file opens its folder with the file preselected.
    dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
    if (!start.isDir()) dialog.selectFile(start.fileName());
  } else if (!CarpetaRecordada.isEmpty()) {
    dialog.setDirectory(ui::startFolder(CarpetaRecordada));
  }
  ui::prepareFileDialog(dialog);
  const QStringList files = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  Cancelado = files.isEmpty();
  if (!Cancelado && !CarpetaRecordada.isEmpty()) ui::layoutStore().saveFolder(CarpetaRecordada, QFileInfo(files.first()).absolutePath());
  if (files.size() <= 1) {
    NombreArchivo = files.value(0);
    return;
  }
  // Two or more: their folder and their names, separated by NUL.
  QStringList parts{QFileInfo(files.first()).absolutePath()};
  for (const QString& f : files) parts << QFileInfo(f).fileName();
  NombreArchivo = parts.join(QChar(0));
}
