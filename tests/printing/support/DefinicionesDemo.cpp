/*
 * Helpers for the print tests over a demo database. The report definitions found in the source
 * tree's reports folder are listed and mapped to a demo case each. Each case carries how to print
 * it, which voucher to print and the texts expected in the output. comandaDemo seeds order
 * documents, which imprimeDefinicion prints without building auxiliary data. imprimeDefinicion
 * prints one case through a PDF executor and hands back the files and report names.
 */
#include "printing/support/DefinicionesDemo.h"

#include <QDir>

#include "db/SuiteSchema.h"
#include "platform/reportlib/Reporte.h"
#include "printdata/GeneraAuxiliarComprobantes.h"
#include "printdata/support/BaseDemoImpresion.h"
#include "printing/ImprimirAsientos.h"
#include "printing/ImprimirComprobante.h"
#include "printing/support/ImpresionPdf.h"
#include "receipts/GeneraAuxiliarRecibo.h"

// The folder comes from ZEN_SOURCE_DIR; if that is unset the path becomes "/reports". Names are
// sorted, and completeBaseName strips only the last extension, so "eFC-A.json" gives "eFC-A".
QStringList definicionesEnviadas() {
  QStringList nombres;
  const QDir carpeta(qEnvironmentVariable("ZEN_SOURCE_DIR") + QStringLiteral("/reports"));
  for (const QString& archivo : carpeta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
    nombres << QFileInfo(archivo).completeBaseName();
  return nombres;
}

// Every definition the program ships, with the demo voucher it prints. A definition missing here fails the
// test: a new one comes with its voucher.
QMap<QString, CasoDefinicion> casosDefiniciones() {
  using C = CasoDefinicion;
  // An id has four digits of point of sale, eight of number and a letter: "000100001234A" splits
  // into "0001", "00001234" and "A". Where given, the fourth and fifth values are a form name and
  // a date. ParteConsumoPE carries a second list of texts. Bonos cases have no document type;
  // their id is a view name used in the selection formula.
  return {
      {"eFC-A",
       {C::Comprobante,
        "FC",
        "000100001234A",
        {},
        {},
        {"FACTURA A", "Nº 0001-00001234", "CUIT: 30-71082085-2", "Neto gravado: 1.310,50", "IVA 21 %: 149,10", "IVA 10,5 %: 63,05",
         "TOTAL $ 1.522,65", "Vencimiento del CAE: 20/05/2024"}}},
      {"eFC-B",
       {C::Comprobante,
        "FC",
        "000100001235B",
        {},
        {},
        {"FACTURA B", "Nº 0001-00001235", "Instalación de tablero", "Moneda: Dólares", "Cotización: 882,75", "TOTAL Dólares 350,00"}}},
      {"eNC-A", {C::Comprobante, "NC", "000100000045A", {}, {}, {"NOTA DE CRÉDITO A", "Nº 0001-00000045"}}},
      {"FC",
       {C::Comprobante,
        "FC",
        "000100001240A",
        "FC",
        {},
        {"FACTURA A", "Nº 0001-00001240", "Caja de paso 10x10", "Flete a obra", "Neto gravado: 2.479,34", "IVA 21 %: 520,66",
         "TOTAL $ 3.000,00", "Son: tres mil Pesos"}}},
      {"NP", {C::Comprobante, "NP", "000100000077X", {}, {}, {"NOTA DE PEDIDO", "Interruptor termomagnético 2x20A"}}},
      {"RM", {C::Comprobante, "RM", "000100000310R", {}, {}, {"REMITO", "Nº 0001-00000310", "DOCUMENTO NO VÁLIDO COMO FACTURA"}}},
      {"OT", {C::Comprobante, "OT", "000100000012X", {}, {}, {"ORDEN DE TRABAJO", "Relevamiento eléctrico", "Puesta a tierra"}}},
      // The receipt names its customer as the invoices do: one identity per party across the demo.
      {"CBCT-X",
       {C::Comprobante,
        "CBCT",
        "000200000501X",
        {},
        {},
        {"RECIBO", "Nº 0002-00000501", "Fecha: 10/05/2024", "Recibimos de: C00001", "CUIT: 30-71082085-2", "Caja en pesos"}}},
      {"PG-X",
       {C::Comprobante,
        "PG",
        "000100000077X",
        {},
        {},
        {"ORDEN DE PAGO", "Nº 0001-00000077", "Fecha: 02/07/2024", "Pagamos a: P00001", "88776655"}}},
      {"LiqOPG", {C::Comprobante, "PG", "000100000077X", "LiqOPG", {}, {"ORDEN DE PAGO", "Nº 0001-00000077"}}},
      {"Asientos", {C::Comprobante, "AS", "000100000099X", {}, "31/05/2024", {"Asiento Nº 3120", "Venta mayorista mayo"}}},
      {"AsientoCCosto",
       {C::Comprobante, "AS", "000100000100X", "Asientos con Centro de Costo", "30/06/2024", {"Centro de costo: ADM Administración"}}},
      {"AsientoSueldosCC",
       {C::Comprobante, "AS", "000100000100X", "Asientos con Centro de Costo", "30/06/2024", {"Resumen por centro de costo"}}},
      {"Asientos_80mm", {C::Asiento80mm, "AS", "000100000099X", {}, {}, {"Asiento Nº 3120", "Totales 12.100,00 12.100,00"}}},
      {"COMANDA",
       {C::Comprobante,
        "PEC",
        "000100000042X",
        {},
        {},
        {"COMANDA", "Milanesa", "Mesa: 12", "Mozo: Florencia Bruno", "Cliente: Juan Pérez", "0,35 Queso"}}},
      {"COMANDA_COCINA", {C::Comprobante, "PECO", "000100000042X", {}, {}, {"COMANDA COCINA", "Milanesa"}}},
      {"COMANDA_BAR", {C::Comprobante, "PEBA", "000100000042X", {}, {}, {"COMANDA BAR", "Vino de la casa"}}},
      {"COMANDA_BAR2", {C::Comprobante, "PEBR", "000100000042X", {}, {}, {"COMANDA BAR 2", "Vino de la casa"}}},
      {"ParteConsumoPE",
       {C::Comprobante,
        "PE",
        "000100000042X",
        {},
        {},
        {"PARTE DE CONSUMO", "Nº 0001-00000042", "Milanesa", "Vino de la casa", "Mesa: 12"},
        {"0001-00000043", "Ñoquis", "Mesa: 7", "0001-00001234", "Tornillo", "Caja de paso", "Interruptor"}}},
      {"RP_V_MV_BONOS", {C::Bonos, {}, "v_mv_bonos", {}, {}, {"Reporte de Chequeras de Bonos", "Página 1 de"}}},
      {"rp_v_mv_bonos_recepcionados", {C::Bonos, {}, "v_bonos_recepcion", {}, {}, {"Chequeras de Bonos Recepcionadas", "Página 1 de"}}},
  };
}

// If sqlite_master has no MV_CPTE table, the tables are reached through the names db::hiddenName
// gives. Otherwise the plain names are used.
void comandaDemo(const BaseDemoImpresion& b) {
  const bool suite = BaseDatos::consulta(b.empresa(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'MV_CPTE'")).isEmpty();
  const QString cabeceras = suite ? db::hiddenName(QStringLiteral("MV_CPTE")) : QStringLiteral("MV_CPTE");
  const QString lineas = suite ? db::hiddenName(QStringLiteral("MV_CPTEINSUMOS")) : QStringLiteral("MV_CPTEINSUMOS");
  // Two PE orders are inserted: 42 with three lines, including a 0.35 quantity, and 43 with one
  // line. transporte holds the table number, shown as "Mesa: 12". The stored type is padded to
  // four characters. Print settings are also added for each order-derived type so each one has a
  // configured destination.
  b.ejecuta(QStringLiteral("INSERT INTO %1 (ID, TC, IdComprobante, IdComplemento, Fecha, transporte, IdVendedor, Nombre, Importe) VALUES "
                           "(90001,'PE  ','000100000042X',0,'2024-06-21 21:40:00','12','0002','Juan Pérez',16900.5);"
                           "INSERT INTO %2 (ID, TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, Cantidad, Importe) VALUES "
                           "(90001,'PE  ','000100000042X',0,'M','Milanesa',2,1500),"
                           "(90002,'PE  ','000100000042X',0,'V','Vino de la casa reserva especial',1,12500.5),"
                           "(90003,'PE  ','000100000042X',0,'Q','Queso pesable',0.35,2000);"
                           "INSERT INTO %1 (ID, TC, IdComprobante, IdComplemento, Fecha, transporte, IdVendedor, Nombre, Importe) VALUES "
                           "(90002,'PE  ','000100000043X',0,'2024-06-21 21:45:00','7','0002','Lucía Gómez',4200);"
                           "INSERT INTO %2 (ID, TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, Cantidad, Importe) VALUES "
                           "(90004,'PE  ','000100000043X',0,'N','Ñoquis',2,2100);"
                           "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, DestinoDefault) VALUES "
                           "('PEC','X',NULL,'','1','Impresora'),('PECO','X',NULL,'','1','Impresora'),('PEBA','X',NULL,'','1','Impresora'),"
                           "('PEBR','X',NULL,'','1','Impresora'),('PE','X',NULL,'','1','Impresora')")
                .arg(cabeceras, lineas));
}

// reportes must point to a list. It receives the report names the executor ran, while the return
// value is the files it wrote into dir.
QStringList imprimeDefinicion(const QString& nombre, const CasoDefinicion& c, const QString& dir, QStringList* reportes) {
  EjecutorAPdf r(dir);
  // The 80mm journal entry is printed directly with fixed entry number, year and flags, building
  // no auxiliary data.
  if (c.via == CasoDefinicion::Asiento80mm) {
    ImprimirAsiento(c.tc, c.id.left(4), c.id.mid(4, 8), c.id.mid(12, 1), QStringLiteral("5"), QStringLiteral("3120"), rt::Value(2024),
                    false, false, true);
  } else if (c.via == CasoDefinicion::Bonos) {
    // For the Bonos views the filter uses the view name from the case id, as "{v_mv_bonos.IdBono}
    // <= 1040", and passes the company name as a parameter.
    r.EjecutaReporte(nombre, {QString()}, QStringLiteral("{%1.IdBono} <= 1040").arg(c.id), QString(),
                     {QStringLiteral("NombreEmpresa = 'Distribuidora Río Paraná S.R.L.'")}, {});
  } else {
    QString tc = c.tc;
    QStringList parametros;
    // Receipts and payment orders build their auxiliary data through the receipt generator. A
    // payment order names party P00001; the others name none.
    if (QStringList{"CB", "CBCT", "PG"}.contains(c.tc)) {
      GeneraAuxiliarRecibo_PagoCobranza(c.tc, c.id.left(4), c.id.mid(4, 8), c.id.mid(12, 1),
                                        c.tc == QLatin1String("PG") ? QStringLiteral("P00001") : QString(), parametros, 1, -1);
    } else if (!QStringList{"AS", "PE", "PEC", "PECO", "PEBA", "PEBR"}.contains(c.tc)) {
      GeneraAuxiliarComprobantes(tc, c.id.left(4), c.id.mid(4, 8), c.id.mid(12, 1), QStringLiteral("0"), 3);
    }
    QStringList orden{QString()};
    QString seleccion;
    // These are passed as named variables because the call takes them as lvalues; the destination
    // is a file.
    int destino = reportlib::Reporte::DestinoArchivo;
    bool contable = false;
    // The document type is passed both as the type and in the fourth position, alongside the
    // case's date and form name.
    ImprimirComprobante(c.tc, c.id, QStringLiteral("0"), c.tc, orden, seleccion, parametros, destino, false, c.fecha, c.formulario,
                        contable, true);
  }
  *reportes = r.reportes;
  return r.archivos;
}
