// Qt's stock dialogs in Spanish once the catalogue is installed.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/QtTranslations.h"

class TestQtTranslations : public QObject {
  Q_OBJECT
 private slots:
  void stockDialogsSpeakSpanish() {
    // Checked before installing, so the Spanish texts later come from installQtTranslations and
    // not from something installed earlier.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QVERIFY(ui::installQtTranslations());
    // Installing again must still report success.
    QVERIFY(ui::installQtTranslations());  // a second call changes nothing

    // Qt's own file dialog, as the export and attachment dialogs show it.
    QFileDialog dialog(nullptr, QStringLiteral("Exportar"));
    // Qt's own widget dialog is needed, since only it has QLabel children whose texts can be read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    QVERIFY2(labels.contains(QStringLiteral("Ver en:")), qPrintable(labels.join(" | ")));
    QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(" | ")));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // The '&' mnemonic markers are removed before comparing with the plain Spanish words.
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Guardar"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
  }

  // The file list of Qt's dialog as the program writes: types in Spanish, dates and sizes in the program's
  // locale whatever the system's, and every column header whole.
  void fileListInTheProgramsLocale() {
    // Argentine settings apply for this test only. useProgramLocale puts them in place so the
    // dialog formats dates and sizes with them rather than with the system's locale.
    rt::ScopedRegionalSettings regional(rt::RegionalSettings::argentina());
    QVERIFY(ui::installQtTranslations());
    ui::useProgramLocale();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Enviados")));
    QFile file(dir.filePath(QStringLiteral("notas.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2048 bytes must show as "2,00 KiB": 2048 / 1024 = 2, with two decimals and a decimal comma.
    file.write(QByteArray(2048, 'x'));
    QVERIFY(file.flush());
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7));
    // A fixed modification time lets the date column be compared with one known value.
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Exportar"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    ui::prepareFileDialog(dialog);
    dialog.setDirectory(dir.path());
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(list);
    const QAbstractItemModel* model = list->model();
    // The file system model fills its rows asynchronously, hence QTRY waits for both the folder
    // and the file.
    QTRY_COMPARE(model->rowCount(list->rootIndex()), 2);
    QMap<QString, QStringList> rows;
    for (int r = 0; r < 2; ++r) {
      QStringList cells;
      for (int c = 0; c < 4; ++c) cells << model->index(r, c, list->rootIndex()).data().toString();
      // Rows are keyed by their name cell, so nothing depends on the order the model sorts them
      // in.
      rows.insert(cells.first(), cells);
    }
    // The folder's type text can arrive after its row, so this check is retried too.
    QTRY_COMPARE(rows.value(QStringLiteral("Enviados")).value(2), QStringLiteral("Carpeta"));
    const QStringList notas = rows.value(QStringLiteral("notas.txt"));
    const QLocale argentina(QStringLiteral("es_AR"));
    QCOMPARE(notas.value(3), argentina.toString(when, QLocale::ShortFormat));
    // The expected date must differ from the C locale's form, so the comparison above cannot pass
    // whichever locale the list used.
    QVERIFY(notas.value(3) != QLocale::c().toString(when, QLocale::ShortFormat));
    QCOMPARE(notas.value(1), QStringLiteral("2,00 KiB"));
    QCOMPARE(notas.value(2), QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment());
    QVERIFY2(notas.value(2) != QStringLiteral("plain text document"), qPrintable(notas.value(2)));
    const QHeaderView* header = list->header();
    // Before the dialog is shown, every header section must already be at least as wide as its
    // size hint.
    for (int c = 0; c < header->count(); ++c)
      QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(model->headerData(c, Qt::Horizontal).toString()));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Última modificación"));
    // Shown, every column is wide enough for its texts and the dialog for every column.
    dialog.show();
    // Once shown, columns 1 to 3 (size, type and date) must each be wider than their text in the
    // list's font.
    for (int c = 1; c < 4; ++c)
      QTRY_VERIFY2(header->sectionSize(c) > list->fontMetrics().horizontalAdvance(notas.value(c)), qPrintable(notas.value(c)));
    // The columns together must fit inside the viewport, so the list never needs scrolling
    // sideways.
    QTRY_VERIFY2(header->length() <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(list->viewport()->width())));
  }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
