#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QtTest>

#include "ModalDriver.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/CalendarDialog.h"

using namespace rt;

class TestCalendar : public QObject {
  Q_OBJECT
 private slots:
  void enterTakesTheDateInRegionalForm_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QDate>("opensOn");
    QTest::addColumn<QString>("after");
    QTest::newRow("ar") << "ar" << "05/03/2024" << QDate(2024, 3, 5) << "20/03/2024";
    QTest::newRow("pt") << "pt" << "03/05/2024" << QDate(2024, 3, 5) << "03/20/2024";
  }
  void enterTakesTheDateInRegionalForm() {
    QFETCH(QString, region);
    QFETCH(QString, before);
    QFETCH(QDate, opensOn);
    QFETCH(QString, after);
    ScopedRegionalSettings rs(region == "pt" ? RegionalSettings::pointDecimal() : RegionalSettings::argentina());
    QDate shown;
    whenModalShown([&](QWidget* w) {
      auto* dialog = qobject_cast<ui::CalendarDialog*>(w);
      QVERIFY(dialog);
      shown = dialog->calendar()->selectedDate();
      dialog->calendar()->setSelectedDate(QDate(2024, 3, 20));
      QTest::keyClick(dialog->calendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    });
    QString text = before;
    QVERIFY(ui::chooseDate(text));
    QCOMPARE(shown, opensOn);
    QCOMPARE(text, after);
  }

  void escapeKeepsTheOldText() {
    whenModalShown([](QWidget* w) {
      auto* dialog = qobject_cast<ui::CalendarDialog*>(w);
      dialog->calendar()->setSelectedDate(QDate(2020, 1, 1));
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QString text = "05/03/2024";
    QVERIFY(!ui::chooseDate(text));
    QCOMPARE(text, QString("05/03/2024"));
  }

  void noDateOpensOnToday() {
    QDate shown;
    whenModalShown([&](QWidget* w) {
      auto* dialog = qobject_cast<ui::CalendarDialog*>(w);
      shown = dialog->calendar()->selectedDate();
      dialog->reject();
    });
    QString text = "sin fecha";
    QVERIFY(!ui::chooseDate(text));
    QCOMPARE(shown, QDate::currentDate());
    QCOMPARE(text, QString("sin fecha"));
  }
};

QTEST_MAIN(TestCalendar)
#include "test_calendar.moc"
