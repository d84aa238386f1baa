/*
 * Checks CellStore against reference meanings. Date texts must read as parseStoredDate gives them,
 * under UTC and under a zone with summer time. Timestamps must read as the QDateTime their fields
 * build, and texts of every size and odd UTF-16 content must come back whole through copies and
 * moves. Repeated texts down a column must share their bytes, and cached reads must follow set()
 * and clear(). describe turns each value into a comparable text, so two dates must also agree in
 * time spec and validity.
 */
#include <QtTest>
#include <ctime>

#include "platform/adodb/CellStore.h"
#include "platform/adodb/SqliteTypes.h"

using namespace adodb;

namespace {

// What a stored date text has always read as: the date when it parses into a valid local time, else the text.
rt::Value storedDateMeaning(const QByteArray& text) {
  // The reference meaning: the parsed date when it is valid, otherwise the original bytes read as
  // UTF-8.
  const QDateTime dt = parseStoredDate(text.constData(), int(text.size()));
  if (dt.isValid()) return rt::Value(dt);
  return rt::Value(QString::fromUtf8(text));
}

QString describe(const rt::Value& v) {
  // Shows the ISO text with milliseconds, the time spec number and an "invalid" mark, so two dates
  // describe alike only when all three agree.
  if (v.isDate())
    return QStringLiteral("date ") + v.asDate().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
           QString::number(int(v.asDate().timeSpec())) + (v.asDate().isValid() ? "" : " invalid");
  if (v.isText()) return QStringLiteral("text ") + v.asText();
  // Any other type is shown by its type number alone, which still tells a null apart from a
  // default Value when their types differ.
  return QStringLiteral("type ") + QString::number(int(v.type()));
}

// Sets TZ for its lifetime and then restores the earlier value, or its absence. tzset makes the C
// library pick up each change.
struct LocalZone {
  QByteArray before;
  bool had;
  explicit LocalZone(const QByteArray& zone) : before(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    if (had) qputenv("TZ", before);
    else qunsetenv("TZ");
    tzset();
  }
};

}  // namespace

class TestCellStore : public QObject {
  Q_OBJECT
 private slots:
  void storedDatesReadAsTheirText_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    // Madrid supplies the skipped hour and the repeated hour that two of the texts fall in.
    QTest::newRow("zone with summer time") << QByteArray("Europe/Madrid");
  }

  void storedDatesReadAsTheirText() {
    QFETCH(QByteArray, zone);
    const LocalZone local(zone);
    // Well-formed, edge-of-range and malformed texts alike must read exactly as the reference
    // reads them, whatever that turns out to be in the current zone.
    const QByteArray texts[] = {"2024-03-05 10:20:30",
                                "2024-03-05",
                                "2024-03-05 10:20:30.123",
                                "9999-12-31 23:59:59.999",
                                "1900-01-01 00:00:00",
                                "2024-03-31 02:30:00",  // skipped by summer time in Madrid
                                "2024-10-27 02:30:00",  // there twice in Madrid
                                "2024-03-05T10:20:30",
                                "2024-03-05 10:20",
                                "2024-03-05 10:20:30xyz",
                                "2024-03-05 10-20-30",
                                "2024/03/05",
                                "2024-02-30 00:00:00",
                                "2024-03-05 24:00:00",
                                "2024-03-05 10:60:00",
                                "0000-01-01",
                                "2024-3-5",
                                "",
                                "not a date",
                                "2024-03-05 10:20:30.12a"};
    CellStore store;
    // Each text adds one cell, so cell i matches texts[i] in the check below.
    for (const QByteArray& t : texts) store.appendDateText(t.constData(), int(t.size()));
    for (int pass = 0; pass < 2; ++pass)  // the second pass reads what the first one kept
      for (qint64 i = 0; i < store.size(); ++i) QCOMPARE(describe(store.at(i)), describe(storedDateMeaning(texts[i])));
  }

  void timestampsReadAsTheFieldsGiven() {
    struct Case {
      int y, mo, d, h, mi, s, ms;
    };
    // Fields out of range, year 0 and very distant years must give the same date, valid or
    // invalid, as a QDateTime built straight from those fields.
    const Case cases[] = {{2024, 3, 5, 10, 20, 30, 123},   {1, 1, 1, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0},
                          {2024, 13, 40, 25, 61, 61, 999}, {-4000, 1, 1, 0, 0, 0, 0}, {40000, 1, 1, 0, 0, 0, 0},
                          {2024, 1, 1, 100, 0, 0, 5000}};
    CellStore store;
    for (const Case& c : cases) store.appendTimestamp(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    for (qint64 i = 0; i < store.size(); ++i) {
      const Case& c = cases[i];
      QCOMPARE(describe(store.at(i)), describe(rt::Value(QDateTime(QDate(c.y, c.mo, c.d), QTime(c.h, c.mi, c.s, c.ms)))));
    }
  }

  void textsComeBackWhole() {
    // Unpaired surrogates, a leading byte order mark and an embedded NUL must survive in both
    // length and content. The two long texts are far larger than the runs of filler around them.
    const QString texts[] = {QString(),
                             QStringLiteral("a"),
                             QStringLiteral("ñandú € 中"),
                             QStringLiteral("clave 𝄞 sol"),
                             QString(QChar(0xd800)) + QStringLiteral("x"),
                             QStringLiteral("x") + QChar(0xdc00),
                             QString(QChar(0xd83d)),
                             QString(QChar(0xfeff)) + QStringLiteral("abc"),
                             QString::fromUtf16(u"a\0b", 3),
                             QString(300000, QChar(0x00f1)),  // a block of its own
                             QString(2000000, QLatin1Char('z'))};
    CellStore store;
    // short texts between the long ones fill their blocks and cross into new ones
    for (int round = 0; round < 3; ++round)
      for (const QString& t : texts) {
        store.append(rt::Value(t));
        // Each text is followed by 5000 filler cells and one int cell, so every entry takes 5002
        // cells.
        for (int i = 0; i < 5000; ++i) store.appendText("relleno", 7);
        store.appendInt(round);
      }
    auto check = [&](const CellStore& s, qint64 added) {
      qint64 i = 0;
      for (int round = 0; round < 3; ++round)
        for (const QString& t : texts) {
          const rt::Value v = s.at(i);
          QVERIFY(v.isText());
          QVERIFY2(v.asText().size() == t.size(),
                   qPrintable(QString::number(t.size()) + QLatin1Char(' ') + QString::number(t.isEmpty() ? 0 : t.at(0).unicode(), 16)));
          QVERIFY(v.asText() == t);
          // i + 4999 is the last filler cell and i + 5001 is the round number written after it.
          QCOMPARE(s.at(i + 4999), rt::Value(QStringLiteral("relleno")));
          QCOMPARE(s.at(i + 5001), rt::Value(qint64(round)));
          i += 5002;
        }
      // 3 rounds of 11 entries at 5002 cells each make 165066 cells, plus whatever was appended
      // afterwards.
      QCOMPARE(s.size(), i + added);
    };
    check(store, 0);

    // The copy and the original each keep every earlier cell and then take new cells
    // independently.
    CellStore copy(store);
    copy.appendText("más", 4);  // the copy goes on filling its own block
    store.appendText("otro", 4);
    check(copy, 1);
    check(store, 1);
    QCOMPARE(copy.at(copy.size() - 1), rt::Value(QStringLiteral("más")));
    QCOMPARE(store.at(store.size() - 1), rt::Value(QStringLiteral("otro")));

    CellStore moved(std::move(copy));
    // A moved-from store must read as empty and still accept new cells.
    QCOMPARE(copy.size(), qint64(0));
    copy.appendText("nuevo", 5);
    QCOMPARE(copy.at(0), rt::Value(QStringLiteral("nuevo")));
    check(moved, 1);
  }

  // A text that repeats the one above it in its column is kept once; every cell still reads as written,
  // through both ways in (UTF-8 from SQLite, UTF-16 from ODBC), and changing one cell leaves the other alone.
  void repeatsDownAColumnShareTheirBytes() {
    // The rows mix exact repeats, near misses of one letter or one accent, a case difference and
    // empty texts. Only exact repeats of the cell directly above share their bytes.
    const QString rows[][2] = {{"C00001", "Pendiente"}, {"C00001", "Facturado"}, {"C00001", "Facturado"}, {"C00002", "Facturadx"},
                               {"", "Facturadx"},       {"", "ñandú"},           {"c00002", "ñandú"},     {"C00001", "ñandu"}};
    CellStore store;
    // Two columns per row, matching the r * 2 + c indexing below, so the cell above is two cells
    // back.
    store.shareRepeatsDown(2);
    for (const auto& row : rows) {
      const QByteArray utf8 = row[0].toUtf8();
      // The first column enters as UTF-8 and the second as UTF-16, so sharing is checked on both
      // paths.
      store.appendText(utf8.constData(), int(utf8.size()));
      store.appendText(reinterpret_cast<const char16_t*>(row[1].utf16()), row[1].size());
    }
    const qint64 n = qint64(std::size(rows));
    for (qint64 r = 0; r < n; ++r)
      for (int c = 0; c < 2; ++c) {
        QCOMPARE(store.at(r * 2 + c), rt::Value(rows[r][c]));
        // The first row has no cell above it, and empty texts are left out of the pointer
        // comparison.
        if (r == 0 || rows[r][c].isEmpty()) continue;
        // Shared means both cells' UTF-8 buffers start at the same address.
        const bool shared = store.utf8At(r * 2 + c)->data() == store.utf8At((r - 1) * 2 + c)->data();
        QCOMPARE(shared, rows[r][c] == rows[r - 1][c]);
      }
    // Cell 2 (row 1, first column) becomes an int; cell 4, whose bytes it shared, must still read
    // "C00001".
    store.set(2, rt::Value(qint64(5)));
    QCOMPARE(store.at(4), rt::Value(QStringLiteral("C00001")));
    CellStore copy(store);
    // The new cell is index n * 2 = 16, whose row above holds "C00001" in the same column.
    copy.appendText("C00001", 6);  // the copy goes on sharing with its own row above
    QCOMPARE(copy.at(n * 2), rt::Value(QStringLiteral("C00001")));
    // Cell 5 (row 2, second column) must keep its shared text in the copy too.
    QCOMPARE(copy.at(5), rt::Value(QStringLiteral("Facturado")));
  }

  // Reads keep their last results by cell: a cell that changed, or a store filled again, reads anew.
  void readsFollowChanges() {
    CellStore store;
    store.appendText("viejo", 5);
    store.appendDateText("2024-03-05", 10);
    // These first reads fill the read cache, which the set() calls below must replace.
    QCOMPARE(store.at(0), rt::Value(QStringLiteral("viejo")));
    QVERIFY(store.at(1).isDate());
    store.set(0, rt::Value(qint64(5)));
    store.set(1, rt::Value(QStringLiteral("texto")));
    QCOMPARE(store.at(0), rt::Value(qint64(5)));
    QCOMPARE(store.at(1), rt::Value(QStringLiteral("texto")));
    // After clear, cell 0 is new, so neither "viejo" nor 5 may come back from the cache.
    store.clear();
    store.appendText("nuevo", 5);
    QCOMPARE(store.at(0), rt::Value(QStringLiteral("nuevo")));

    // Both the explicit null and the default Value are included; describe tells them apart by
    // type.
    const rt::Value kinds[] = {rt::Value::null(),
                               rt::Value(true),
                               rt::Value(qint64(-7)),
                               rt::Value(2.5),
                               rt::Value(rt::Currency::fromRaw(12345)),
                               rt::Value(QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC)),
                               rt::Value()};
    for (const rt::Value& v : kinds) store.append(v);
    // Offset by 1 because cell 0 holds "nuevo".
    for (int i = 0; i < int(std::size(kinds)); ++i) QCOMPARE(describe(store.at(i + 1)), describe(kinds[i]));
    // Cell 4 holds kinds[3], the 2.5, checked here with plain Value equality as well.
    QCOMPARE(store.at(4), kinds[3]);
  }
};

QTEST_GUILESS_MAIN(TestCellStore)
#include "test_CellStore.moc"
