#pragma once
#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace ui {

// A small modal calendar: Enter or a double click takes the date, Esc leaves without one.
class CalendarDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CalendarDialog(const QDate& initial, QWidget* parent = nullptr);
  QDate selectedDate() const;
  QCalendarWidget* calendar() const { return m_calendar; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fitWeeks();
  QCalendarWidget* m_calendar;
};

// Shows the calendar on the date of `dateText` (regional short date; today when it is no date) and writes
// the chosen date back in the regional short date form. Esc leaves `dateText` as it was. True when chosen.
bool chooseDate(QString& dateText, QWidget* parent = nullptr);

}  // namespace ui
