// fixture: smtp
// The special mailing: the style sheet written byte for byte, and an HTML report sent to an account's own
// address from the shown window, against the local SMTP server.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "data/NombrePrograma.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "messaging/HojaEstilos.h"
#include "messaging/support/CorreoLocal.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Equipo.h"
#include "startup/support/BaseArranque.h"
#include "support/SmtpFixture.h"

namespace {

QByteArray hoja(const QByteArray& clasificaciones) {
  return QByteArray(
             "/* Control de Diferencias: style sheet */\r\n"
             "/* Define colores, fuentes y atributos de estilo  */\r\n"
             "/* Background de p\xE1gina */\r\n"
             "body { background-color: #FFFFFF }\r\n"
             "/* Colores de los enlaces */\r\n"
             "A:active { COLOR: red; text-decoration: none}\r\n"
             "A:link { COLOR: black; text-decoration: none }\r\n"
             "A:visited { COLOR: black; text-decoration: none }\r\n"
             "A {COLOR: black; text-decoration: none }\r\n"
             "/* Colores generales */\r\n"
             ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}\r\n"
             ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}\r\n"
             "/* Colores de tabla */\r\n"
             ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }\r\n"
             ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}\r\n"
             ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}\r\n"
             ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}\r\n"
             ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
             ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
             ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
             ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
             ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n") +
         clasificaciones +
         QByteArray(
             ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
             ".TableRowColor { background: #FFFFFF; }\r\n"
             ".RowHeader { background: #EEEEFF;}\r\n"
             ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}\r\n"
             ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}\r\n"
             ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}\r\n"
             ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}\r\n"
             ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}\r\n"
             "/* Barra de navegaci\xF3n */\r\n"
             ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}\r\n"
             ".BotonDisabled {background-color:#CCCCFF; color:#000000;}\r\n");
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kPagina =
    "<HTML><HEAD><link rel=\"stylesheet\" type=\"text/css\" href=\"Style_CtrlDIFF.css\"></HEAD><BODY>\r\n"
    "<TABLE><TR><TD class=\"TableRowClasificacion1\">Saldo</TD>\r\n"
    "<TD class=\"TableRowClasificacion1\">1.210,50</TD></TR></TABLE></BODY></HTML>\r\n";

}  // namespace

class TestEnvioEspecial : public QObject {
  Q_OBJECT

  SmtpFixture smtp;
  BaseArranque* base = nullptr;
  QTemporaryDir tmp;

  void sql(const QString& s) { BaseArranque::ejecuta(base->empresa(), s); }
  static FrmEnviar& f() { return gFrmEnviar(); }

 private slots:
  void initTestCase() {
    QVERIFY2(smtp.load(), "the smtp fixture is not running");
    setNombrePrograma(QStringLiteral("zentora"));
  }
  void init() {
    base = new BaseArranque(false);
    base->conecta();
  }
  void cleanup() {
    f().Unload();
    procesaBorrados();
    delete base;
  }

  // Colour 255 is red; a Null code gives no suffix; a Null or non-numeric colour gives no line.
  void hojaDeEstilos() {
    sql(
        QStringLiteral("INSERT INTO ta_clasificaciones (Codigo, Color) VALUES ('7', '255'), (' 8 ', NULL), "
                       "('9', 'rojo'), (NULL, ' 65280 '), ('10', '99999999999')"));
    CreaHojaEstilos(tmp.path());
    QCOMPARE(lee(tmp.filePath(QStringLiteral("Style_CtrlDIFF.css"))),
             hoja(".TableRowClasificacion7{ background: #FF0000; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
                  ".TableRowClasificacion{ background: #00FF00; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"));
  }

  void hojaSinClasificaciones() {
    CreaHojaEstilos(tmp.path() + QLatin1Char('/'));
    QCOMPARE(lee(tmp.filePath(QStringLiteral("Style_CtrlDIFF.css"))), hoja(QByteArray()));
  }

  // Nothing written over the old sheet when the folder cannot take it.
  void hojaNoEscrita() { QVERIFY_THROWS_EXCEPTION(rt::VbError, CreaHojaEstilos(tmp.filePath(QStringLiteral("no-existe")))); }

  // The page is the preview and the body (its lines joined by line feeds) and the attachment; the account's
  // address is the recipient, the user's own the sender; the style sheet lies beside the page.
  void envioEspecial() {
    const QString token = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString para = QStringLiteral("cliente+") + token + QStringLiteral("@example.com");
    const QString de = QStringLiteral("ana+") + token + QStringLiteral("@example.com");
    sql(QStringLiteral("INSERT INTO ta_clasificaciones (Codigo, Color) VALUES ('1', '11119103')"));
    sql(QStringLiteral("INSERT INTO MA_CUENTASADIC (Codigo, Mail) VALUES ('C00001', '%1')").arg(para));
    sql(QStringLiteral("INSERT INTO ta_usuarios (nombre, email_usuario) VALUES ('%1', '%2')").arg(gDB().gUsuario, de));
    QVERIFY(UsaServidorLocal(smtp));
    // The sending account is the built-in one (the local server's): the logged-in user has no row.
    gPrograma().gUsuarioLogeado = QStringLiteral("ana");

    const QString carpeta = gEquipo().RutaTemporal();
    const QString pagina = carpeta + QStringLiteral("Diferencias.htm");
    QFile fp(pagina);
    QVERIFY(fp.open(QIODevice::WriteOnly));
    fp.write(kPagina);
    fp.close();

    rt::ScriptedPrompt p;
    rt::ScopedPrompt s(p);
    f().EnviarMail_Especial(QStringLiteral("C00001"), pagina);
    FrmEnviar& e = f();
    QVERIFY(e.cargada() && e.ventana().isVisible());
    QVERIFY(e.MostrarAntes);
    QCOMPARE(e.TextoCampo(QStringLiteral("Para")), para);
    QCOMPARE(e.TextoCampo(QStringLiteral("De")), de);
    QCOMPARE(e.ventana().txtAttach->text(), pagina + QLatin1Char(';'));
    QCOMPARE(e.TextoCampo(QStringLiteral("Mensaje")),
             QString::fromLatin1(kPagina).trimmed());  // the window gives its line breaks as CR LF
    QVERIFY(!e.ventana().WebBrowser1->isHidden());
    QCOMPARE(e.ventana().WebBrowser1->source().toLocalFile(), QFileInfo(pagina).absoluteFilePath());
    // The preview shows the page with the sheet applied (the classification's colour on its cells).
    QVERIFY(e.ventana().WebBrowser1->toHtml().contains(QStringLiteral("background-color:#ffa9a9")));
    QCOMPARE(lee(carpeta + QStringLiteral("Style_CtrlDIFF.css")),
             hoja(".TableRowClasificacion1{ background: #FFA9A9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"));
    const QString png = qEnvironmentVariable("ZEN_PNG_DIR");
    if (!png.isEmpty()) {
      e.ventana().resize(900, 700);
      QTest::qWait(300);
      e.ventana().grab().save(png + QStringLiteral("/FrmEnviar-especial.png"));
    }

    // The user sends from the window; it closes itself after the notice.
    CierraAvisos avisos;
    e.ventana().cmdSend->click();
    QVERIFY(!e.cargada());
    QVERIFY2(p.shown.isEmpty(), p.shown.isEmpty() ? "" : qPrintable(p.shown[0].text));
    const auto got = smtp.received(token);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0]["headers"]["From"].toString(), de);
    QCOMPARE(got[0]["headers"]["To"].toString(), para);
    const QJsonArray parts = got[0]["parts"].toArray();
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts[0]["text"].toString().contains(QStringLiteral("Saldo</TD>\n<TD")));
    QCOMPARE(parts[2]["filename"].toString(), QStringLiteral("Diferencias.htm"));
    // The HTML part is the page itself, its style sheet inside it (the recipient never sees the file beside
    // it), and its markup lines are not broken with <BR>.
    const QString html = parts[1]["text"].toString();
    QCOMPARE(parts[1]["type"].toString(), QStringLiteral("text/html"));
    QVERIFY2(html.contains(QRegularExpression(QStringLiteral("<HEAD><style[^>]*>[^<]*\\.TableRowClasificacion1\\{ "
                                                             "background: #FFA9A9;[^<]*</style>"))),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<TD class=\"TableRowClasificacion1\">Saldo</TD>\n<TD")));
    QVERIFY(!html.contains(QStringLiteral("<BR>"), Qt::CaseInsensitive));
    QVERIFY(!html.contains(QStringLiteral("Style_CtrlDIFF.css")));
  }

  // Without a file: the sender is filled, nothing is shown, no sheet is written.
  void sinArchivo() {
    QFile::remove(gEquipo().RutaTemporal() + QStringLiteral("Style_CtrlDIFF.css"));
    sql(QStringLiteral("INSERT INTO ta_usuarios (nombre, email_usuario) VALUES ('%1', 'yo@example.com')").arg(gDB().gUsuario));
    f().EnviarMail_Especial(QStringLiteral("C00001"), QString());
    QVERIFY(!f().cargada() || !f().ventana().isVisible());
    QCOMPARE(f().TextoCampo(QStringLiteral("De")), QStringLiteral("yo@example.com"));
    QVERIFY(!QFileInfo::exists(gEquipo().RutaTemporal() + QStringLiteral("Style_CtrlDIFF.css")));
  }
};

QTEST_MAIN(TestEnvioEspecial)
#include "test_envio_hoja_estilos.moc"
