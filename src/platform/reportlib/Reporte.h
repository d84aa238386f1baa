#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/reportlib/FormulaAssignment.h"
#include "platform/runtime/Value.h"

namespace adodb {
class Connection;
}

namespace reportlib {

class ReportDataSource;
class ReportDocument;

// The report runner. A run finds the named definition in reports/, reads its rows through the program's
// connection with the selection formula as a bound condition, lays it out once and sends it to the current
// destination: the preview window, a printer, or a file. Failures raise rt::VbError; a failed run shows,
// prints and writes nothing.
class Reporte {
 public:
  static constexpr int DestinoPantalla = 0;
  static constexpr int DestinoImpresora = 1;
  static constexpr int DestinoArchivo = 2;
  static constexpr int DestinoEMail = 3;  // written like a file run; "" file name: a PDF in the temporary folder

  Reporte();
  ~Reporte();

  // The program folder; definitions are looked up in its "reports/" folder.
  void setRutaAplicacion(const QString& folder) { m_rutaAplicacion = folder; }
  QString RutaAplicacion() const { return m_rutaAplicacion; }

  // The connection the runs read through (not owned), or any other row source (not owned).
  void setConnection(adodb::Connection* connection);
  void setDataSource(ReportDataSource* source);

  int Destino() const { return m_destino; }
  void setDestino(int destino);  // raises errReportArgument for a code that is not one of the four

  void setImpresoraNombre(const QString& name) { m_impresoraNombre = name; }
  void setImpresoraDispositivo(const QString& device) { m_impresoraDispositivo = device; }
  void setImpresoraPuerto(const QString& port) { m_impresoraPuerto = port; }
  QString ImpresoraNombre() const { return m_impresoraNombre; }
  // Printer runs go to this PDF file through Qt's PDF printer output instead of a queue ("" = a queue).
  void setImpresoraArchivo(const QString& pdfFile) { m_impresoraArchivo = pdfFile; }

  // Header formulas of the next runs: every non-empty element "Name = 'value'". The count is not used:
  // callers pass lists with and without a trailing empty element and counts that do not match.
  void Formulas(const QStringList& formulas, int count = 0);
  void setIndicador(bool on) { m_indicador = on; }
  bool Indicador() const { return m_indicador; }

  // "PrintFileName" (path) and "PrintFileType" (7, 15, 22, 25, 31, as number or text) of the next file runs.
  void Propiedad(const QString& name, const rt::Value& value);
  QString PrintFileName() const { return m_printFileName; }

  // Runs the report once at the current destination. `orden`: sort fields "+{View.Field}" / "-{View.Field}";
  // `seleccion`: the selection formula; `logon`: the ODBC logon text (accepted; the run reads through the
  // connection and neither keeps, logs nor shows it); f1..f5: formula assignments for this run;
  // sub1..sub3: subreports to include (see docs/reports.md).
  void EjecutaReporte(const QString& reporte, const QStringList& orden, const QString& seleccion, const QString& logon,
                      const QString& f1 = {}, const QString& f2 = {}, const QString& f3 = {}, const QString& f4 = {},
                      const QString& f5 = {}, const QString& sub1 = {}, const QString& sub2 = {}, const QString& sub3 = {});

  // Whether EjecutaReporte would find this report: a saved report at that path or a definition for its
  // base name ("C:\\Reportes\\FC-A.rpt" asks for FC-A), in the folders of the program folder.
  bool ExisteReporte(const QString& reporte) const;

  // Runs are complete when EjecutaReporte returns; this lets pending window events run and returns.
  void Espera(int seconds);

  // The file the last file or e-mail run wrote ("" after a screen or printer run, or a failed one).
  QString ArchivoGenerado() const { return m_archivoGenerado; }
  // The document of the last successful run (tests, the preview).
  std::shared_ptr<const ReportDocument> ultimoDocumento() const { return m_last; }

 private:
  std::shared_ptr<ReportDocument> build(const QString& reporte, const QStringList& orden, const QString& seleccion,
                                        const FormulaValues& formulas, const QStringList& subreports);
  ReportDataSource& source();
  QStringList folders() const;  // where definitions are looked for

  QString m_rutaAplicacion;
  int m_destino = DestinoPantalla;
  QString m_impresoraNombre, m_impresoraDispositivo, m_impresoraPuerto, m_impresoraArchivo;
  FormulaValues m_formulas;
  bool m_indicador = false;
  QString m_printFileName;
  int m_printFileType = 31;
  QString m_archivoGenerado;
  ReportDataSource* m_source = nullptr;
  std::unique_ptr<ReportDataSource> m_ownSource;
  std::shared_ptr<const ReportDocument> m_last;
};

// The program-wide runner, created on first use.
Reporte& gReporte();

}  // namespace reportlib
