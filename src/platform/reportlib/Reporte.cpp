/*
 * Runs a named report from start to finish. It finds the definition or a saved report file, reads
 * rows through the configured data source, builds a document with its formulas and requested
 * subreports, lays it out once and hands it to the preview, the printer or an exporter according
 * to the current destination. The setters store the connection, destination, printer, formulas and
 * file properties between runs, and EjecutaReporte reads them on each run. A step that fails ends
 * the run before m_last or m_archivoGenerado is set.
 */
#include "platform/reportlib/Reporte.h"

#include <QFile>

#include "platform/reportlib/AdodbDataSource.h"
#include "platform/reportlib/DefinitionFinder.h"
#include "platform/reportlib/ExportFormat.h"
#include "platform/reportlib/PreviewHost.h"
#include "platform/reportlib/PrinterOutput.h"
#include "platform/reportlib/ReportDocument.h"
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportQuery.h"
#include "platform/reportlib/SavedReportFile.h"
#include "platform/runtime/EventPump.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Equipo.h"

namespace reportlib {
namespace {

// Rows must come back with every field the layout reads.
ReportRows checked(ReportRows rows, const ReportDefinition& def) {
  // Every field the layout reads must be a column of the result. The first one that is missing
  // (columnOf < 0) fails with errReportData, naming the view and the field.
  for (const QString& f : def.usedFields())
    if (rows.columnOf(f) < 0) fail(errReportData, QStringLiteral("La consulta de %1 no devolvió el campo %2").arg(def.view, f));
  return rows;
}

ReportDefinition loadDefinition(const QString& reporte, const QStringList& folders) {
  // An empty path means no folder holds the definition, so the error lists every folder that was
  // searched.
  const QString path = findDefinition(reporte, folders);
  if (path.isEmpty())
    fail(errReportNotFound, QStringLiteral("No se encontró el reporte \"%1\" (buscado en %2)")
                                .arg(reportBaseName(reporte), folders.join(QStringLiteral(", "))));
  // The size is checked after opening and before readAll, so a file over 4,194,304 bytes is never
  // read into memory.
  constexpr qint64 kMaxDefinitionBytes = 4 * 1024 * 1024;  // far beyond any layout; a bigger file is no definition
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail(errReportNotFound, QStringLiteral("No se puede leer el reporte %1").arg(path));
  if (f.size() > kMaxDefinitionBytes)
    fail(errReportDefinition, QStringLiteral("Definición de reporte no válida (%1): el archivo es demasiado grande").arg(path));
  return ReportDefinition::fromJson(f.readAll(), path);
}

}  // namespace

Reporte::Reporte() = default;
Reporte::~Reporte() = default;

void Reporte::setConnection(adodb::Connection* connection) {
  // A non-null connection gets a wrapper owned here, and the previous one is destroyed. A null
  // connection clears both pointers, so later runs fail in source().
  m_ownSource = connection ? std::make_unique<AdodbDataSource>(*connection) : nullptr;
  m_source = m_ownSource.get();
}

void Reporte::setDataSource(ReportDataSource* source) {
  // An outside source is not owned, so any wrapper made by setConnection is dropped.
  m_ownSource.reset();
  m_source = source;
}

void Reporte::setDestino(int destino) {
  // Only the codes 0 to 3 are accepted, and m_destino keeps its old value on failure.
  if (destino < DestinoPantalla || destino > DestinoEMail)
    fail(errReportArgument, QStringLiteral("Destino de reporte desconocido: %1").arg(destino));
  m_destino = destino;
}

void Reporte::Formulas(const QStringList& formulas, int /*count*/) {
  // Each call replaces the stored formulas instead of adding to them.
  m_formulas.clear();
  m_formulas.apply(formulas);
}

void Reporte::Propiedad(const QString& name, const rt::Value& value) {
  // The property name is trimmed and compared without case. For example, " printfiletype" matches
  // PrintFileType.
  const QString n = name.trimmed();
  if (n.compare(QLatin1String("PrintFileName"), Qt::CaseInsensitive) == 0) {
    m_printFileName = value.toString();
  } else if (n.compare(QLatin1String("PrintFileType"), Qt::CaseInsensitive) == 0) {
    bool ok = false;
    // Number or text both go through toString, so 31 and "31" both give 31. Text that is not a
    // number fails, and so does a number that isExportFormat rejects. Either way m_printFileType
    // is left unchanged.
    const int type = value.toString().trimmed().toInt(&ok);
    if (!ok || !isExportFormat(type))
      fail(errReportArgument, QStringLiteral("Tipo de archivo de reporte desconocido: %1").arg(value.toString()));
    m_printFileType = type;
  } else {
    fail(errReportArgument, QStringLiteral("Propiedad de reporte desconocida: %1").arg(name));
  }
}

ReportDataSource& Reporte::source() {
  // This is reached only when a run reads rows, so a saved report file runs without any
  // connection.
  if (!m_source) fail(errReportData, QStringLiteral("El reporte no tiene una conexión con la base de datos"));
  return *m_source;
}

bool Reporte::ExisteReporte(const QString& reporte) const { return reportExists(reporte, folders()); }

// An empty program folder falls back to the program-wide RutaAplicacion().
QStringList Reporte::folders() const { return definitionFolders(m_rutaAplicacion.isEmpty() ? ::RutaAplicacion() : m_rutaAplicacion); }

std::shared_ptr<ReportDocument> Reporte::build(const QString& reporte, const QStringList& orden, const QString& seleccion,
                                               const FormulaValues& formulas, const QStringList& subreports) {
  // The folders are computed once, so the main definition and its subreports are looked up in the
  // same list.
  const QStringList carpetas = folders();
  ReportDefinition def = loadDefinition(reporte, carpetas);
  // The statement is built (and the formula checked) before anything is read or written.
  const ReportQuery query = ReportQuery::build(def, seleccion, orden);
  // The query is built from the definition first, then its rows are fetched and checked against
  // the fields the layout uses.
  ReportRows rows = checked(source().select(query), def);
  auto doc = std::make_shared<ReportDocument>(def, formulas, std::move(rows), QDateTime::currentDateTime());

  for (const QString& name : subreports) {
    // Blank names are skipped. Names match declared subreports after trimming and without case,
    // and when several match, the last one wins because the loop does not stop.
    if (name.trimmed().isEmpty()) continue;
    const Subreport* declared = nullptr;
    for (const Subreport& s : def.subreports)
      if (s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) declared = &s;
    // A subreport the report does not declare, or one without a definition, is left out: it adds detail
    // to a document that is still complete without it.
    if (!declared || findDefinition(declared->name, carpetas).isEmpty()) continue;
    ReportDefinition subDef = loadDefinition(declared->name, carpetas);
    QList<QPair<QString, rt::Value>> links;
    // Each link names a field of the main definition. Its value is taken from the first main row:
    // if the first row holds 42 in that column, the subquery gets the pair (link, 42). With no
    // rows, the value is null.
    for (const QString& link : declared->links) {
      const SourceField* own = def.field(link);
      const int col = own ? doc->rows().columnOf(own->key()) : -1;
      if (col < 0)
        fail(errReportDefinition,
             QStringLiteral("El vínculo \"%1\" del subreporte %2 no es un campo de %3").arg(link, declared->name, def.view));
      links << qMakePair(link, doc->rows().rowCount > 0 ? doc->rows().at(0, col) : rt::Value::null());
    }
    // A subreport query uses no selection and no sort, only the link values.
    const ReportQuery subQuery = ReportQuery::build(subDef, QString(), {}, links);
    ReportRows subRows = checked(source().select(subQuery), subDef);
    // The subreport shares the run's formulas and the main document's print time.
    doc->addSubreport(std::make_shared<ReportDocument>(std::move(subDef), formulas, std::move(subRows), doc->printed()));
  }
  return doc;
}

void Reporte::EjecutaReporte(const QString& reporte, const QStringList& orden, const QString& seleccion,
                             const QString& /*logon: never kept, logged or shown*/, const QString& f1, const QString& f2, const QString& f3,
                             const QString& f4, const QString& f5, const QString& sub1, const QString& sub2, const QString& sub3) {
  // Cleared first, so a failed run leaves it empty.
  m_archivoGenerado.clear();
  // The per-run f1 to f5 are applied on a copy, so the stored formulas stay as they are for later
  // runs.
  FormulaValues formulas = m_formulas;
  formulas.apply({f1, f2, f3, f4, f5});

  std::shared_ptr<ReportDocument> doc;
  // An existing file with the saved magic is read as it is. In that case orden, seleccion and the
  // subreports are not used.
  if (QFile::exists(reporte) && isSavedReport(reporte)) doc = readSavedReport(reporte);
  else doc = build(reporte, orden, seleccion, formulas, {sub1, sub2, sub3});
  // The layout runs once, before any destination uses the document.
  doc->layout();

  switch (m_destino) {
    case DestinoPantalla: showPreview(doc); break;
    case DestinoImpresora: printDocument(*doc, PrinterTarget{m_impresoraNombre, m_impresoraArchivo, 1}); break;
    case DestinoArchivo:
      // A file run requires a file name, while an e-mail run below falls back to a default.
      if (m_printFileName.trimmed().isEmpty())
        fail(errReportArgument, QStringLiteral("No se indicó el archivo del reporte (PrintFileName)"));
      exportDocument(*doc, m_printFileType, m_printFileName);
      m_archivoGenerado = m_printFileName;
      break;
    case DestinoEMail: {
      QString file = m_printFileName;
      int type = m_printFileType;
      // Without a file name, an e-mail run writes a PDF named after the report's base name in the
      // temporary folder. For example, "C:\\Reportes\\FC-A.rpt" gives RutaTemporal()+"FC-A.pdf",
      // and the stored PrintFileType is ignored.
      if (file.trimmed().isEmpty()) {
        file = gEquipo().RutaTemporal() + reportBaseName(reporte) + QStringLiteral(".pdf");
        type = exportPdf;
      }
      exportDocument(*doc, type, file);
      m_archivoGenerado = file;
      break;
    }
  }
  // Set only after the destination step has returned.
  m_last = doc;
}

// The seconds are ignored: events are pumped once and the call returns.
void Reporte::Espera(int /*seconds*/) { rt::DoEvents(); }

Reporte& gReporte() {
  // A function-local static, built on the first call.
  static Reporte instance;
  return instance;
}

}  // namespace reportlib
