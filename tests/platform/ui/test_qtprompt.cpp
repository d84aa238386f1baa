/*
 * These tests cover the prompt that installQtPrompt puts behind MsgBox, InputBox and prompt().
 * MsgBox takes VB-style style flags and shows a QMessageBox with Spanish buttons. It returns the
 * VB code of the pressed button and takes its icon and default button from the flags. Each test
 * arms whenModalShown before the blocking call, and the callback reads the shown dialog and
 * answers it. The prompt is set back to null once all tests are done.
 */
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/QtPrompt.h"
#include "platform/ui/support/ModalDriver.h"

using namespace rt;

namespace {
// Returns the first push button whose text equals text exactly, or null when there is none.
QPushButton* buttonTexted(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}
// The texts are sorted so comparisons do not depend on the order the box lays its buttons out in.
// The expected lists below are sorted the same way.
QStringList buttonTexts(QMessageBox* box) {
  QStringList texts;
  for (QAbstractButton* b : box->buttons()) texts << b->text();
  texts.sort();
  return texts;
}
}  // namespace

class TestQtPrompt : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { ui::installQtPrompt(); }
  void cleanupTestCase() { setPrompt(nullptr); }

  // style is a button set plus optional icon flags. The icon flags do not change the buttons:
  // vbAbortRetryIgnore + vbCritical still shows the same three.
  void pressedButtonGivesItsCode_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("buttons");
    const QStringList ari{"Anular", "Omitir", "Reintentar"};
    QTest::newRow("ok") << int(vbOKOnly) << "Aceptar" << int(vbOK) << QStringList{"Aceptar"};
    QTest::newRow("ok/cancel cancel") << int(vbOKCancel) << "Cancelar" << int(vbCancel) << QStringList{"Aceptar", "Cancelar"};
    QTest::newRow("abort") << int(vbAbortRetryIgnore) << "Anular" << int(vbAbort) << ari;
    QTest::newRow("retry") << int(vbAbortRetryIgnore + vbCritical) << "Reintentar" << int(vbRetry) << ari;
    QTest::newRow("ignore") << int(vbAbortRetryIgnore) << "Omitir" << int(vbIgnore) << ari;
    QTest::newRow("yes") << int(vbYesNoCancel) << "Sí" << int(vbYes) << QStringList{"Cancelar", "No", "Sí"};
    QTest::newRow("no") << int(vbYesNo + vbQuestion) << "No" << int(vbNo) << QStringList{"No", "Sí"};
    QTest::newRow("retry/cancel") << int(vbRetryCancel) << "Reintentar" << int(vbRetry) << QStringList{"Cancelar", "Reintentar"};
  }
  void pressedButtonGivesItsCode() {
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(int, expected);
    QFETCH(QStringList, buttons);
    QStringList shownButtons;
    QString shownText, shownTitle;
    whenModalShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      shownButtons = buttonTexts(box);
      shownText = box->text();
      shownTitle = box->windowTitle();
      QPushButton* b = buttonTexted(box, press);
      QVERIFY(b);
      b->click();
    });
    // The message's "\r\n" must reach the box as "\n", and the title must be passed through as
    // given.
    QCOMPARE(MsgBox("Linea 1\r\nLinea 2", style, "Aviso al operador"), expected);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(shownText, QString("Linea 1\nLinea 2"));
    QCOMPARE(shownTitle, QString("Aviso al operador"));
  }

  // vbDefaultButtonN makes the Nth button the default. Asking for a third button when there are
  // only two falls back to the first, which is OK here.
  void defaultButtonAndIcon_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("enterGives");
    QTest::addColumn<int>("icon");
    QTest::newRow("first") << int(vbYesNo + vbQuestion) << int(vbYes) << int(QMessageBox::Question);
    QTest::newRow("second") << int(vbYesNo + vbDefaultButton2 + vbExclamation) << int(vbNo) << int(QMessageBox::Warning);
    QTest::newRow("third") << int(vbAbortRetryIgnore + vbDefaultButton3 + vbCritical) << int(vbIgnore) << int(QMessageBox::Critical);
    QTest::newRow("third of two falls back") << int(vbOKCancel + vbDefaultButton3 + vbInformation) << int(vbOK)
                                             << int(QMessageBox::Information);
  }
  void defaultButtonAndIcon() {
    QFETCH(int, style);
    QFETCH(int, enterGives);
    QFETCH(int, icon);
    int shownIcon = -1;
    whenModalShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      shownIcon = box->icon();
      // Clicking the default button gives what Enter would.
      box->defaultButton()->click();
    });
    QCOMPARE(MsgBox("?", style, "t"), enterGives);
    QCOMPARE(shownIcon, icon);
  }

  // Escape answers Cancel when the box has that button, and OK on a box with only OK.
  void escapeGivesCancel() {
    whenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QCOMPARE(MsgBox("?", vbYesNoCancel, "t"), int(vbCancel));
    whenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QCOMPARE(MsgBox("?", vbOKOnly, "t"), int(vbOK));
  }

  void boxesWithoutCancelMustBeAnswered_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("expected");
    QTest::newRow("abort/retry/ignore") << int(vbAbortRetryIgnore) << "Reintentar" << int(vbRetry);
    QTest::newRow("yes/no") << int(vbYesNo) << "Sí" << int(vbYes);
  }
  // Escape and close() are both refused while the box has no Cancel, so it stays visible and must
  // be answered with a button. stillOpen is read right after close() to prove it.
  void boxesWithoutCancelMustBeAnswered() {
    QFETCH(int, style);
    QFETCH(QString, then);
    QFETCH(int, expected);
    bool stillOpen = false;
    whenModalShown([&](QWidget* w) {
      QTest::keyClick(w, Qt::Key_Escape);
      w->close();
      stillOpen = w->isVisible();
      buttonTexted(w, then)->click();
    });
    QCOMPARE(MsgBox("?", style, "t"), expected);
    QVERIFY(stillOpen);
  }

  void emptyTitleIsApplicationName() {
    // With no title given, MsgBox must use this application name.
    QCoreApplication::setApplicationName("Zentora");
    QString title;
    whenModalShown([&](QWidget* w) {
      title = w->windowTitle();
      qobject_cast<QMessageBox*>(w)->defaultButton()->click();
    });
    MsgBox("x");
    QCOMPARE(title, QString("Zentora"));
  }

  // inputBox shows the default "1", returns the edited text on Aceptar and an empty optional on
  // Cancelar. The InputBox wrapper turns a cancel into an empty string.
  void inputBoxReturnsTextOrNothing() {
    whenModalShown([](QWidget* w) {
      auto* dialog = qobject_cast<QInputDialog*>(w);
      QVERIFY(dialog);
      QCOMPARE(dialog->textValue(), QString("1"));
      dialog->setTextValue("2,5");
      buttonTexted(dialog, "Aceptar")->click();
    });
    QCOMPARE(prompt().inputBox("Cantidad", "t", "1"), std::optional<QString>("2,5"));
    whenModalShown([](QWidget* w) { buttonTexted(w, "Cancelar")->click(); });
    QCOMPARE(prompt().inputBox("Cantidad", "t", "1"), std::optional<QString>());
    whenModalShown([](QWidget* w) { buttonTexted(w, "Cancelar")->click(); });
    QCOMPARE(InputBox("Cantidad", "t", "1"), QString());
  }
};

QTEST_MAIN(TestQtPrompt)
#include "test_qtprompt.moc"
