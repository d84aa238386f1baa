// A voucher printed to a printer whose queue refuses the job: the clerk is told in Spanish through the
// central error box, and the log keeps it.
#include <QRegularExpression>
#include <QtTest>

#include "data/CarpetaTemporal.h"
#include "platform/reportlib/PrintQueue.h"
#include "platform/reportlib/Reporte.h"
#include "platform/runtime/Prompt.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/ImprimirComprobante.h"
#include "printing/support/ImpresionPdf.h"
#include "support/TestSupport.h"

class TestImpresionRechazada : public QObject {
  Q_OBJECT

  // Prints credit note 0001-00000045-A to its printer; the boxes the clerk saw, and the error log in
  // `registrado`.
  static QStringList imprimeNotaDeCredito(QString& registrado) {
    BaseDemoImpresion b;
    preparaImpresion(b);
    QString tc = QStringLiteral("NC");
    if (!GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("A"), QStringLiteral("0"), 3)
             .ok())
      return {QStringLiteral("the print rows could not be built")};
    const QString log = CarpetaTemporal() + QStringLiteral("QVERR.LOG");
    QFile::remove(log);
    rt::ScriptedPrompt prompt;
    rt::ScopedPrompt scoped(prompt);
    QStringList orden{QString()};
    QString seleccion;
    int destino = reportlib::Reporte::DestinoImpresora;
    bool esContable = false;
    ImprimirComprobante(QStringLiteral("NC"), QStringLiteral("000100000045A"), QStringLiteral("0"), QStringLiteral("NC"), orden, seleccion,
                        {}, destino, false, QString(), QString(), esContable, true);
    registrado = QString::fromUtf8(testsupport::readFile(log));
    QStringList avisos;
    for (const auto& s : prompt.shown) avisos << s.text;
    return avisos;
  }

 private slots:
  void initTestCase() {
    // Before anything asks the print system: a port where nothing listens stands for a print service that is
    // away, whatever runs on this machine.
    const int puerto = testsupport::puertoCerrado();
    QVERIFY(puerto > 0);
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(puerto));
  }

  void la_cola_que_rechaza_el_trabajo_se_avisa_y_se_registra_data() {
    QTest::addColumn<int>("estado");     // libcups' answer to the job
    QTest::addColumn<bool>("detenida");  // the queue that took it is stopped
    QTest::addColumn<QString>("aviso");  // %1: the voucher's printer (from the printer settings)
    QTest::newRow("queue takes no jobs") << 0x0506 << false
                                         << "Ha ocurrido el Siguiente Error (20507) No se pudo imprimir en \"%1\": la impresora no está "
                                            "aceptando trabajos (respuesta 0x0506 del sistema de impresión)";
    QTest::newRow("no right to print there")
        << 0x0403 << false
        << "Ha ocurrido el Siguiente Error (20507) No se pudo imprimir en \"%1\": no tiene permiso para imprimir en ella (respuesta "
           "0x0403 del sistema de impresión)";
    QTest::newRow("print service away")
        << 0x0502 << false
        << "Ha ocurrido el Siguiente Error (20507) No se pudo imprimir en \"%1\": el servicio de impresión no responde (respuesta 0x0502 "
           "del sistema de impresión)";
    QTest::newRow("held by a stopped queue")
        << 0 << true
        << "Ha ocurrido el Siguiente Error (20507) El trabajo quedó en espera en la cola de \"%1\", que está detenida: se imprimirá "
           "cuando se reanude la cola (no hace falta enviarlo otra vez)";
    QTest::newRow("taken") << 0 << false << "";
  }
  void la_cola_que_rechaza_el_trabajo_se_avisa_y_se_registra() {
    QFETCH(int, estado);
    QFETCH(bool, detenida);
    QFETCH(QString, aviso);
    QStringList trabajos;
    reportlib::setQueueSender([&](const reportlib::ReportDocument&, const QString& impresora, int) {
      trabajos << impresora;
      return reportlib::QueueAnswer{estado, QStringLiteral("answer of the print system"), impresora, detenida};
    });
    QString registrado;
    const QStringList avisos = imprimeNotaDeCredito(registrado);
    reportlib::setQueueSender({});
    QCOMPARE(trabajos.size(), 1);
    QVERIFY(!trabajos[0].isEmpty());
    if (!aviso.isEmpty()) aviso = aviso.arg(trabajos[0]);
    QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    if (aviso.isEmpty()) {
      QVERIFY2(!registrado.contains(QStringLiteral("imprimir")), qPrintable(registrado));
    } else {
      QVERIFY2(registrado.contains(QStringLiteral("Rutina: - ImprimirComprobante")) && registrado.contains(aviso), qPrintable(registrado));
    }
  }

  // The system's own road with the print service away (CUPS_SERVER names a port where nothing listens): Qt
  // then knows no queue at all, and the clerk is told that the service does not answer, not that the printer
  // does not exist.
  void sin_servicio_de_impresion_se_dice_que_no_responde() {
    QString registrado;
    const QStringList avisos = imprimeNotaDeCredito(registrado);
    static const QRegularExpression esperado(QStringLiteral(
        "^Ha ocurrido el Siguiente Error \\(20507\\) No se pudo imprimir en \"[^\"]+\": el servicio de impresión no responde "
        "\\(respuesta 0x0502 del sistema de impresión\\)$"));
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(esperado.match(avisos[0]).hasMatch(), qPrintable(avisos[0]));
    QVERIFY2(registrado.contains(avisos[0]), qPrintable(registrado));
  }
};

QTEST_MAIN(TestImpresionRechazada)
#include "test_impresion_rechazada.moc"
