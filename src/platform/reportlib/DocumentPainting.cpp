/*
 * Prints a laid-out report onto a PDF writer or printer, page by page. The layout gives each page
 * its height, the device gets a matching page size before that page starts, and PagePainter draws
 * each page through a PainterSurface over the one QPainter.
 */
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
  // Each page in its own size (a growing page's last one is shorter); a new size applies from newPage().
  auto pageSize = [&](int page) {
    const double h = layout.pages.value(page).height;
    // The sides are swapped for landscape so that the Landscape orientation turns them back, and
    // the page is pageWidth across and h down either way.
    const QSizeF portrait = landscape ? QSizeF(h, layout.pageWidth) : QSizeF(layout.pageWidth, h);
    device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  };
  // The first size is set before painter.begin, since begin opens the first page.
  pageSize(0);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  PainterSurface surface(painter);
  PagePainter pages(doc, surface, dotsPerInch);
  for (int i = 0; i < layout.pages.size(); ++i) {
    if (i > 0) {
      // A size is set only when the height changes, and before newPage, where it takes effect.
      if (layout.pages[i].height != layout.pages[i - 1].height) pageSize(i);
      device.newPage();
    }
    pages.paintPage(i);
  }
  return painter.end();
}

}  // namespace reportlib
