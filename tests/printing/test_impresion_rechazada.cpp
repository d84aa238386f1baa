// A voucher printed to a printer whose queue refuses the job: the clerk is told in Spanish through the
// central error box, and the log keeps it.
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

 private slots:
  void la_cola_que_rechaza_el_trabajo_se_avisa_y_se_registra_data() {
    QTest::addColumn<int>("estado");     // libcups' answer to the job
    QTest::addColumn<QString>("aviso");  // %1: the voucher's printer (from the printer settings)
    QTest::newRow("queue takes no jobs") << 0x0506
                                         << "Ha ocurrido el Siguiente Error (20507) No se pudo imprimir en \"%1\": la impresora no está "
                                            "aceptando trabajos (respuesta 0x0506 del sistema de impresión)";
    QTest::newRow("no right to print there")
        << 0x0403
        << "Ha ocurrido el Siguiente Error (20507) No se pudo imprimir en \"%1\": no tiene permiso para imprimir en ella (respuesta "
           "0x0403 del sistema de impresión)";
    QTest::newRow("taken") << 0 << "";
  }
  void la_cola_que_rechaza_el_trabajo_se_avisa_y_se_registra() {
    QFETCH(int, estado);
    QFETCH(QString, aviso);
    BaseDemoImpresion b;
    preparaImpresion(b);
    QString tc = QStringLiteral("NC");
    QVERIFY(GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00000045"), QStringLiteral("A"), QStringLiteral("0"), 3)
                .ok());
    QStringList trabajos;
    reportlib::setQueueSender([&](const reportlib::ReportDocument&, const QString& impresora, int) {
      trabajos << impresora;
      return reportlib::QueueAnswer{estado, QStringLiteral("answer of the print system"), impresora};
    });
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
    reportlib::setQueueSender({});
    QCOMPARE(trabajos.size(), 1);
    QVERIFY(!trabajos[0].isEmpty());
    if (!aviso.isEmpty()) aviso = aviso.arg(trabajos[0]);
    QStringList avisos;
    for (const auto& s : prompt.shown) avisos << s.text;
    QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    const QString registrado = QString::fromUtf8(testsupport::readFile(log));
    if (aviso.isEmpty()) {
      QVERIFY2(!registrado.contains(QStringLiteral("imprimir")), qPrintable(registrado));
    } else {
      QVERIFY2(registrado.contains(QStringLiteral("Rutina: - ImprimirComprobante")) && registrado.contains(aviso), qPrintable(registrado));
    }
  }
};

QTEST_MAIN(TestImpresionRechazada)
#include "test_impresion_rechazada.moc"
