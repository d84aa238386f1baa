#include <QtTest>

#include "platform/reportlib/CellFormatter.h"
#include "platform/reportlib/ReportDefinition.h"

// Dates in report cells are written without Qt's formatter where the pattern is plain: they must read
// exactly as Qt writes them, and every other pattern or year must still go to Qt.
class TestCellFormatter : public QObject {
  Q_OBJECT
 private slots:
  void datesReadAsQtWritesThem_data() {
    QTest::addColumn<QDateTime>("fecha");
    QTest::addColumn<QString>("patron");
    const QDateTime fechas[] = {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                                QDateTime(QDate(1000, 1, 1), QTime(0, 0)),    QDateTime(QDate(9999, 12, 31), QTime(12, 0)),
                                QDateTime(QDate(999, 7, 4), QTime(1, 2, 3)),  QDateTime(QDate(12345, 1, 2), QTime(3, 4, 5))};
    const char* patrones[] = {"dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "dd.MM.yyyy HH:mm", "d/M/yy",  "dd 'de' MMMM yyyy",
                              "hh:mm AP",   "ddd dd/MM",           "yyyyMMdd",         "HH'h'mm", "MM/yyyy - dd"};
    for (const QDateTime& f : fechas)
      for (const char* p : patrones)
        QTest::newRow(qPrintable(f.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(p))) << f << QString::fromLatin1(p);
  }

  void datesReadAsQtWritesThem() {
    QFETCH(QDateTime, fecha);
    QFETCH(QString, patron);
    QCOMPARE(reportlib::formatCell(rt::Value(fecha), reportlib::FieldType::DateTime, patron), fecha.toString(patron));
  }
};

QTEST_GUILESS_MAIN(TestCellFormatter)
#include "test_cell_formatter.moc"
