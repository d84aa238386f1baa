#include <QRegularExpression>
#include <QtTest>
#include <optional>

#include "data/CarpetaTemporal.h"
#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "ftp/RegistroFTP.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/adodb/AdoConstants.h"
#include "platform/adodb/ConnectionTarget.h"
#include "platform/adodb/support/FaultInjection.h"
#include "platform/runtime/ExitHook.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/ProgramConfig.h"
#include "platform/suite/Utilidades.h"
#include "startup/ConectaEstadisticas.h"
#include "startup/Configuracion.h"
#include "startup/InicializaSistema.h"
#include "startup/support/BaseArranque.h"

// The temporary folder, and so the error log, inside `carpeta` while it lives.
class LogEnCarpeta {
 public:
  explicit LogEnCarpeta(const QString& carpeta) : m_temp(qgetenv("TEMP")), m_tmp(qgetenv("TMP")) {
    qputenv("TEMP", "1");
    qputenv("TMP", QFile::encodeName(carpeta));
  }
  ~LogEnCarpeta() {
    qputenv("TEMP", m_temp);
    qputenv("TMP", m_tmp);
  }

 private:
  QByteArray m_temp, m_tmp;
};

class TestInicializaSistema : public QObject {
  Q_OBJECT

  const QString kLanzamiento = QStringLiteral("@Server=SQLITE;@DbName=empresa.db;@Usuario=ana;@Password=x;@Caja=2;");

  static void inicia(const QString& parametros) {
    QString cs;
    InicializaSistema(false, parametros, cs, 3);
  }

 private slots:
  void init() { setNombrePrograma(QStringLiteral("zentora")); }
  void cleanup() {
    setNombrePrograma(QString());
    rt::setExitHook({});
  }

  void arranqueCompleto() {
    BaseArranque base;
    BaseArranque::ejecuta(
        base.empresa(),
        QStringLiteral("INSERT INTO ta_usuarios (nombre, Administrador, UNegocio, verproforma) VALUES ('ana', 0, '   2', 1);"
                       "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CONDIVAEMPRESA', '1');"
                       "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('UsaFacturaProforma', 'SI');"
                       "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('0201', 'zentora', 'Reporte de Chequeras de Bonos');"
                       "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('0101', 'QVVentas', 'Facturación');"
                       "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', '0101');"
                       "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', '0201');"));
    inicia(kLanzamiento);

    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gServidor, QStringLiteral("SQLITE"));
    QCOMPARE(gDB().gUsuario, QStringLiteral("ana"));
    QCOMPARE(gPrograma().gCaja, QStringLiteral("2"));
    QCOMPARE(gPrograma().gUsuarioLogeado, QStringLiteral("ana"));
    QCOMPARE(gPrograma().gEstacion, ClaveEstacion(gEquipo().NombreEquipo(), gEquipo().NombreUsuario()));
    QCOMPARE(gPrograma().gEstiloBarras, 1);
    QCOMPARE(gPrograma().gCadenaODBC, QStringLiteral("DSN=empresa.db; UID=ana"));
    QCOMPARE(gPrograma().gTopDefault, QStringLiteral("1000"));
    QCOMPARE(gPrograma().gCondIvaEmpresa, qint16(1));
    QCOMPARE(gPrograma().gUNegocio, QStringLiteral("   2"));
    QCOMPARE(gPrograma().gColorFondo, 0xFFFF00);
    QVERIFY(gPrograma().gUsaFacturaProforma);
    QVERIFY(gPrograma().gArchivoAyuda.endsWith(QStringLiteral("/htmlhelp/radezizidiz.chm")));

    // The statistics database had no time-out: it is recorded as 0 and 360 seconds are used.
    QCOMPARE(gPrograma().gTimeOut, qint16(360));
    QCOMPARE(gDB().gCnn.CommandTimeout(), 360);
    QCOMPARE(gDB().gCnn.IsolationLevel(), int(adodb::adXactReadUncommitted));
    QCOMPARE(BaseArranque::consulta(base.estadisticas(), QStringLiteral("SELECT CLAVE, VALOR, GRUPO FROM TA_CONFIGURACION")),
             (QList<QStringList>{{QStringLiteral("TIMEOUT"), QStringLiteral("0"), QStringLiteral("BaseDeDatos")}}));
    // The statistics login is not built in: the program configuration file holds it (its default stored).
    QCOMPARE(gDBEstadisticas().gUsuario, suite::ProgramConfig::value(QStringLiteral("estadisticas.usuario")));
    QCOMPARE(gDBEstadisticas().gUserPassWord, suite::ProgramConfig::value(QStringLiteral("estadisticas.password")));
    QVERIFY(!gDBEstadisticas().gUserPassWord.isEmpty());

    const auto acceso = BaseArranque::consulta(
        base.empresa(), QStringLiteral("SELECT Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario FROM Control_Acceso"));
    QCOMPARE(acceso.size(), 1);
    QCOMPARE(acceso[0][0], gEquipo().NombreEquipo().trimmed().toUpper());
    QCOMPARE(acceso[0][1], QStringLiteral("ANA"));
    QCOMPARE(acceso[0][2], QStringLiteral("ZENTORA"));
    QCOMPARE(acceso[0][3], QStringLiteral("REPORTE DE CHEQUERAS DE BONOS"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$")).match(acceso[0][4]).hasMatch(),
             qPrintable(acceso[0][4]));
    QCOMPARE(acceso[0][5], QStringLiteral("ana"));
  }

  // The launch password goes to the connection as data and is kept only where a reopen needs it: no
  // connection string, report logon or lookup holds a copy.
  void laClaveNoSeCopia() {
    BaseArranque base;
    const QString clave = QStringLiteral("Cl4ve{Secr3ta}");
    inicia(QStringLiteral("@Server=SQLITE;@DbName=empresa.db;@Usuario=ana;@Password=") + clave + QStringLiteral(";"));
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gUserPassWord, clave);
    for (const QString& texto : {gDB().gConnString, gDB().gCnn.ConnectionString(), gPrograma().gCadenaODBC, gLibConsulta().gConnString})
      QVERIFY2(!texto.contains(QStringLiteral("Secr3ta")), qPrintable(texto));
    QVERIFY(!gDB().gConnString.isEmpty() && !gPrograma().gCadenaODBC.isEmpty());
  }

  // Copies of the configuration file left by a killed run are removed at start-up, even by a start that
  // writes nothing into the file.
  void copiasViejasDeLaConfiguracion() {
    BaseArranque base;
    inicia(kLanzamiento);  // the file gets every key a start needs
    const QString copia = QFileInfo(suite::ProgramConfig::path()).absolutePath() + QStringLiteral("/.") +
                          QFileInfo(suite::ProgramConfig::path()).fileName() + QStringLiteral(".424242");
    QFile f(copia);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("clave=secreta\n");
    QVERIFY(f.flush() && f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    f.close();
    const QDateTime escrito = QFileInfo(suite::ProgramConfig::path()).lastModified();
    inicia(kLanzamiento);
    QCOMPARE(QFileInfo(suite::ProgramConfig::path()).lastModified(), escrito);
    QVERIFY(!QFileInfo::exists(copia));
  }

  // The lookups get the connection and the query-mask file of the program folder, written only when missing.
  void pasoDeConsultas() {
    {
      BaseArranque base;
      inicia(kLanzamiento);
      const QString ruta = base.carpeta() + QStringLiteral("/consultas.qvl");
      QCOMPARE(gLibConsulta().gRutaMascaraConsultas, ruta);
      QVERIFY(gLibConsulta().gUsarMascarasConsultas);
      QCOMPARE(gLibConsulta().gConnString, gDB().gConnString);
      QCOMPARE(QFileInfo(ruta).size(), 13222);
      QCOMPARE(gDB().gCnn.DefaultDatabase(), gDB().gDBName);
    }
    BaseArranque base;
    const QString ruta = base.carpeta() + QStringLiteral("/consultas.qvl");
    QFile propio(ruta);
    QVERIFY(propio.open(QIODevice::WriteOnly));
    propio.write("own masks");
    propio.close();
    inicia(kLanzamiento);
    QCOMPARE(QFileInfo(ruta).size(), 9);
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("1")}}));
  }

  void tiempoDeEsperaGuardado() {
    BaseArranque base;
    BaseArranque::ejecuta(base.estadisticas(), QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TimeOut', '45')"));
    inicia(kLanzamiento);
    QCOMPARE(gPrograma().gTimeOut, qint16(45));
    QCOMPARE(gDB().gCnn.CommandTimeout(), 45);
    QCOMPARE(BaseArranque::consulta(base.estadisticas(), QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION")),
             (QList<QStringList>{{QStringLiteral("45")}}));
  }

  void sinBaseDeEstadisticas() {
    BaseArranque base(false);
    inicia(kLanzamiento);
    QVERIFY(gDB().gOpenFlag);
    QVERIFY(!gDBEstadisticas().gOpenFlag);
    QCOMPARE(gPrograma().gTimeOut, qint16(360));
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("1")}}));
  }

  // No launch string: the connection of the workstation's INI section; a password the file does not hold
  // comes from the program configuration file.
  void conexionDelIni() {
    BaseArranque base;
    QVERIFY(QCoreApplication::arguments().size() == 1);
    QFile ini(base.carpeta() + QStringLiteral("/velqon.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    const QString seccion = gEquipo().NombreEquipo().toUpper() + QLatin1Char('|') + gEquipo().NombreUsuario().toUpper();
    ini.write(QStringLiteral("[%1BaseDeDatos]\nServidor=SQLITE\nDbName=empresa.db\nUsuario=%2\n\n[%1]\nFlatToolbars=2\n")
                  .arg(seccion, gUtil().Encripta(QStringLiteral("ad|min")))
                  .toUtf8());
    ini.close();
    QString cs;
    InicializaSistema(true, QString(), cs, 3);
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gUsuario, QStringLiteral("admin"));
    QCOMPARE(gDB().gUserPassWord, suite::ProgramConfig::value(QStringLiteral("ini.password")));
    QVERIFY(!gDB().gUserPassWord.isEmpty());
    QCOMPARE(gPrograma().gCaja, QStringLiteral("1"));
    QCOMPARE(gPrograma().gEstiloBarras, 2);
  }

  // The INI section's login reaches the connection as read: a ";" or "=" in the password stays in it.
  void claveDelIniTalCual() {
    BaseArranque base;
    QFile ini(base.carpeta() + QStringLiteral("/velqon.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    const QString seccion = gEquipo().NombreEquipo().toUpper() + QLatin1Char('|') + gEquipo().NombreUsuario().toUpper();
    ini.write(QStringLiteral("[%1BaseDeDatos]\nServidor=SQLITE\nDbName=empresa.db\nUsuario=%2\nUserPassWord=%3\n")
                  .arg(seccion, gUtil().Encripta(QStringLiteral("admin")), gUtil().Encripta(QStringLiteral("cl=a;@Caja=9")))
                  .toUtf8());
    ini.close();
    QString cs;
    InicializaSistema(true, QString(), cs, 3);
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gDB().gUserPassWord, QStringLiteral("cl=a;@Caja=9"));
    QCOMPARE(gPrograma().gCaja, QStringLiteral("1"));
  }

  // An error other than 5 stops the sequence where it happens (here a toolbar style beyond the range of a
  // number, before the connection): nothing connects or registers, and the error log says why, without the
  // launch string.
  void fallaAMitadQuedaEnElLog() {
    BaseArranque base;
    std::optional<LogEnCarpeta> enCarpeta(std::in_place, base.carpeta());
    const QString log = CarpetaTemporal() + QStringLiteral("QVERR.LOG");
    QFile ini(base.carpeta() + QStringLiteral("/velqon.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[%1]\nFlatToolbars=1e12\n").arg(ClaveEstacion(gEquipo().NombreEquipo(), gEquipo().NombreUsuario())).toUtf8());
    ini.close();
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    inicia(QStringLiteral("@Server=SQLITE;@DbName=empresa.db;@Usuario=ana;@Password=Secreto99;"));
    enCarpeta.reset();

    QVERIFY(!gDB().gOpenFlag);
    QVERIFY(prompt.shown.isEmpty());
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("0")}}));
    QFile f(log);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(log));
    const QString texto = QString::fromUtf8(f.readAll());
    QCOMPARE(texto.count(QStringLiteral("\r\n")), 1);
    QVERIFY2(texto.contains(QStringLiteral("InicializaSistema")) && texto.contains(QStringLiteral("(6)")), qPrintable(texto));
    QVERIFY(!texto.contains(QStringLiteral("Secreto99")));
  }

  // Once the program has started, what the FTP layer notes for the administrator goes to the error log.
  void notasFtpAlLog() {
    BaseArranque base;
    QString log;
    {
      const LogEnCarpeta enCarpeta(base.carpeta());
      log = CarpetaTemporal() + QStringLiteral("QVERR.LOG");
      inicia(kLanzamiento);
      ftp::anota(QStringLiteral("cFTP.OpenConnection"), QStringLiteral("el servidor ftp.ejemplo no ofrece TLS"));
      ftp::setRegistro({});
    }
    QFile f(log);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(log));
    const QString texto = QString::fromUtf8(f.readAll());
    QVERIFY2(
        texto.contains(QStringLiteral("cFTP.OpenConnection")) && texto.contains(QStringLiteral("el servidor ftp.ejemplo no ofrece TLS")),
        qPrintable(texto));
  }

  // Server and user but no database: the login's default database opens (for the embedded server the
  // one the program configuration names), without the login window; nothing that needs a named database
  // is prepared, and the access register row is still written.
  void sinBaseNombrada() {
    BaseArranque base;
    QVERIFY(suite::ProgramConfig::setValue(QStringLiteral("sqlite.base"), QStringLiteral("empresa.db")));
    BaseArranque::ejecuta(base.empresa(), QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CONDIVAEMPRESA', '1')"));
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    inicia(QStringLiteral("@Server=SQLITE;@Usuario=ana;@Password=x;"));
    QVERIFY(gDB().gOpenFlag);
    QVERIFY(gDB().gDBName.isEmpty());
    QVERIFY(prompt.shown.isEmpty());
    // The statistics database is the one beside the default file, whose "TimeOut" key is recorded there.
    QVERIFY(gDBEstadisticas().gOpenFlag);
    QCOMPARE(BaseArranque::consulta(base.estadisticas(), QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'")),
             (QList<QStringList>{{QStringLiteral("0")}}));
    QVERIFY(gPrograma().gCadenaODBC.isEmpty());
    QVERIFY(gPrograma().gTopDefault.isEmpty());
    QCOMPARE(gPrograma().gCondIvaEmpresa, qint16(0));
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT Usuario FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("ANA")}}));
  }

  // The statistics database of the embedded server sits beside the company database.
  void estadisticasAlLado() {
    QCOMPARE(BaseEstadisticasPara(QStringLiteral("SQLITE"), QStringLiteral("empresa.db")), QStringLiteral("QV_ESTADISTICAS"));
    QCOMPARE(BaseEstadisticasPara(QStringLiteral("sqlite"), QStringLiteral("datos/empresa.db")), QStringLiteral("datos/QV_ESTADISTICAS"));
    QCOMPARE(BaseEstadisticasPara(QStringLiteral("SRV01"), QStringLiteral("EMPRESA1")), QStringLiteral("QV_ESTADISTICAS"));
    adodb::setDefaultSqliteDatabase(QStringLiteral("datos/empresa.db"));
    const auto defecto = qScopeGuard([] { adodb::setDefaultSqliteDatabase(QStringLiteral("demo.db")); });
    QCOMPARE(BaseEstadisticasPara(QStringLiteral("SQLITE"), QStringLiteral(" ")), QStringLiteral("datos/QV_ESTADISTICAS"));
  }

  void claveDeEstacion() {
    QCOMPARE(ClaveEstacion(QStringLiteral("caja01"), QStringLiteral("ana")), QStringLiteral("CAJA01|ANA"));
    const QString larga = ClaveEstacion(QString(40, QLatin1Char('p')), QString(20, QLatin1Char('u')));
    QCOMPARE(larga.size(), 50);
    QVERIFY(larga.startsWith(QString(40, QLatin1Char('P')) + QLatin1Char('|')));
  }

  // The protocol prefix goes, the port stays with the server for the ODBC connection.
  void servidorConPuerto() {
    BaseArranque base;
    rt::setExitHook([](int) {});
    rt::ScriptedPrompt prompt;
    for (int i = 0; i < 5; ++i) prompt.answer(rt::vbNo);
    rt::ScopedPrompt scoped(prompt);
    try {
      inicia(QStringLiteral("@Server=tcp/127.0.0.1:1;@DbName=EMPRESA1;@Usuario=ana;@Password=x;"));
    } catch (const rt::ProgramEnded&) {
    }
    QCOMPARE(gDB().gServidor, QStringLiteral("127.0.0.1:1"));
    QVERIFY(!gDB().gOpenFlag);
  }

  // A register row the server refuses is reported and recorded, and the start-up goes on.
  void registroRechazado() {
    BaseArranque base;
    adodb::Fault falla;
    falla.kind = adodb::Fault::ServerError;
    falla.error.Number = adodb::DB_E_INTEGRITYVIOLATION;
    falla.error.NativeError = 547;
    falla.error.SQLState = QStringLiteral("23000");
    falla.error.Description = QStringLiteral("conflicto con la restricción");
    adodb::FaultInjection::failStatements(1, falla, QStringLiteral("Control_Acceso"));
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    inicia(kLanzamiento);
    adodb::FaultInjection::reset();
    QVERIFY(gDB().gOpenFlag);
    QCOMPARE(gPrograma().gTopDefault, QStringLiteral("1000"));
    QCOMPARE(prompt.shown.size(), 1);
    QCOMPARE(prompt.shown[0].title, QStringLiteral("Aviso al Operador!"));
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("0")}}));
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT Error FROM AUX_ERR")),
             (QList<QStringList>{{QStringLiteral("547")}}));
  }

  // No connection: the program ends (through the exit hook) and nothing is registered.
  void sinConexionTermina() {
    BaseArranque base;
    int codigo = -1;
    rt::setExitHook([&](int c) { codigo = c; });
    rt::ScriptedPrompt prompt;
    for (int i = 0; i < 5; ++i) prompt.answer(rt::vbNo);
    rt::ScopedPrompt scoped(prompt);
    bool terminado = false;
    try {
      inicia(QStringLiteral("@Server=SQLITE;@DbName=no_existe.db;@Usuario=ana;@Password=x;"));
    } catch (const rt::ProgramEnded&) {
      terminado = true;
    }
    QVERIFY(terminado);
    QCOMPARE(codigo, 1);
    QCOMPARE(BaseArranque::consulta(base.empresa(), QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")),
             (QList<QStringList>{{QStringLiteral("0")}}));
  }
};

QTEST_GUILESS_MAIN(TestInicializaSistema)
#include "test_inicializasistema.moc"
