#include "platform/ui/CalendarDialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"

namespace ui {

CalendarDialog::CalendarDialog(const QDate& initial, QWidget* parent) : QDialog(parent), m_calendar(new QCalendarWidget(this)) {
  setWindowTitle(QStringLiteral("Elegir fecha"));
  setModal(true);
  const rt::RegionalSettings& rs = rt::RegionalSettings::current();
  m_calendar->setLocale(QLocale(rs.localeName));
  m_calendar->setFirstDayOfWeek(Qt::Monday);
  m_calendar->setGridVisible(true);
  m_calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter or a double click on a day.
  connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_calendar);
  layout->addWidget(buttons);
  // The dialog takes the size its contents ask for once the skin's fonts and frames apply (at show), so
  // the six weeks of any month and the weekday header are whole.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  m_calendar->setFocus();
}

QDate CalendarDialog::selectedDate() const { return m_calendar->selectedDate(); }

void CalendarDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fitWeeks();
}

// The calendar's own size hint counts neither a skin's frames and padding nor the height its rows need in
// the skin's font: it is grown until the weekday header and all six weeks fit without scrolling.
void CalendarDialog::fitWeeks() {
  auto* view = m_calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  if (!view || !view->model()) return;
  layout()->activate();
  const int needHeight = view->model()->rowCount() * view->verticalHeader()->minimumSectionSize();
  const int needWidth = view->model()->columnCount() * view->horizontalHeader()->minimumSectionSize();
  const int growHeight = needHeight - view->viewport()->height();
  const int growWidth = needWidth - view->viewport()->width();
  if (growHeight <= 0 && growWidth <= 0) return;
  m_calendar->setMinimumSize(m_calendar->width() + qMax(0, growWidth), m_calendar->height() + qMax(0, growHeight));
  layout()->activate();
}

bool chooseDate(QString& dateText, QWidget* parent) {
  const auto current = rt::parseRegionalDate(dateText);
  if (!parent) parent = QApplication::activeWindow();
  const bool hasDate = current && current->date() != rt::zeroDate().date();
  CalendarDialog dialog(hasDate ? current->date() : QDate::currentDate(), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dateText = dialog.selectedDate().toString(rt::RegionalSettings::current().shortDateFormat);
  return true;
}

}  // namespace ui
