/*
 * Runs a voucher's print through the report runner. ImprimeCopias makes one run per copy, choosing
 * each copy's file, formula slots and subreports by voucher type. ImprimeFormulario makes a single
 * run of a named file. ImprimeRubros adds, for order notes, one run per configured article group
 * on that group's printer. Every run goes through corre, so leaving the error dialog throws
 * AbandonaImpresion out of the whole print and no later copy or group runs.
 */
#include "printing/ImprimeCopias.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "data/ConsultasTabla.h"
#include "data/ContextoPrograma.h"
#include "data/ManejaError.h"
#include "data/TiposComprobante.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/Utilidades.h"
#include "printing/ConsultaImpresion.h"
#include "printing/EjecutorReporte.h"
#include "printing/ObtieneImpresoraComprobante.h"
#include "startup/Configuracion.h"

using consultas::TextoSeguro;
using tipos::En;

namespace {

// One statement of the print with the central dialog's answers: Retry repeats, Ignore goes on, anything else
// leaves the whole print.
void protegido(const std::function<void()>& f) {
  // A false step means the operator left; the throw unwinds through the copy and group loops, so
  // nothing after this run is printed.
  if (!PasosManejaError(QStringLiteral("ImprimirComprobante")).step(f)) throw AbandonaImpresion{};
}

// The selection is the voucher's own unless conSeleccion is set, which only the group prints do;
// an empty subreport list becomes three empty names, so the runner always gets three entries.
void corre(const QString& archivo, const CopiasComprobante& c, const QStringList& ranuras = {}, const QStringList& sub = {},
           const QString& seleccion = QString(), bool conSeleccion = false) {
  protegido([&] {
    ejecutorReporte().EjecutaReporte(archivo, c.orden, conSeleccion ? seleccion : c.seleccion, gPrograma().gCadenaODBC, ranuras,
                                     sub.isEmpty() ? QStringList{QString(), QString(), QString()} : sub);
  });
}

bool falta(const QString& archivo) {
  if (ejecutorReporte().ExisteReporte(archivo)) return false;
  rt::MsgBox(QStringLiteral("No se encuentra el Formulario ") + archivo, rt::vbInformation, QStringLiteral("Atención"));
  return true;
}

// Slot 1 holds the configured company name and the address formulas follow. The list is padded to
// at least five, so two addresses give Empresa, both addresses and two blanks.
QStringList ranurasTerceros(const CopiasComprobante& c) {
  QStringList s{QStringLiteral("Empresa='") + TextoSeguro(Cfg(QStringLiteral("Nombre"))) + QLatin1Char('\'')};
  s << c.direcciones;
  while (s.size() < 5) s << QString();
  return s;
}

QString t(const char* clave) { return Cfg(QString::fromLatin1(clave)).trimmed(); }

// The electronic voucher layouts are the files named "e" + report key, with "_SINQR" for those dated before
// the QR (the report choice names them so). Such a layout reads the electronic slots (copy label under
// "CodigoPostal", address line under "Encabezado") whether or not the voucher has its authorisation row; an
// electronic voucher keeps them on a layout of any other name.
bool ranurasElectronicas(const CopiasComprobante& c, const QString& archivo) {
  if (c.electronico) return true;
  // Backslashes become slashes so QFileInfo finds the base name of a Windows path on any platform;
  // completeBaseName drops only the last extension.
  QString base = QFileInfo(QString(archivo).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
  // 6 is the length of "_SINQR", so "eFC-A_SINQR" and "eFC-A" compare alike.
  if (base.endsWith(QStringLiteral("_SINQR"), Qt::CaseInsensitive)) base.chop(6);
  // The key is the trimmed type plus the character at position 12 of the id, the letter
  // ImprimirAsientosComprobante also reads there: type "FC " with "A" there gives "FC-A", matched
  // by a file eFC-A.rpt.
  const QString clave = c.tc.trimmed() + QLatin1Char('-') + c.idComprobante.mid(12, 1);
  return base.compare(QLatin1Char('e') + clave, Qt::CaseInsensitive) == 0;
}

}  // namespace

void AplicaImpresora(const QString& impresora) {
  // The name goes to the runner both as printer name and device, with the port SeparaImpresora
  // split off.
  const ImpresoraPuerto p = SeparaImpresora(impresora);
  ejecutorReporte().setImpresora(p.nombre, p.nombre, p.puerto);
}

QString SeleccionRubros(const QString& seleccion, const QStringList& condiciones) {
  QStringList c;
  for (const QString& x : condiciones) c << x.trimmed();
  // Conditions are trimmed and OR-ed. With no selection, " {X}='1' " and "{X}='2'" give
  // ({AUX_MV_CPTE.TIPO} = 'IN' AND ({X}='1' OR {X}='2')); a selection S gives (S) AND that.
  const QString articulos = QStringLiteral("({AUX_MV_CPTE.TIPO} = 'IN' AND (") + c.join(QStringLiteral(" OR ")) + QStringLiteral("))");
  if (seleccion.trimmed().isEmpty()) return articulos;
  return QLatin1Char('(') + seleccion.trimmed() + QStringLiteral(") AND ") + articulos;
}

void ImprimeCopias(const CopiasComprobante& c) {
  auto& r = ejecutorReporte();
  QString anterior, rotulo;
  int k = 0;
  for (int copia = 1; copia <= c.cantCopias; ++copia) {
    // The voucher's printer is set again before each copy on a printer destination, because a
    // previous copy's group prints may have left the runner on another printer.
    if (r.Destino() == 1) protegido([&] { AplicaImpresora(c.impresora); });
    // k stops at 4, so with five copies the fourth and fifth both use the fourth file.
    k = qMin(k + 1, 4);
    const QString archivo = c.archivos.value(k - 1);
    if (!En(c.tc, tipos::Terceros())) {
      // A missing file shows its message and that copy is skipped. The next branch skips a preview
      // of the same file as the previous copy, so the screen does not show one layout twice.
      if (falta(archivo)) {
      } else if (r.Destino() == 0 && !anterior.isEmpty() && archivo == anterior) {
      } else if (En(c.tc, tipos::Compras())) {
        corre(archivo, c, {}, {QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")});
      } else if (En(c.claveCaller, {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS", "STK5CLIENTE"})) {
        // These caller keys run the main file of the choice, although the existence check above
        // was made on the copy's file.
        corre(c.archivoReporte, c);
      } else if (En(c.tc, {"OPG", "PG"})) {
        const bool sub = CfgSi(QStringLiteral("ImpresionPagosConSubReporte"));
        corre(archivo, c, {}, {sub ? QStringLiteral("OPGSR") : QString(), QString(), QString()});
      } else if (En(c.tc, {"OP"})) {
        corre(archivo, c, {}, {QStringLiteral("opSub"), QString(), QString()});
      } else {
        // The label is kept outside the loop, so a fourth or later copy keeps "TRIPLICADO".
        if (copia == 1) rotulo = QStringLiteral("ORIGINAL");
        else if (copia == 2) rotulo = QStringLiteral("DUPLICADO");
        else if (copia == 3) rotulo = QStringLiteral("TRIPLICADO");
        if (ranurasElectronicas(c, archivo)) {
          const QString linea = t("CALLE") + QLatin1Char(' ') + t("NUMERO") + QStringLiteral(" (") + t("CPOSTAL") + QStringLiteral(") ") +
                                t("Localidad") + QStringLiteral(" - ") + t("PROVINCIA") + QStringLiteral(" Tel:") + t("TELEFONO");
          corre(archivo, c,
                {QStringLiteral("NombreEmpresa='") + TextoSeguro(c.nombreEmpresa) + QLatin1Char('\''),
                 QStringLiteral("Localidad='Ingresos Brutos: ") + TextoSeguro(t("NROINGRESOSBRUTOS")) + QLatin1Char('\''),
                 QStringLiteral("Direccion='Inicio de Actividades: ") + TextoSeguro(t("INICIOACTIVIDADES")) + QLatin1Char('\''),
                 QStringLiteral("Encabezado='") + TextoSeguro(linea) + QLatin1Char('\''),
                 QStringLiteral("CodigoPostal='") + rotulo + QLatin1Char('\'')});
        } else {
          corre(archivo, c, {QString(), QString(), QString(), QStringLiteral("Encabezado = '") + rotulo + QLatin1Char('\''), QString()});
          // An order note runs its group prints right after each copy, with that copy's label.
          if (En(c.tc, {"NP"})) ImprimeRubros(c, archivo, rotulo);
        }
      }
    } else if (!falta(archivo)) {
      corre(archivo, c, ranurasTerceros(c));
    }
    // The file is recorded even for a skipped copy, so the preview check compares with the last
    // file chosen.
    anterior = archivo;
  }
}

void ImprimeFormulario(const CopiasComprobante& c, const QString& formulario) {
  if (falta(formulario)) return;
  if (En(c.tc, tipos::Terceros())) corre(formulario, c, ranurasTerceros(c));
  else if (En(c.tc, tipos::ComprasDeFormulario()))
    corre(formulario, c, {}, {QStringLiteral("RP_CPTESER"), QString(), QStringLiteral("RP_CpteObs")});
  else if (En(c.archivoReporte, {"RETIGAN", "RETIBR", "RETIVA", "STK5CLIENTE"})) corre(c.archivoReporte, c);
  else corre(formulario, c);
}

// "C:/out/nota.pdf" with group 2 gives "C:/out/nota-rubro2.pdf"; a name without an extension gives
// "nota-rubro2".
QString ArchivoDeRubro(const QString& archivoNota, int grupo) {
  const QFileInfo fi(archivoNota);
  const QString sufijo = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
  return archivoNota.left(archivoNota.size() - sufijo.size()) + QStringLiteral("-rubro%1").arg(grupo) + sufijo;
}

void ImprimeRubros(const CopiasComprobante& c, const QString& archivo, const QString& rotulo) {
  auto& u = gUtil();
  auto& r = ejecutorReporte();
  // Only groups that actually print are counted, so their files are numbered 1, 2, 3 with no gaps.
  int grupo = 0;
  adodb::Recordset filas;
  protegido([&] {
    // The escaped underscores make LIKE match the literal prefix NPS_IMPRESION_ rather than any
    // single character.
    filas = consultaImpresion(
        QStringLiteral("SELECT Valor, ValorAux FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS\\_IMPRESION\\_%' ESCAPE '\\'"));
  });
  // A recordset that is not open, as after an ignored failure, means no group prints at all.
  if (filas.State() != adodb::adStateOpen) return;
  for (; !filas.Eof(); filas.MoveNext()) {
    const QString aux = textoCampo(filas, QStringLiteral("ValorAux")).trimmed();
    // ValorAux holds "groups|units", each a comma list; a row without '|' is not a group print.
    if (aux.isEmpty() || !aux.contains(QLatin1Char('|'))) continue;
    // Codes become bound values: one "?" per code.
    QStringList grupos, unidades;
    // Type and id fill the first two placeholders. Groups are added before units below, so the
    // bound values follow the placeholder order of the joined WHERE text.
    QVector<rt::Value> params{rt::Value(c.tc.trimmed()), rt::Value(c.idComprobante)};
    for (const QString& g : aux.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(',')))
      if (!g.trimmed().isEmpty()) grupos << u.AnchoFijo(g.trimmed(), 4);
    // Section 1 to the end takes everything after the first '|': "01,02|U1,U2" gives groups 01 and
    // 02 at width 4 and units U1 and U2.
    for (const QString& g : aux.section(QLatin1Char('|'), 1).split(QLatin1Char(',')))
      if (!g.trimmed().isEmpty()) unidades << g.trimmed();  // compared trimmed: units are stored either way
    QStringList partes;
    auto condicion = [&](const QString& campo, const QStringList& codigos) {
      if (codigos.isEmpty()) return;
      QStringList o;
      for (const QString& x : codigos) {
        o << campo + QStringLiteral(" = ?");
        params << rt::Value(x);
      }
      partes << QLatin1Char('(') + o.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    };
    condicion(QStringLiteral("c.idrubro"), grupos);
    condicion(QStringLiteral("LTRIM(RTRIM(a.UNegocio))"), unidades);
    if (partes.isEmpty()) continue;
    QStringList articulos;
    protegido([&] {
      auto rs = consultaImpresion(QStringLiteral("SELECT b.IdArticulo FROM V_MV_CPTE a JOIN V_MV_CPTEINSUMOS b ON a.TC = b.TC AND "
                                                 "a.IdComprobante = b.IdComprobante AND a.IdComplemento = b.IdComplemento "
                                                 "LEFT JOIN V_MA_ARTICULOS c ON b.IdArticulo = c.IdArticulo "
                                                 "WHERE a.TC = ? AND a.IdComprobante = ? AND ") +
                                      partes.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY b.ID"),
                                  params);
      // The item rows carry the article in Columna1 (no builder writes IDARTICULO).
      for (; !rs.Eof(); rs.MoveNext())
        articulos << QStringLiteral(" {AUX_MV_CPTE.COLUMNA1}='") + TextoSeguro(textoCampo(rs, QStringLiteral("IdArticulo")).trimmed()) +
                         QStringLiteral("' ");
    });
    // A group with no matching article uses no printer change and no file number.
    if (articulos.isEmpty()) continue;
    ++grupo;
    // Each group prints on the printer in its row's Valor, whatever printer the voucher uses.
    protegido([&] { AplicaImpresora(textoCampo(filas, QStringLiteral("Valor"))); });
    // A run to a file writes a file of its own beside the note's, so the note's file stays the note.
    const QString archivoNota = r.ArchivoSalida();
    const bool aArchivo = (r.Destino() == 2 || r.Destino() == 3) && !archivoNota.trimmed().isEmpty();
    if (aArchivo) r.setArchivoSalida(ArchivoDeRubro(archivoNota, grupo));
    // The guard restores the note's file even when the run throws AbandonaImpresion, so a later
    // copy does not write into a group's file.
    const auto vuelve = qScopeGuard([&] {
      if (aArchivo) r.setArchivoSalida(archivoNota);
    });
    corre(archivo, c, {QString(), QString(), QString(), QStringLiteral("Encabezado = '") + rotulo + QLatin1Char('\''), QString()}, {},
          SeleccionRubros(c.seleccion, articulos), true);
  }
}
