#pragma once
#include <QWidget>
#include <memory>

class QComboBox;
class QIcon;
class QLabel;
class QScrollArea;
class QToolButton;

namespace reportlib {

class ReportDocument;

// The screen preview: one page at a time with page navigation, zoom, print and export, in a toolbar with
// the report toolbar's look. Keys: PgUp/PgDn, Home/End, +/- zoom, Esc closes.
class ReportPreviewWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ReportPreviewWindow(std::shared_ptr<const ReportDocument> doc, QWidget* parent = nullptr);

  int currentPage() const { return m_page; }  // 0-based
  void showPage(int page);
  double zoom() const { return m_zoom; }
  void setZoom(double zoom);
  // The page as shown at the current zoom.
  QImage renderPage(int page) const;

  void cmdImprimir_Click();
  void cmdExportar_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QToolButton* addButton(const QString& name, const QString& text, const QString& tip, const QIcon& icon);
  void refresh();

  std::shared_ptr<const ReportDocument> m_doc;
  int m_page = 0;
  double m_zoom = 1.0;
  QScrollArea* m_scroll = nullptr;
  QLabel* m_pageView = nullptr;
  QLabel* m_pageLabel = nullptr;
  QComboBox* m_zoomBox = nullptr;
  QWidget* m_bar = nullptr;
};

}  // namespace reportlib
