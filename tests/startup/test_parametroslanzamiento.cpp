/*
 * Table tests for the launch string and the server address. LeeParametroLanzamiento reads one
 * "@Key=value" item, ParametrosLanzamiento::lee fills every field from a whole string, arma writes
 * the fields back, and ExtraeServidor with ServidorDeLanzamiento splits an address into server and
 * port. The rows of leeUnaClave_data fix the reader's rules. The key is matched ignoring case and
 * blanks around "=", and every "=" is dropped from the value. The value ends at ";" or at the end
 * of the string, and the first appearance wins. A key counts only at the start, after ";" or after
 * a blank that is not inside a value.
 */
#include <QtTest>

#include "startup/ExtraeServidor.h"
#include "startup/ParametrosLanzamiento.h"
#include "startup/support/ParametrosLegibles.h"

class TestParametrosLanzamiento : public QObject {
  Q_OBJECT

 private slots:
  void leeUnaClave_data() {
    QTest::addColumn<QString>("p");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("simple") << "@Server=SRV01;"
                            << "@Server"
                            << "SRV01";
    // The key is found whatever its case, and neither the blank after "=" nor the leading "; "
    // becomes part of the value.
    QTest::newRow("blancos y minusculas") << "; @dbname= DB1;"
                                          << "@DbName"
                                          << "DB1";
    QTest::newRow("blanco antes del igual") << "@UsuarioLogeado = ANA;"
                                            << "@UsuarioLogeado"
                                            << "ANA";
    // "a=b==c" reads as "abc": no "=" survives in the value.
    QTest::newRow("todos los iguales se quitan") << "@Password=a=b==c;"
                                                 << "@Password"
                                                 << "abc";
    QTest::newRow("sin punto y coma final") << "@Server=SRV01;@DbName=EMPRESA1"
                                            << "@DbName"
                                            << "EMPRESA1";
    QTest::newRow("primera clave, otro item detras") << "@Server=SRV01;@DbName=EMPRESA1"
                                                     << "@Server"
                                                     << "SRV01";
    // An empty value reads as "", the same as an absent key, and the following "@Caja=3" is not
    // taken in its place.
    QTest::newRow("valor vacio") << "@ParametroAdicional=;@Caja=3;"
                                 << "@ParametroAdicional"
                                 << "";
    QTest::newRow("clave ausente") << "@Server=X;"
                                   << "@Menu"
                                   << "";
    QTest::newRow("primera aparicion") << "@Caja=2;@Caja=5;"
                                       << "@Caja"
                                       << "2";
    // A key must be followed by "=": "@Usuario" does not match the start of "@UsuarioLogeado",
    // whichever of the two comes first.
    QTest::newRow("usuario antes que logeado") << "@Usuario=ana;@UsuarioLogeado=pepe;"
                                               << "@Usuario"
                                               << "ana";
    QTest::newRow("logeado antes que usuario") << "@UsuarioLogeado=pepe;@Usuario=ana;"
                                               << "@Usuario"
                                               << "ana";
    QTest::newRow("logeado solo") << "@UsuarioLogeado=pepe;"
                                  << "@Usuario"
                                  << "";
    // "@Caja=9" follows a blank but sits inside the Password value, so the first key found is the
    // "@Caja=2" after the ";".
    QTest::newRow("clave dentro de un valor") << "@Password=x @Caja=9;@Caja=2;"
                                              << "@Caja"
                                              << "2";
    // Stray text such as "dorv@ " between items, which arma itself writes, does not hide the item
    // after it.
    QTest::newRow("texto entre items") << "dorv@ ; @Caja=4;"
                                       << "@Caja"
                                       << "4";
    QTest::newRow("clave tras un blanco") << "/x @Server=SRV01;@DbName=E1;"
                                          << "@Server"
                                          << "SRV01";
    QTest::newRow("clave tras blancos y texto") << "-a -b  @DbName=E1;"
                                                << "@DbName"
                                                << "E1";
    // A key glued to other text, as in "x@Caja", is not a key.
    QTest::newRow("clave pegada a otro texto") << "x@Caja=9;@Caja=2;"
                                               << "@Caja"
                                               << "2";
    QTest::newRow("tras un blanco dentro de un valor") << "@ParametroAdicional=a @Server=MAL;@Server=BIEN;"
                                                       << "@Server"
                                                       << "BIEN";
    // "@Server" glued to the end of another key is not found, so the result is empty.
    QTest::newRow("otra clave pegada") << "@Usuario@Server=MAL;"
                                       << "@Server"
                                       << "";
  }
  void leeUnaClave() {
    QFETCH(QString, p);
    QFETCH(QString, clave);
    QFETCH(QString, esperado);
    QCOMPARE(LeeParametroLanzamiento(p, clave), esperado);
  }

  void cajaPorDefecto() {
    // Without "@Caja" the caja field defaults to "1".
    QCOMPARE(ParametrosLanzamiento::lee(QStringLiteral("@Server=SRV01;")).caja, QStringLiteral("1"));
    QCOMPARE(ParametrosLanzamiento::lee(QStringLiteral("@Caja=2;")).caja, QStringLiteral("2"));
  }

  void leeLaCadenaCompleta() {
    // The string mixes upper-case "@SERVER", blanks after "=", an "=" inside the password
    // ("se=creta" reads as "secreta") and the stray "dorv@ ;" item.
    const auto p =
        ParametrosLanzamiento::lee(QStringLiteral("@SERVER=tcp/SRV01:1433; @dbname= EMPRESA1; @usuario= ana; @Password= se=creta; "
                                                  "@ParametroAdicional=CLI; @Menu=07; dorv@ ; @UsuarioLogeado = ANA; @Caja=2;"));
    ParametrosLanzamiento esperados;
    esperados.conexion = {.server = "tcp/SRV01:1433", .database = "EMPRESA1", .user = "ana", .password = "secreta"};
    esperados.parametroAdicional = QStringLiteral("CLI");
    esperados.menu = QStringLiteral("07");
    esperados.usuarioLogeado = QStringLiteral("ANA");
    esperados.caja = QStringLiteral("2");
    QCOMPARE(p, esperados);
  }

  // The string written for a sibling reads back the same values; "@Menu" is not passed on.
  void idaYVuelta() {
    ParametrosLanzamiento p;
    p.conexion.server = QStringLiteral("SRV01#");
    p.conexion.database = QStringLiteral("EMPRESA1");
    p.conexion.user = QStringLiteral("ana");
    p.conexion.password = QStringLiteral("clave;@Caja=9");
    p.parametroAdicional = QStringLiteral("1");
    p.menu = QStringLiteral("07");
    p.usuarioLogeado = QStringLiteral("ANA");
    p.caja = QStringLiteral("3");
    // The check below stops at "@Password=", so how the value is written is left to the read-back
    // comparison.
    const QString cadena = p.arma();
    QVERIFY(cadena.startsWith(QStringLiteral(" ; @server=SRV01#; @dbname=EMPRESA1; @usuario=ana; @Password=")));
    QVERIFY(cadena.contains(QStringLiteral("; dorv@ ; @UsuarioLogeado = ANA; @Caja=3;")));
    ParametrosLanzamiento esperados = p;
    esperados.conexion.password = QStringLiteral("clave@Caja9");  // a ";" cannot end the item and add a key
    esperados.menu.clear();
    QCOMPARE(ParametrosLanzamiento::lee(cadena), esperados);
  }

  void extraeServidor_data() {
    QTest::addColumn<QString>("direccion");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("puerto");
    QTest::newRow("solo") << "SRV01"
                          << "SRV01"
                          << "";
    // Everything up to the first "/" is dropped and the port is what follows ":": "tcp/SRV01:1433"
    // gives "SRV01" and "1433".
    QTest::newRow("protocolo y puerto") << "tcp/SRV01:1433"
                                        << "SRV01"
                                        << "1433";
    QTest::newRow("puerto") << "SRV01:1500"
                            << "SRV01"
                            << "1500";
    // A backslash instance name and a leading "#" are kept as part of the server.
    QTest::newRow("instancia") << "SRV01\\KESMIRA"
                               << "SRV01\\KESMIRA"
                               << "";
    QTest::newRow("oracle") << "#ORA1"
                            << "#ORA1"
                            << "";
    QTest::newRow("vacio") << ""
                           << ""
                           << "";
    // Only the first "/" and the first ":" split: "a/b/c:1:2" gives server "b/c" and port "1:2".
    QTest::newRow("primera barra") << "a/b/c:1:2"
                                   << "b/c"
                                   << "1:2";
    // Blanks around the port are trimmed.
    QTest::newRow("puerto entre blancos") << "SRV01: 1500 "
                                          << "SRV01"
                                          << "1500";
    // An empty port after ":" counts as no port, so the launch address is "SRV01" with no trailing
    // ":".
    QTest::newRow("puerto vacio") << "tcp/SRV01:"
                                  << "SRV01"
                                  << "";
  }
  // The server, and the address the connection takes: the port kept with the server for ODBC.
  void extraeServidor() {
    QFETCH(QString, direccion);
    QFETCH(QString, servidor);
    QFETCH(QString, puerto);
    QCOMPARE(ExtraeServidor(direccion), servidor);
    // The launch address keeps the port: "SRV01:1500" stays "SRV01:1500", and "tcp/SRV01:1433"
    // becomes "SRV01:1433".
    QCOMPARE(ServidorDeLanzamiento(direccion), puerto.isEmpty() ? servidor : servidor + QLatin1Char(':') + puerto);
  }
};

QTEST_GUILESS_MAIN(TestParametrosLanzamiento)
#include "test_parametroslanzamiento.moc"
