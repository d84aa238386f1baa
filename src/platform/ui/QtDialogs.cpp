#include "platform/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include "platform/runtime/RegionalSettings.h"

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

}  // namespace

void prepareFileDialog(QFileDialog& dialog) {
  dialog.setProxyModel(new ListInProgramLocale(&dialog));
  // Qt sizes the columns for English sample texts; the translated headers are longer.
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = list->header();
    for (int i = 0; i < header->count(); ++i) header->resizeSection(i, qMax(header->sectionSize(i), header->sectionSizeHint(i)));
  }
  widenButtons(dialog);
}

void widenButtons(QWidget& dialog) {
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty()) continue;
    b->setMinimumWidth(qMax(b->minimumWidth(), b->sizeHint().width()));
    if (b->maximumWidth() < b->sizeHint().width()) b->setMaximumWidth(b->sizeHint().width());
  }
}

}  // namespace ui
