// Qt's stock dialogs in Spanish once the catalogue is installed.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/QtTranslations.h"

class TestQtTranslations : public QObject {
  Q_OBJECT
 private slots:
  void stockDialogsSpeakSpanish() {
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    QVERIFY(ui::installQtTranslations());
    QVERIFY(ui::installQtTranslations());  // a second call changes nothing

    // Qt's own file dialog, as the export and attachment dialogs show it.
    QFileDialog dialog(nullptr, QStringLiteral("Exportar"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    QVERIFY2(labels.contains(QStringLiteral("Ver en:")), qPrintable(labels.join(" | ")));
    QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(" | ")));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Guardar"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
  }
};

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
