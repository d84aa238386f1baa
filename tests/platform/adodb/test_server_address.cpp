/*
 * Checks how ServerAddress splits a server text into host, port and engine in each of three forms:
 * the suite's own text through parse, a launch argument through fromLaunch, and a connection
 * string's server through fromConnectionString. Each data row names the form, the input and the
 * expected parts. forms picks the parser by form and, for the suite form, also checks that text()
 * writes the input back unchanged.
 */
#include <QtTest>

#include "platform/adodb/ServerAddress.h"

using adodb::ServerAddress;
using Engine = ServerAddress::Engine;
// Lets Engine be a column of the data table.
Q_DECLARE_METATYPE(Engine)

class TestServerAddress : public QObject {
  Q_OBJECT
 private slots:
  void forms_data() {
    QTest::addColumn<QString>("form");  // suite, launch or connection
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<Engine>("engine");
    QTest::newRow("suite: host only") << "suite"
                                      << "SRV01"
                                      << "SRV01"
                                      << "" << Engine::SqlServer;
    // The suite form splits at the colon and keeps the port exactly as written, leading blank
    // included.
    QTest::newRow("suite: port as written") << "suite"
                                            << "srv1: 1500"
                                            << "srv1"
                                            << " 1500" << Engine::SqlServer;
    // Only the first colon splits, so all of 1:2 becomes the port.
    QTest::newRow("suite: first colon") << "suite"
                                        << "b/c:1:2"
                                        << "b/c"
                                        << "1:2" << Engine::SqlServer;
    // Blanks around the name are kept in the host, and this text gives the Sqlite engine.
    QTest::newRow("suite: embedded") << "suite"
                                     << " sqlite "
                                     << " sqlite "
                                     << "" << Engine::Sqlite;
    // The leading # stays in the host, and the row expects Oracle.
    QTest::newRow("suite: oracle") << "suite"
                                   << "#ORA1"
                                   << "#ORA1"
                                   << "" << Engine::Oracle;
    // The tcp/ prefix is dropped before the host and port are split.
    QTest::newRow("launch: protocol dropped") << "launch"
                                              << "tcp/SRV01:1433"
                                              << "SRV01"
                                              << "1433" << Engine::SqlServer;
    // The connection form trims surrounding blanks and reads the port after the colon.
    QTest::newRow("connection: colon port") << "connection"
                                            << " srv01:1433 "
                                            << "srv01"
                                            << "1433" << Engine::SqlServer;
    // A comma also separates the port, and the backslash instance stays in the host.
    QTest::newRow("connection: instance, comma port") << "connection"
                                                      << "srv\\INST,1500"
                                                      << "srv\\INST"
                                                      << "1500" << Engine::SqlServer;
    // A tail that is not a number is no port, so the whole text stays the host.
    QTest::newRow("connection: no number, no port") << "connection"
                                                    << "srv:abc"
                                                    << "srv:abc"
                                                    << "" << Engine::SqlServer;
    // The last colon splits here, so an address that holds colons keeps them in the host.
    QTest::newRow("connection: last colon") << "connection"
                                            << "fe80::1:99"
                                            << "fe80::1"
                                            << "99" << Engine::SqlServer;
  }
  void forms() {
    QFETCH(QString, form);
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(Engine, engine);
    const ServerAddress a = form == "suite"    ? ServerAddress::parse(text)
                            : form == "launch" ? ServerAddress::fromLaunch(text)
                                               : ServerAddress::fromConnectionString(text);
    QCOMPARE(a.host, host);
    QCOMPARE(a.port, port);
    // hasPort must agree with whether a port was expected.
    QCOMPARE(a.hasPort, !port.isEmpty());
    QVERIFY(a.engine == engine);
    if (form == "suite") QCOMPARE(a.text(), text);  // read and written back unchanged
  }
};

QTEST_GUILESS_MAIN(TestServerAddress)
#include "test_server_address.moc"
