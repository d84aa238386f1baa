/*
 * Makes and removes the PDF attachments of saved reports in the private temporary folder.
 * RutaAdjuntoReporte makes a uniquely named "Adjunto-" folder there and returns a path in it, and
 * BorraAdjuntoReporte removes the folder only when the path's parent matches that prefix and
 * place.
 */
#include "messaging/AdjuntoReporte.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/CarpetaTemporal.h"
#include "platform/reportlib/ExportDialog.h"
#include "platform/reportlib/ReportDefinition.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/SavedReportFile.h"

namespace {

const QString kPrefijo = QStringLiteral("Adjunto-");

// The attachment folder a path lies in, when it is one of ours; "" otherwise.
QString carpetaPropia(const QString& pdf) {
  const QString temporal = CarpetaTemporal();
  if (temporal.isEmpty() || pdf.isEmpty()) return QString();
  const QFileInfo carpeta(QFileInfo(pdf).absolutePath());
  // Both checks must hold: the folder name starts with the prefix and the folder sits directly in
  // the temporary folder.
  if (!carpeta.fileName().startsWith(kPrefijo) || QDir(carpeta.absolutePath()) != QDir(temporal)) return QString();
  return carpeta.absoluteFilePath();
}

}  // namespace

QString RutaAdjuntoReporte(const QString& reporte) {
  const QString temporal = CarpetaTemporal();
  if (temporal.isEmpty()) return QString();
  QString titulo;
  try {
    titulo = reportlib::readSavedReport(reporte)->definition().title;
  } catch (const std::exception&) {
    // An unreadable report is reported by the export; the name only needs to be a name.
  }
  if (titulo.trimmed().isEmpty()) titulo = QFileInfo(reporte).completeBaseName();
  QTemporaryDir carpeta(temporal + kPrefijo + QStringLiteral("XXXXXX"));
  if (!carpeta.isValid()) return QString();
  // The folder outlives this object; BorraAdjuntoReporte or BorraAdjuntosViejos removes it later.
  carpeta.setAutoRemove(false);
  return carpeta.filePath(reportlib::fileNameForTitle(titulo) + QStringLiteral(".pdf"));
}

void BorraAdjuntoReporte(const QString& pdf) {
  const QString carpeta = carpetaPropia(pdf);
  if (!carpeta.isEmpty()) QDir(carpeta).removeRecursively();
}

void BorraAdjuntosViejos(const QDateTime& limite) { BorraTemporalesViejos(kPrefijo, QDir::Dirs, limite); }
