/*
 * These tests drive the date dialog through ui::chooseDate, which blocks in a modal
 * CalendarDialog. So each test registers a whenModalShown callback first, and that callback
 * inspects and answers the dialog once it is shown. A ScopedRegionalSettings object fixes for the
 * whole test how the text is read and written. chooseDate returns true when the user accepts,
 * rewriting the text in place. It returns false when the dialog is rejected or escaped, leaving
 * the text as it was. The skin test adds a stylesheet and collects every part that gets cut off.
 */
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTableView>
#include <QtTest>

#include "platform/runtime/RegionalSettings.h"
#include "platform/ui/CalendarDialog.h"
#include "platform/ui/support/ModalDriver.h"

using namespace rt;

class TestCalendar : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives the text passed in, the date the calendar must open on, and the text after
  // picking 20 March 2024. For example, "ar" reads 05/03/2024 as 5 March and writes 20/03/2024,
  // while "pt" reads 03/05/2024 as the same day and writes 03/20/2024.
  void enterTakesTheDateInRegionalForm_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QDate>("opensOn");
    QTest::addColumn<QString>("after");
    QTest::newRow("ar") << "ar"
                        << "05/03/2024" << QDate(2024, 3, 5) << "20/03/2024";
    QTest::newRow("pt") << "pt"
                        << "03/05/2024" << QDate(2024, 3, 5) << "03/20/2024";
  }
  void enterTakesTheDateInRegionalForm() {
    QFETCH(QString, region);
    QFETCH(QString, before);
    QFETCH(QDate, opensOn);
    QFETCH(QString, after);
    // The settings last until the test returns, so chooseDate parses and formats under the row's
    // region. Any region name other than "pt" gets the argentina settings.
    ScopedRegionalSettings rs(region == "pt" ? RegionalSettings::pointDecimal() : RegionalSettings::argentina());
    QDate shown;
    // The callback records the date the dialog opened on, selects another date, then presses
    // Return on the calendar's item view to accept it.
    whenModalShown([&](QWidget* w) {
      auto* dialog = qobject_cast<ui::CalendarDialog*>(w);
      QVERIFY(dialog);
      shown = dialog->calendar()->selectedDate();
      dialog->calendar()->setSelectedDate(QDate(2024, 3, 20));
      QTest::keyClick(dialog->calendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    });
    QString text = before;
    // A true result means the dialog was accepted and the text was rewritten in place.
    QVERIFY(ui::chooseDate(text));
    QCOMPARE(shown, opensOn);
    QCOMPARE(text, after);
  }

  // Escape rejects the dialog even after another date was selected. chooseDate then returns false
  // and the text keeps its old value.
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

  // Under a skin's larger fonts, a month that spans six weeks shows every week and the weekday header
  // whole, also after the arrow keys walk to its last week.
  void sixWeeksAreWholeUnderASkin_data() {
    QTest::addColumn<QDate>("month");
    QTest::newRow("January 2023") << QDate(2023, 1, 1);
    QTest::newRow("July 2023") << QDate(2023, 7, 1);
  }
  // The stylesheet enlarges every font and gives the calendar table a border and padding. check
  // lists the calendar if it leaves the dialog's rect, and every model cell whose visual rect is
  // not wholly inside the viewport.
  void sixWeeksAreWholeUnderASkin() {
    QFETCH(QDate, month);
    ScopedRegionalSettings rs(RegionalSettings::argentina());
    qApp->setStyleSheet(QStringLiteral("QWidget { font-size: 13pt; } QTableView { border: 3px solid #9ab8df; padding: 2px; }"));
    QStringList cut;
    whenModalShown([&](QWidget* w) {
      auto* dialog = qobject_cast<ui::CalendarDialog*>(w);
      auto* view = dialog->calendar()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
      auto check = [&](const char* when) {
        if (!dialog->rect().contains(dialog->calendar()->geometry())) cut << QStringLiteral("%1: calendar").arg(when);
        for (int row = 0; row < view->model()->rowCount(); ++row)
          for (int col = 0; col < view->model()->columnCount(); ++col)
            if (!view->viewport()->rect().contains(view->visualRect(view->model()->index(row, col))))
              cut << QStringLiteral("%1: row %2 col %3").arg(when).arg(row).arg(col);
      };
      check("open");
      // Five Down presses move the selection five weeks on, to the last week of a six-week month.
      for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Down);
      check("after Down");
      // Rejecting closes the dialog so chooseDate returns; its result is not needed here.
      dialog->reject();
    });
    QString text = month.toString(QStringLiteral("dd/MM/yyyy"));
    ui::chooseDate(text);
    // The stylesheet is cleared before the check, because a failing QVERIFY2 returns at once and
    // would otherwise leave the skin on for the tests that follow.
    qApp->setStyleSheet(QString());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
  }

  // Text that is not a date opens the calendar on today. Rejected, the dialog leaves that text
  // unchanged.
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
