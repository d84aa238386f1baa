/*
 * Asks the user for the file a report is exported or printed to, in Qt's own save dialog. A fixed
 * table pairs each filter text with a suffix and an ExportFormat code; the chosen filter sets the
 * default suffix while the dialog is open and the export type afterwards. The start folder is read
 * from and kept in the window layout store under one purpose key, and only an accepted choice is
 * kept.
 */
#include "platform/reportlib/ExportDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>

#include "platform/reportlib/ExportFormat.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/WindowLayoutStore.h"

namespace reportlib {
namespace {

struct ExportType {
  QString filter;
  QString suffix;
  int format;
};

const QList<ExportType>& exportTypes() {
  static const QList<ExportType> types = {{QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), exportPdf},
                                          {QStringLiteral("Página HTML (*.html)"), QStringLiteral("html"), exportHtml},
                                          {QStringLiteral("Texto enriquecido RTF (*.rtf)"), QStringLiteral("rtf"), exportRtf},
                                          {QStringLiteral("Planilla de cálculo (*.xls)"), QStringLiteral("xls"), exportSpreadsheet},
                                          {QStringLiteral("Reporte guardado (*.rpt)"), QStringLiteral("rpt"), exportSavedReport}};
  return types;
}

const ExportType& typeOfFilter(const QString& filter) {
  for (const ExportType& t : exportTypes())
    if (t.filter == filter) return t;
  // A filter text not in the table counts as PDF, the first type.
  return exportTypes().first();
}

// Key under which the layout store keeps the last report folder, shared by export and print to a
// file.
const QString kFolderPurpose = QStringLiteral("Reportes");

// Qt's own save dialog: it adds the default suffix before it asks about replacing a file, and speaks the
// program's language.
void prepareSaveDialog(QFileDialog& dialog, const QStringList& filters, const QString& folder, const QString& name) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDirectory(folder);
  dialog.selectFile(name);
  // The suffix starts as PDF's, matching the first filter; chooseExportFile changes it when
  // another filter is picked.
  dialog.setDefaultSuffix(exportTypes().first().suffix);
  ui::prepareFileDialog(dialog);
}

// The file chosen; "" when the user cancels.
QString chosenFile(QFileDialog& dialog) {
  // selectedFiles is also checked, so an accepted dialog without a file still gives "".
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

}  // namespace

void rememberExportFolder(const QString& savedFile) {
  if (!savedFile.isEmpty()) ui::layoutStore().saveFolder(kFolderPurpose, QFileInfo(savedFile).absolutePath());
}

QString exportFolder() { return ui::startFolder(kFolderPurpose); }

QString fileNameForTitle(const QString& title) {
  QString name = title.trimmed();
  // Example: "Ventas 1/2: marzo" becomes "Ventas 1-2- marzo"; a blank title becomes "Reporte".
  for (QChar& c : name)
    if (c < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('-');
  return name.isEmpty() ? QStringLiteral("Reporte") : name;
}

QString chooseExportFile(QWidget* parent, const QString& reportTitle, int& format) {
  QStringList filters;
  for (const ExportType& t : exportTypes()) filters << t.filter;
  QFileDialog dialog(parent, QStringLiteral("Exportar el reporte"));
  prepareSaveDialog(dialog, filters, exportFolder(), fileNameForTitle(reportTitle));
  // Keeps the added extension in step with the chosen filter, so "libro" saved under the
  // spreadsheet filter becomes "libro.xls".
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& f) { dialog.setDefaultSuffix(typeOfFilter(f).suffix); });
  const QString chosen = chosenFile(dialog);
  if (chosen.isEmpty()) return QString();
  // format is set only on acceptance; a cancel leaves the caller's value as it was.
  format = typeOfFilter(dialog.selectedNameFilter()).format;
  rememberExportFolder(chosen);
  return chosen;
}

QString choosePrintFile(QWidget* parent, const QString& proposed) {
  QFileDialog dialog(parent, QStringLiteral("Imprimir a un archivo"));
  const QFileInfo file(proposed.trimmed());
  // A proposed file whose folder is missing starts in the export folder but keeps its name.
  const bool hasFolder = !proposed.trimmed().isEmpty() && file.absoluteDir().exists();
  prepareSaveDialog(dialog, {exportTypes().first().filter}, hasFolder ? file.absolutePath() : exportFolder(), file.fileName());
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the print dialog asks itself
  return chosenFile(dialog);
}

}  // namespace reportlib
