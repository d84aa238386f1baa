/*
 * Shows a built report on screen one page at a time, or hands it to a presenter set with
 * setPreviewPresenter instead. Without a presenter, showPreview opens a ReportPreviewWindow that
 * deletes itself on close and holds a share of the document, the current page and the zoom. Every
 * change of page or zoom goes through showPage or setZoom, which clamp the value and then call
 * refresh. refresh renders the whole current page to an image at 96 dpi times the zoom and shows
 * it in a label inside a scroll area. Print and export work on the same document and report an
 * rt::VbError through the optional failure note and a message box.
 */
#include "platform/reportlib/ReportPreviewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/reportlib/ExportDialog.h"
#include "platform/reportlib/ExportFormat.h"
#include "platform/reportlib/PagePainter.h"
#include "platform/reportlib/PainterSurface.h"
#include "platform/reportlib/PreviewHost.h"
#include "platform/reportlib/PrinterOutput.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ToolbarStyle.h"
#include "platform/runtime/Prompt.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/ToolbarIcons.h"
#include "platform/ui/WindowLayoutStore.h"

namespace reportlib {
namespace {

// Pixels per inch at 100 %; renderPage multiplies it by the zoom.
constexpr double kScreenDpi = 96;
// The zoom box's choices in order; the constructor selects index 2, the 1.0 entry.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

// Function-local statics: the presenter and the failure note are made on first use and shared by
// every call and window in the process.
PreviewPresenter& presenter() {
  static PreviewPresenter p;
  return p;
}

PreviewFailureNote& failureNote() {
  static PreviewFailureNote n;
  return n;
}

// The failure note gets the error's record only when one is set, but the message box with the
// description is always shown, so a failed print or export is never silent.
void tellFailure(const QString& routine, const rt::VbError& e) {
  if (failureNote()) failureNote()(routine, e.record());
  rt::MsgBox(e.record().description, rt::vbExclamation, QStringLiteral("Aviso al operador"));
}

}  // namespace

// An empty presenter brings back the default window, since showPreview tests it before using it.
void setPreviewPresenter(PreviewPresenter p) { presenter() = std::move(p); }
void setPreviewFailureNote(PreviewFailureNote note) { failureNote() = std::move(note); }

// With a presenter set, it takes the document and no window is made. Otherwise a QApplication must
// exist, since a core-only application has no screen, and fail is called with errReportArgument.
void showPreview(std::shared_ptr<const ReportDocument> doc) {
  if (presenter()) {
    presenter()(std::move(doc));
    return;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    fail(errReportArgument, QStringLiteral("No hay pantalla para la vista previa del reporte"));
  // The window has no parent, so WA_DeleteOnClose is what frees it on close and releases its share
  // of the document.
  auto* w = new ReportPreviewWindow(std::move(doc));
  w->setAttribute(Qt::WA_DeleteOnClose);
  ui::prepareWindow(w);  // a page's height is more than many screens have: the window fits the screen
  w->show();
  w->raise();
  w->activateWindow();
}

// Builds the toolbar (navigation, page label, zoom, print, export, close) above the scroll area,
// then renders page 0. addButton and addWidget both append to the same horizontal layout, so the
// call order is the order shown in the bar.
ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const ReportDocument> doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_doc(std::move(doc)) {
  setObjectName(QStringLiteral("ReportPreviewWindow"));
  setWindowTitle(QStringLiteral("Vista previa - %1").arg(m_doc->definition().displayTitle()));

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  m_bar = new QWidget(this);
  m_bar->setObjectName(QStringLiteral("TBarRep"));
  m_bar->setAttribute(Qt::WA_StyledBackground);
  auto* bar = new QHBoxLayout(m_bar);
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(2);
  root->addWidget(m_bar);

  connect(addButton(QStringLiteral("cmdPrimera"), QStringLiteral("Primera"), QStringLiteral("Primera página (Inicio)"),
                    ui::toolbarIcon(ui::ToolbarIcon::FirstPage)),
          &QToolButton::clicked, this, [this] { showPage(0); });
  // Previous and Next pass m_page ± 1 unchecked: showPage clamps a page outside the document.
  connect(addButton(QStringLiteral("cmdAnterior"), QStringLiteral("Anterior"), QStringLiteral("Página anterior (RePág)"),
                    ui::toolbarIcon(ui::ToolbarIcon::PreviousPage)),
          &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
  m_pageLabel = new QLabel(m_bar);
  m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
  m_pageLabel->setMinimumWidth(110);
  m_pageLabel->setAlignment(Qt::AlignCenter);
  bar->addWidget(m_pageLabel);
  connect(addButton(QStringLiteral("cmdSiguiente"), QStringLiteral("Siguiente"), QStringLiteral("Página siguiente (AvPág)"),
                    ui::toolbarIcon(ui::ToolbarIcon::NextPage)),
          &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
  // With no pages this passes -1, which showPage turns into 0.
  connect(addButton(QStringLiteral("cmdUltima"), QStringLiteral("Última"), QStringLiteral("Última página (Fin)"),
                    ui::toolbarIcon(ui::ToolbarIcon::LastPage)),
          &QToolButton::clicked, this, [this] { showPage(m_doc->pageCount() - 1); });

  m_zoomBox = new QComboBox(m_bar);
  m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
  // Each item's data is the factor itself, e.g. 0.75 labelled "75 %"; the activated handler reads
  // it back.
  for (double z : kZooms) m_zoomBox->addItem(QStringLiteral("%1 %").arg(int(z * 100)), z);
  m_zoomBox->setCurrentIndex(2);
  // activated fires only on a user's choice, not on setCurrentIndex, so the index that setZoom
  // sets does not call setZoom again.
  connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
  bar->addSpacing(12);
  bar->addWidget(new QLabel(QStringLiteral("Zoom:"), m_bar));
  bar->addWidget(m_zoomBox);
  bar->addSpacing(12);
  connect(addButton(QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir el reporte"),
                    ui::toolbarIcon(ui::ToolbarIcon::Printer)),
          &QToolButton::clicked, this, [this] { cmdImprimir_Click(); });
  connect(addButton(QStringLiteral("cmdExportar"), QStringLiteral("Exportar"), QStringLiteral("Exportar a un archivo"),
                    ui::toolbarIcon(ui::ToolbarIcon::Export)),
          &QToolButton::clicked, this, [this] { cmdExportar_Click(); });
  bar->addStretch(1);
  connect(addButton(QStringLiteral("cmdCerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar la vista previa (Esc)"),
                    ui::toolbarIcon(ui::ToolbarIcon::Close)),
          &QToolButton::clicked, this, &QWidget::close);

  // The label keeps its own size (adjustSize in refresh) and is centred horizontally, so a page
  // taller than the window scrolls.
  m_scroll = new QScrollArea(this);
  m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_scroll->setBackgroundRole(QPalette::Dark);
  m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:#7f8790;}"));
  m_pageView = new QLabel;
  m_pageView->setObjectName(QStringLiteral("picPagina"));
  m_pageView->setContentsMargins(16, 16, 16, 16);
  m_pageView->setStyleSheet(QStringLiteral("background:#7f8790;"));
  m_scroll->setWidget(m_pageView);
  root->addWidget(m_scroll, 1);

  // refresh comes last because it uses m_doc, m_pageLabel and m_pageView, all set above.
  resize(980, 900);
  refresh();
}

// The static_cast relies on m_bar's layout being the QHBoxLayout made in the constructor, so
// buttons can only be added after it exists.
QToolButton* ReportPreviewWindow::addButton(const QString& name, const QString& text, const QString& tip, const QIcon& icon) {
  auto* b = new QToolButton(m_bar);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(tip);
  b->setIcon(icon);
  applyToolbarStyle(b, 1);
  static_cast<QHBoxLayout*>(m_bar->layout())->addWidget(b);
  return b;
}

void ReportPreviewWindow::showPage(int page) {
  // qMax keeps the upper bound at 0 for a document without pages: in a 3-page report, 5 becomes 2
  // and -1 becomes 0.
  m_page = qBound(0, page, qMax(0, m_doc->pageCount() - 1));
  refresh();
}

void ReportPreviewWindow::setZoom(double zoom) {
  // Keys can leave the box's values: 1.0 × 1.25 six times is about 3.81, and a seventh step gives
  // 4.77, cut to 4.0. When the value matches no item, the box keeps its previous selection.
  m_zoom = qBound(0.25, zoom, 4.0);
  // qFuzzyCompare is used because repeated × 1.25 and ÷ 1.25 need not land exactly on a stored
  // factor.
  for (int i = 0; i < m_zoomBox->count(); ++i)
    if (qFuzzyCompare(m_zoomBox->itemData(i).toDouble(), m_zoom)) m_zoomBox->setCurrentIndex(i);
  refresh();
}

// The size is mm / 25.4 × dpi, rounded: at 100 % an A4 page of 210 × 297 mm is 794 × 1123 pixels.
// A page outside the layout gives a blank image of the first page's height.
QImage ReportPreviewWindow::renderPage(int page) const {
  const double dpi = kScreenDpi * m_zoom;
  const ReportLayout& layout = m_doc->layout();
  const double height = page >= 0 && page < layout.pages.size() ? layout.pages[page].height : layout.pageHeight;
  QImage image(int(layout.pageWidth / 25.4 * dpi + 0.5), int(height / 25.4 * dpi + 0.5), QImage::Format_RGB32);
  // The image records the same resolution as a dots-per-metre value (dpi / 0.0254), matching the
  // dpi given to PagePainter.
  image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
  image.fill(Qt::white);
  // The painter lives only in this block, so it has finished painting before the image is
  // returned.
  if (page >= 0 && page < m_doc->pageCount()) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PainterSurface surface(p);
    PagePainter(*m_doc, surface, dpi).paintPage(page);
  }
  return image;
}

void ReportPreviewWindow::refresh() {
  // The label counts from 1; m_page counts from 0.
  m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_doc->pageCount()));
  m_pageView->setPixmap(QPixmap::fromImage(renderPage(m_page)));
  // adjustSize fits the label to the new pixmap, so the scroll ranges follow the zoom.
  m_pageView->adjustSize();
}

void ReportPreviewWindow::cmdImprimir_Click() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Imprimir"));
  // A print to a file is proposed as an export is: named for the report, in the folder last saved in, and
  // chosen in the export's file dialog.
  if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
    file->setText(QDir(exportFolder()).filePath(fileNameForTitle(m_doc->definition().displayTitle()) + QStringLiteral(".pdf")));
    if (auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"))) {
      // Drops every existing handler of the browse button, so only the export file chooser below
      // runs.
      QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
      // The local dialog is captured by reference; the button can only be clicked while exec below
      // runs. An empty choice keeps the current text.
      connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, file] {
        const QString chosen = choosePrintFile(&dialog, file->text());
        if (!chosen.isEmpty()) file->setText(chosen);
      });
    }
  }
  ui::widenButtons(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // Only a print to a PDF file updates the remembered folder, taken from the chosen output path.
  if (printer.outputFormat() == QPrinter::PdfFormat) rememberExportFolder(printer.outputFileName());
  try {
    // Printing starts after the dialog closes. Only rt::VbError is caught and reported here; other
    // exceptions propagate.
    printDocument(*m_doc, printer);
  } catch (const rt::VbError& e) {
    tellFailure(QStringLiteral("Imprimir"), e);
  }
}

void ReportPreviewWindow::cmdExportar_Click() {
  // format starts at exportPdf, and exportDocument gets whatever value it holds after
  // chooseExportFile; an empty path ends without exporting.
  int format = exportPdf;
  const QString path = chooseExportFile(this, m_doc->definition().displayTitle(), format);
  if (path.isEmpty()) return;
  try {
    exportDocument(*m_doc, format, path);
  } catch (const rt::VbError& e) {
    tellFailure(QStringLiteral("Exportar"), e);
  }
}

// The keys take the same clamped paths as the buttons; other keys go to QWidget's handler.
void ReportPreviewWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); break;
    case Qt::Key_PageUp: showPage(m_page - 1); break;
    case Qt::Key_Home: showPage(0); break;
    case Qt::Key_End: showPage(m_doc->pageCount() - 1); break;
    case Qt::Key_Plus: setZoom(m_zoom * 1.25); break;
    case Qt::Key_Minus: setZoom(m_zoom / 1.25); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace reportlib
