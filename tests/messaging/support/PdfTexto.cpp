/*
 * Extracts a PDF's text with pdftotext; a run longer than 60 seconds or a nonzero exit returns an
 * empty string.
 */
#include "PdfTexto.h"

#include <QProcess>

QString pdfTexto(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}
