#include "platform/reportlib/DocumentPainting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include "platform/reportlib/PagePainter.h"
#include "platform/reportlib/PainterSurface.h"
#include "platform/reportlib/ReportDocument.h"

namespace reportlib {

bool paintDocument(const ReportDocument& doc, QPagedPaintDevice& device, double dotsPerInch) {
  const ReportLayout& layout = doc.layout();
  const bool landscape = doc.definition().landscape;
  const QSizeF portrait = landscape ? QSizeF(layout.pageHeight, layout.pageWidth) : QSizeF(layout.pageWidth, layout.pageHeight);
  device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  PainterSurface surface(painter);
  PagePainter pages(doc, surface, dotsPerInch);
  for (int i = 0; i < layout.pages.size(); ++i) {
    if (i > 0) device.newPage();
    pages.paintPage(i);
  }
  return painter.end();
}

}  // namespace reportlib
