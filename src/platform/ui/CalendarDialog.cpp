#include "platform/ui/CalendarDialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RegionalSettings.h"

namespace ui {

CalendarDialog::CalendarDialog(const QDate& initial, QWidget* parent)
    : QDialog(parent), m_calendar(new QCalendarWidget(this)) {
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
  setFixedSize(sizeHint());
  m_calendar->setFocus();
}

QDate CalendarDialog::selectedDate() const { return m_calendar->selectedDate(); }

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
