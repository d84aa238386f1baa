/*
 * Test helpers that send every report run of a voucher print to a PDF of its own and read those
 * PDFs back. EjecutorAPdf installs itself as the program-wide runner when built and uninstalls
 * when destroyed, so imprimePdf scopes one to a single print and returns the files it recorded.
 * documentoPdf first builds the print data, and unaCopiaPdf expects exactly one file. textoPdf,
 * qrPdf, plano and importeEn turn a PDF into text, QR contents and amounts, and nadaSeSuperpone
 * checks word boxes for overlap. preparaImpresion must run first so the engine reaches the
 * database and the demo folder.
 */
#include "printing/support/ImpresionPdf.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "data/ContextoPrograma.h"
#include "data/DB_Dll.h"
#include "platform/reportlib/Reporte.h"
#include "platform/suite/Equipo.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/ImprimirComprobante.h"
#include "support/TestSupport.h"

namespace {
// Every forwarding method of the runner goes to this one global report engine.
reportlib::Reporte& r() { return reportlib::gReporte(); }
}  // namespace

// The destructor sets the runner to none rather than restoring an earlier one, so runners must not
// be nested.
EjecutorAPdf::EjecutorAPdf(const QString& carpeta) : m_carpeta(carpeta), m_destino(reportlib::Reporte::DestinoArchivo) {
  setEjecutorReporte(this);
}
EjecutorAPdf::~EjecutorAPdf() { setEjecutorReporte(nullptr); }
int EjecutorAPdf::Destino() const { return m_destino; }
// Only records the destination the print asked for; EjecutaReporte ignores it and always writes to
// a file.
void EjecutorAPdf::setDestino(int d) { m_destino = d; }
void EjecutorAPdf::setImpresora(const QString& n, const QString& d, const QString& p) {
  r().setImpresoraNombre(n);
  r().setImpresoraDispositivo(d);
  r().setImpresoraPuerto(p);
}
void EjecutorAPdf::Formulas(const QStringList& f, int n) { r().Formulas(f, n); }
void EjecutorAPdf::setIndicador(bool on) { r().setIndicador(on); }
void EjecutorAPdf::EjecutaReporte(const QString& rep, const QStringList& o, const QString& s, const QString& l, const QStringList& f,
                                  const QStringList& sub) {
  // Files are numbered from 1 in run order, so the third run of a print writes copia3.pdf; the
  // name is appended before the run so archivos.last() is this run's file.
  archivos << m_carpeta + QStringLiteral("/copia%1.pdf").arg(archivos.size() + 1);
  // Backslashes are turned into slashes so a Windows-style path still yields its base name:
  // "C:\rep\Factura.rpt" gives "Factura".
  reportes << QFileInfo(QString(rep).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
  r().setDestino(reportlib::Reporte::DestinoArchivo);
  r().Propiedad(QStringLiteral("PrintFileName"), rt::Value(archivos.last()));
  r().Propiedad(QStringLiteral("PrintFileType"), rt::Value(31));
  // Only the first five formulas and three subreports reach the engine; absent entries pass as
  // empty strings.
  r().EjecutaReporte(rep, o, s, l, f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), sub.value(0), sub.value(1), sub.value(2));
}
void EjecutorAPdf::Espera(int s) { r().Espera(s); }
bool EjecutorAPdf::ExisteReporte(const QString& rep) const { return r().ExisteReporte(rep); }

QString textoPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Waits at most 60 s and then reads whatever output there is; if pdftotext cannot start, the
  // text is empty.
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString qrPdf(const QString& pdf, const QString& carpeta, int pagina) {
  // The PDF's base name in the prefix keeps renders of different PDFs in one folder apart;
  // pdftoppm adds a page suffix, hence the wildcard below.
  const QString prefijo = carpeta + QStringLiteral("/qr-") + QFileInfo(pdf).completeBaseName();
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), QStringLiteral("-f"),
                                       QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), pdf, prefijo});
  p.waitForFinished(60000);
  const QStringList png = QDir(carpeta).entryList({QFileInfo(prefijo).fileName() + QStringLiteral("*.png")});
  // No image rendered gives an empty string.
  if (png.isEmpty()) return {};
  return testsupport::textoQR(carpeta + QLatin1Char('/') + png.first());
}

// "Total    1.310,50" becomes "Total 1.310,50"; newlines are kept, so the text still splits into
// lines.
QString plano(const QString& t) { return QString(t).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" ")); }

rt::Currency importeEn(const QString& t, const QString& rotulo) {
  for (const QString& l : t.split(QLatin1Char('\n'))) {
    if (!l.contains(rotulo)) continue;
    // The last token of the line loses its thousands points and gets a decimal point: "Total
    // 1.310,50" gives "1310.50".
    const QString n = l.trimmed().section(QLatin1Char(' '), -1).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    // A labelled line whose last token does not parse is skipped, and the search goes on to later
    // lines.
    if (const auto c = rt::Currency::parseInvariant(n)) return *c;
  }
  return rt::Currency::fromInt(-1);
}

void guardaParaRevisar(const QString& prefijo, const QStringList& pdfs) {
  const QString destino = qEnvironmentVariable("ZEN_PRINT_REVIEW");
  if (destino.isEmpty()) return;
  for (const QString& f : pdfs) QFile::copy(f, destino + QLatin1Char('/') + prefijo + QFileInfo(f).fileName());
}

void preparaImpresion(BaseDemoImpresion& b) {
  reportlib::gReporte().setConnection(&gDB().gCnn);
  reportlib::gReporte().setRutaAplicacion(b.carpeta());
  // Computer and user names joined by "|", upper-cased and cut to 50 characters.
  gPrograma().gEstacion = (gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario()).toUpper().left(50);
}

QStringList imprimePdf(const QString& dir, const QString& tc, const QString& id, const QStringList& parametros, const QString& fecha,
                       const QString& formulario, bool unaCopia, bool* contable) {
  EjecutorAPdf ejecutor(dir);
  QStringList orden{QString()};
  QString seleccion;
  int destino = reportlib::Reporte::DestinoArchivo;
  bool esContable = false;
  reportlib::gReporte().setDestino(reportlib::Reporte::DestinoArchivo);
  ImprimirComprobante(tc, id, QStringLiteral("0"), tc, orden, seleccion, parametros, destino, false, fecha, formulario, esContable,
                      unaCopia);
  // Written only when the caller passed a pointer.
  if (contable) *contable = esContable;
  // Review copies are named by type and id, e.g. "FC-000100000042A-copia1.pdf".
  guardaParaRevisar(tc.trimmed() + QLatin1Char('-') + id + QLatin1Char('-'), ejecutor.archivos);
  return ejecutor.archivos;
}

QStringList documentoPdf(const QString& dir, const QString& tc, const QString& id, bool todas) {
  QString t = tc;
  // The id is cut at fixed positions: "000100000042A" gives "0001", "00000042" and "A". A failure
  // only warns, and the print is still attempted.
  const ResultadoImpresion hecho = GeneraAuxiliarComprobantes(t, id.left(4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3);
  if (!hecho.ok()) qWarning() << hecho.fallas;
  return imprimePdf(dir, tc, id, {}, QString(), todas ? QStringLiteral("Todos") : QString(), !todas);
}

QString unaCopiaPdf(const QString& dir, const QString& tc, const QString& id) {
  const QStringList pdfs = documentoPdf(dir, tc, id);
  return pdfs.size() == 1 ? pdfs[0] : QString();
}

// Checks every pair of words, stopping at the first overlap. Two words on one page overlap only
// when both their horizontal and vertical extents share more than 0.5 units, so boxes that merely
// touch pass.
bool nadaSeSuperpone(const QString& pdf) {
  const QList<testsupport::PdfWord> w = testsupport::pdfWords(pdf);
  for (qsizetype i = 0; i < w.size(); ++i)
    for (qsizetype k = i + 1; k < w.size(); ++k)
      if (w[i].page == w[k].page && qMin(w[i].xMax, w[k].xMax) - qMax(w[i].xMin, w[k].xMin) > 0.5 &&
          qMin(w[i].yMax, w[k].yMax) - qMax(w[i].yMin, w[k].yMin) > 0.5) {
        qWarning() << "printed over each other:" << w[i].text << w[k].text;
        return false;
      }
  return true;
}
