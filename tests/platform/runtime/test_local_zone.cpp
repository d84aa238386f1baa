#include <QProcess>
#include <QtTest>
#include <ctime>

#include "platform/runtime/Value.h"

namespace {

// The offset from UTC at local noon of `day` as the C library's `date` gives it with TZ unset: the zone a
// program started without TZ is meant to use.
int systemOffset(const QString& day) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("TZ"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("date"), {QStringLiteral("-d"), day + QStringLiteral(" 12:00"), QStringLiteral("+%z")});
  if (!p.waitForFinished()) return -1;
  const QByteArray z = p.readAllStandardOutput().trimmed();  // +hhmm
  const int minutes = z.mid(1, 2).toInt() * 60 + z.mid(3, 2).toInt();
  return (z.startsWith('-') ? -minutes : minutes) * 60;
}

int offsetAtNoon(const QDate& day) { return rt::localDateTime(day, QTime(12, 0)).offsetFromUtc(); }

}  // namespace

class TestLocalZone : public QObject {
  Q_OBJECT
 private slots:
  void datesUseTheSystemZone() {
    if (qEnvironmentVariableIsSet("TZ") && qgetenv("TZ") != ":/etc/localtime") QSKIP("started with a zone of its own in TZ");
    for (const QDate day : {QDate(2024, 1, 15), QDate(2024, 7, 15)}) QCOMPARE(offsetAtNoon(day), systemOffset(day.toString(Qt::ISODate)));
  }

  // Read once, yet a zone chosen on purpose while the program runs is followed, and the first one comes back.
  void aZoneSetOnPurposeIsFollowed() {
    if (!QFile::exists("/usr/share/zoneinfo/Europe/Madrid")) QSKIP("no time zone data");
    const QByteArray saved = qgetenv("TZ");
    const int before = offsetAtNoon(QDate(2024, 1, 15));
    qputenv("TZ", "America/Argentina/Buenos_Aires");
    tzset();
    const int buenosAires = offsetAtNoon(QDate(2024, 1, 15));
    qputenv("TZ", "Europe/Madrid");
    tzset();
    const int winter = offsetAtNoon(QDate(2024, 1, 15)), summer = offsetAtNoon(QDate(2024, 7, 15));
    if (saved.isNull()) qunsetenv("TZ");
    else qputenv("TZ", saved);
    tzset();
    QCOMPARE(buenosAires, -3 * 3600);
    QCOMPARE(winter, 3600);
    QCOMPARE(summer, 2 * 3600);
    QCOMPARE(offsetAtNoon(QDate(2024, 1, 15)), before);
  }
};

QTEST_GUILESS_MAIN(TestLocalZone)
#include "test_local_zone.moc"
