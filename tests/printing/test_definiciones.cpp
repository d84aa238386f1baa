#include <QDir>
#include <QtTest>

#include "platform/runtime/Prompt.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/support/DefinicionesDemo.h"
#include "printing/support/ImpresionPdf.h"
#include "support/TestSupport.h"

// Every report definition the program ships loads and prints its demo voucher to PDF through the real
// printing road, without a single message box: a slip in a new definition fails here, not at a clerk's desk.
class TestDefiniciones : public QObject {
  Q_OBJECT

 private slots:
  void cada_definicion_imprime_su_comprobante_de_demostracion() {
    const QStringList definiciones = definicionesEnviadas();
    QVERIFY(definiciones.size() >= 20);
    const QMap<QString, CasoDefinicion> todos = casosDefiniciones();
    BaseDemoImpresion b;
    preparaImpresion(b);
    comandaDemo(b);
    for (const QString& nombre : definiciones) {
      QVERIFY2(todos.contains(nombre), qPrintable(nombre + QStringLiteral(": no demo voucher for this definition")));
      rt::ScriptedPrompt cajas;
      rt::ScopedPrompt instalada(cajas);
      QTemporaryDir dir;
      const CasoDefinicion c = todos.value(nombre);
      QStringList reportes;
      const QStringList pdfs = imprimeDefinicion(nombre, c, dir.path(), &reportes);
      for (const auto& caja : cajas.shown) QFAIL(qPrintable(nombre + QStringLiteral(": ") + caja.title + QStringLiteral(": ") + caja.text));
      QVERIFY2(!pdfs.isEmpty(), qPrintable(nombre));
      guardaParaRevisar(nombre + QLatin1Char('-'), pdfs);
      if (nombre != QLatin1String("AsientoSueldosCC"))  // printed as the cost-centre entry's subreport
        QVERIFY2(reportes.contains(nombre, Qt::CaseInsensitive), qPrintable(nombre + QStringLiteral(" printed as ") + reportes.join(u',')));
      const QString texto = testsupport::pdfTexto(pdfs.first()).simplified();
      for (const QString& e : c.esperado) QVERIFY2(texto.contains(e), qPrintable(nombre + QStringLiteral(": ") + e + u'\n' + texto));
      for (const QString& a : c.ausente) QVERIFY2(!texto.contains(a), qPrintable(nombre + QStringLiteral(" shows ") + a + u'\n' + texto));
    }
  }
};

QTEST_MAIN(TestDefiniciones)
#include "test_definiciones.moc"
