/*
 * Tests how the start-up picks a skin and puts it on screen. SkinDeValor and SkinDeNumero turn a
 * stored choice into a sheet path and an optional ini file, and ui::SkinFramework loads that
 * sheet. AplicaSkin reads the choice from velqon.ini under the section for the current user and
 * database, and sets the sheet on the whole application. Each test gets a fresh program folder
 * from BaseArranque, and preparaCarpeta must run before AplicaSkin so that the sheets and the ini
 * are in place. Some tests set process-wide globals (gDB().gDBName, gPrograma().gEstiloBarras),
 * and later tests see those values.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/suite/Equipo.h"
#include "platform/ui/skins/SkinFramework.h"
#include "startup/AplicaSkin.h"
#include "startup/ConfiguraFormulario.h"
#include "startup/EstilosSkin.h"
#include "startup/support/BaseArranque.h"
#include "support/TestSupport.h"

// With Q_OBJECT, its meta-object carries the class name FRMMDI. configuraFormulario uses it as the
// frame window: that window gets an icon, but its Pardix1 bar gets no StyleBar.
class FRMMDI : public QWidget {
  Q_OBJECT
};

class TestAplicaSkin : public QObject {
  Q_OBJECT

  // The program folder gets the shipped skins and a velqon.ini choosing `estilo` for this user and database.
  static void preparaCarpeta(const BaseArranque& base, const QString& estilo) {
    const QString origen = testsupport::sourceDir() + QStringLiteral("/Styles");
    // QFile::copy does not create folders and does not overwrite an existing file, so
    // Styles/iTunes is made before the nested sheet is copied into it.
    QDir().mkpath(base.carpeta() + QStringLiteral("/Styles/iTunes"));
    for (const QString& f : {QStringLiteral("Vista.qss"), QStringLiteral("WinXP.Luna.qss"), QStringLiteral("WinXP.Royale.qss"),
                             QStringLiteral("Office2007.qss"), QStringLiteral("iTunes/Normalitunes.qss")})
      QFile::copy(origen + QLatin1Char('/') + f, base.carpeta() + QStringLiteral("/Styles/") + f);
    // A null estilo writes no velqon.ini, so AplicaSkin falls back to its default skin (see
    // sinEleccionUsaItunes).
    if (estilo.isNull()) return;
    QFile ini(base.carpeta() + QStringLiteral("/velqon.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The section name comes from the user name and gDB().gDBName. A test that wants its choice
    // found must set gDBName before calling this, as elegidoPorUsuarioYBase does.
    ini.write(("[" + SeccionSkin(gEquipo().NombreUsuario(), gDB().gDBName) + "]\nStyles=" + estilo + "\n").toUtf8());
  }

  // Reads a shipped sheet as UTF-8 from the program folder, so it can be compared with what
  // AplicaSkin put on qApp.
  static QString hoja(const BaseArranque& base, const QString& relativa) {
    return QString::fromUtf8(testsupport::readFile(base.carpeta() + QLatin1Char('/') + relativa));
  }

 private slots:
  // Only 1, 2, 3 (2.6 rounds to it) and 4 pick their own skins, and only 4 brings an ini file. 0,
  // 5, 7 and text that is not a number all fall back to Office2007.
  void numeros_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("ini");
    QTest::newRow("1") << "1"
                       << "Styles/Vista.cjstyles"
                       << "";
    QTest::newRow("2") << "2"
                       << "Styles/WinXP.Luna.cjstyles"
                       << "";
    QTest::newRow("2.6 redondea a 3") << "2.6"
                                      << "Styles/WinXP.Royale.cjstyles"
                                      << "";
    QTest::newRow("4") << "4"
                       << "Styles/iTunes"
                       << "Normalitunes.ini";
    QTest::newRow("0") << "0"
                       << "Styles/Office2007.cjstyles"
                       << "";
    QTest::newRow("5") << "5"
                       << "Styles/Office2007.cjstyles"
                       << "";
    QTest::newRow("7") << "7"
                       << "Styles/Office2007.cjstyles"
                       << "";
    QTest::newRow("texto") << "azul"
                           << "Styles/Office2007.cjstyles"
                           << "";
  }
  void numeros() {
    QFETCH(QString, valor);
    QFETCH(QString, ruta);
    QFETCH(QString, ini);
    const SkinElegido s = SkinDeValor(valor);
    QCOMPARE(s.ruta, ruta);
    QCOMPARE(s.archivoIni, ini);
  }

  // Loads the skins for numbers 0 to 4 and requires five different sheets, so no two numbers share
  // one. Each skin reports Fusion as its Qt style.
  void cadaSkinCargaYEsDistinto() {
    BaseArranque base;
    preparaCarpeta(base, QString());
    QSet<QString> vistas;
    for (int n : {0, 1, 2, 3, 4}) {
      const SkinElegido s = SkinDeNumero(n);
      ui::SkinFramework skin;
      QVERIFY2(skin.LoadSkin(base.carpeta() + QLatin1Char('/') + s.ruta, s.archivoIni), qPrintable(s.ruta));
      QCOMPARE(skin.qtStyle(), QStringLiteral("Fusion"));
      vistas.insert(skin.styleSheet());
    }
    QCOMPARE(vistas.size(), 5);
  }

  void elegidoPorUsuarioYBase() {
    BaseArranque base;
    gDB().gDBName = QStringLiteral("empresa1");
    preparaCarpeta(base, QStringLiteral("2"));
    QWidget ventana;
    auto* boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
    // With the database empresa1 and Styles=2 in its section, the sheet chosen is WinXP.Luna, the
    // same as row "2" of numeros.
    AplicaSkin(&ventana);
    // Every window shows the skin through the application's sheet; this one carries no copy of its own.
    QCOMPARE(qApp->styleSheet(), hoja(base, QStringLiteral("Styles/WinXP.Luna.qss")));
    QCOMPARE(ventana.styleSheet(), QString());
    QVERIFY(boton->style() != nullptr);
    // AplicaSkin leaves a SkinFramework child named SkinFramework1 on the window. The lowest bit
    // of its ApplyOptions is set.
    auto* control = ventana.findChild<ui::SkinFramework*>(QStringLiteral("SkinFramework1"));
    QVERIFY(control);
    QVERIFY(control->ApplyOptions() & 1);
    QCOMPARE(control->qtStyle(), QStringLiteral("Fusion"));
  }

  void sinEleccionUsaItunes() {
    BaseArranque base;
    preparaCarpeta(base, QString());
    QWidget ventana;
    ventana.setStyleSheet(QStringLiteral("QWidget { color: red; }"));  // replaced by the skin
    AplicaSkin(&ventana);
    QCOMPARE(qApp->styleSheet(), hoja(base, QStringLiteral("Styles/iTunes/Normalitunes.qss")));
    QCOMPARE(ventana.styleSheet(), QString());
  }

  // A missing or broken skin leaves the window as it was.
  void skinAusenteORoto() {
    BaseArranque base;
    preparaCarpeta(base, QStringLiteral("1"));
    // Deleting Vista.qss makes skin 1, the one velqon.ini chooses, missing.
    QFile::remove(base.carpeta() + QStringLiteral("/Styles/Vista.qss"));
    QWidget ventana;
    ventana.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    AplicaSkin(&ventana);
    QCOMPARE(ventana.styleSheet(), QStringLiteral("QWidget { color: red; }"));

    QFile roto(base.carpeta() + QStringLiteral("/Styles/Vista.qss"));
    QVERIFY(roto.open(QIODevice::WriteOnly));
    // Leaves a brace and a comment open. looksWellFormed rejects this, and the window keeps its
    // red sheet.
    roto.write("QPushButton { color: blue; \n /* sin cerrar");
    roto.close();
    AplicaSkin(&ventana);
    QCOMPARE(ventana.styleSheet(), QStringLiteral("QWidget { color: red; }"));
    QVERIFY(!ui::SkinFramework::looksWellFormed(QStringLiteral("QPushButton { color: blue; ")));
    QVERIFY(!ui::SkinFramework::looksWellFormed(QString()));
    // Braces inside a comment or a quoted string are not counted, so this sheet is accepted.
    QVERIFY(ui::SkinFramework::looksWellFormed(QStringLiteral("/* } */ QLabel { content: \"}\"; }")));
  }

  void configuraFormulario() {
    // ConfiguraFormulario copies the value 2 onto the TBarRep1 bar's StyleBar property.
    gPrograma().gEstiloBarras = 2;
    QWidget ventana;
    auto* barra = new QWidget(&ventana);
    barra->setObjectName(QStringLiteral("TBarRep1"));
    ConfiguraFormulario(&ventana);
    QVERIFY(!ventana.windowIcon().isNull());
    QCOMPARE(barra->property("StyleBar").toInt(), 2);

    FRMMDI marco;
    auto* barraMdi = new QWidget(&marco);
    barraMdi->setObjectName(QStringLiteral("Pardix1"));
    ConfiguraFormulario(&marco);
    QVERIFY(!marco.windowIcon().isNull());
    // On the FRMMDI frame, the Pardix1 bar's StyleBar property is never set at all, yet the icon
    // still is.
    QVERIFY(!barraMdi->property("StyleBar").isValid());
  }
};

// QTEST_MAIN creates the QApplication that the widgets and qApp->styleSheet() need.
QTEST_MAIN(TestAplicaSkin)
#include "test_aplicaskin.moc"
