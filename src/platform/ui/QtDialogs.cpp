#include "platform/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/WindowLayoutStore.h"

namespace ui {
namespace {

constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

class ListInProgramLocale : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == kSizeColumn || index.column() == kDateColumn)) {
      const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
      const QModelIndex source = mapToSource(index);
      if (files && source.isValid()) {
        const QLocale locale(rt::RegionalSettings::current().localeName);
        if (index.column() == kDateColumn) return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        if (!files->isDir(source)) return locale.formattedDataSize(files->size(source));
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Qt sizes the list's columns for English sample texts; the translated headers and the Spanish types and
// dates are longer. Once the dialog shows, and whenever a folder's list is read, the size, type and date
// columns grow to their texts and the dialog to its columns (within the screen); nothing ever shrinks.
class FitColumns : public QObject {
 public:
  FitColumns(QFileDialog& dialog, QTreeView& list) : QObject(&dialog), m_dialog(dialog), m_list(list) {
    dialog.installEventFilter(this);
    if (const auto* proxy = dialog.proxyModel())
      if (const auto* files = qobject_cast<const QFileSystemModel*>(proxy->sourceModel()))
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] { QTimer::singleShot(0, this, [this] { fit(); }); });
    QHeaderView* header = list.header();
    for (int i = 0; i < header->count(); ++i) header->resizeSection(i, qMax(header->sectionSize(i), header->sectionSizeHint(i)));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_dialog && event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { fit(); });
    return false;
  }

 private:
  void fit() {
    if (!m_list.isVisible()) return;
    QHeaderView* header = m_list.header();
    // Widths restored from Qt's saved dialog state (shared by every Qt program of the user) may be any size:
    // the detail columns take what their texts need, and the name column gives back what it took beyond that.
    for (int i = 1; i < header->count(); ++i) header->resizeSection(i, wantedWidth(i));
    shrinkNameColumn();
    const int missing = header->length() - m_list.viewport()->width();
    if (missing <= 0) return;
    const QScreen* screen = m_dialog.screen();
    const int widest = screen ? screen->availableGeometry().width() - 20 : m_dialog.width() + missing;
    m_dialog.resize(qMin(m_dialog.width() + missing + 2, widest), m_dialog.height());
    keepOnScreen(&m_dialog);
    QTimer::singleShot(0, this, [this] { shrinkNameColumn(); });
  }

  int wantedWidth(int column) const {
    return qMax(m_list.header()->sectionSizeHint(column), static_cast<const QAbstractItemView&>(m_list).sizeHintForColumn(column));
  }

  void shrinkNameColumn() {
    QHeaderView* header = m_list.header();
    const int excess = header->length() - m_list.viewport()->width();
    if (excess <= 0 || header->count() == 0) return;
    header->resizeSection(0, qMax(header->sectionSizeHint(0), header->sectionSize(0) - excess));
  }

  QFileDialog& m_dialog;
  QTreeView& m_list;
};

}  // namespace

void prepareFileDialog(QFileDialog& dialog) {
  dialog.setProxyModel(new ListInProgramLocale(&dialog));
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) new FitColumns(dialog, *list);
  widenButtons(dialog);
}

QString startFolder(const QString& purpose) {
  const QString kept = layoutStore().folder(purpose);
  if (!kept.isEmpty()) return kept;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return documents;
  return QDir::homePath();
}

void widenButtons(QWidget& dialog) {
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty()) continue;
    b->setMinimumWidth(qMax(b->minimumWidth(), b->sizeHint().width()));
    if (b->maximumWidth() < b->sizeHint().width()) b->setMaximumWidth(b->sizeHint().width());
  }
}

}  // namespace ui
