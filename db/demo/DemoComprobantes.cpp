/*
 * Fills the demo sales documents in three passes that run in order. documentos writes seven
 * document headers with their net and per-rate IVA totals and electronic authorisation rows.
 * lineas adds the article lines, the articles those lines name and customs batch records.
 * notasYTareas adds notes, other concepts, tasks, a task diary, currencies, rates and print
 * settings. Line, note and task rows tie back to a header through the TC and IdComprobante pair
 * with IdComplemento 0. The first failing statement makes the result false.
 */
#include "DemoComprobantes.h"

#include <QStringList>
#include <QVariant>

#include "DemoDb.h"

namespace {

// Shared empty QVariant that opc hands back when a document has no origin field.
const QVariant kNulo;

// One document header as text literals; tcOrigen and origen are null pointers except on the
// delivery note, which points at the order note it was made from.
struct Documento {
  const char* tc;
  const char* id;
  const char* fecha;
  const char* importe;
  const char* moneda;
  const char* condicionIva;
  const char* tcOrigen;
  const char* origen;
};

// Inserts the headers, then sets ImporteNeto and IVA per rate with separate UPDATEs, then the
// authorisation rows. Cuenta is the lowest account code starting with C, so customer accounts must
// be loaded first, or the subquery yields NULL. Worked totals for invoice 000100001234A: the 500
// and 110 lines plus the 100 freight concept at 21% give 710 × 0.21 = 149.10. The 600.50 cable
// line at 10.5% gives 63.05. 1310.50 + 149.10 + 63.05 = 1522.65, the header Importe.
bool documentos(DemoDb& db) {
  const Documento docs[] = {
      {"FC", "000100001234A", "2024-05-10 10:15:00", "1522.65", "1", "1", nullptr, nullptr},
      {"FC", "000100001235B", "2024-05-13 16:40:00", "350", "2", "5", nullptr, nullptr},
      {"NC", "000100000045A", "2024-05-20 09:00:00", "60.50", "1", "1", nullptr, nullptr},
      {"NP", "000100000077X", "2024-06-03 11:00:00", "21296", "1", "1", nullptr, nullptr},
      {"RM", "000100000310R", "2024-06-05 15:30:00", "20630.50", "1", "1", "NP", "000100000077X"},
      {"OT", "000100000012X", "2024-06-10 08:00:00", "45000", "1", "1", nullptr, nullptr},
      {"FC", "000200000088A", "2024-06-14 11:20:00", "1331", "1", "1", nullptr, nullptr},
  };
  for (const Documento& d : docs) {
    // opc maps a null pointer to kNulo, so only the delivery note gets TcOrigen and
    // ComprobanteOrigen values.
    auto opc = [](const char* s) { return s ? QVariant(u(s)) : kNulo; };
    // TC goes through leftJustified(4), so 'FC' is stored as 'FC  ', the same form the literal
    // inserts into MV_CPTE_ELECTRONICOS and the notes tables use.
    if (!db.ejecuta(
            QStringLiteral("INSERT INTO MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, Moneda, "
                           "CondicionIva, TcOrigen, ComprobanteOrigen) VALUES "
                           "(?, ?, 0, ?, (SELECT MIN(Codigo) FROM MA_CUENTAS WHERE Codigo LIKE 'C%'), ?, ?, ?, ?, ?)"),
            {u(d.tc).leftJustified(4), u(d.id), u(d.fecha), u(d.importe), u(d.moneda), u(d.condicionIva), opc(d.tcOrigen), opc(d.origen)}))
      return false;
  }
  // Net and IVA by rate: each document's lines and other concepts add up to its net amount.
  // The Córdoba unit's invoice is printed under that unit's company name and CUIT.
  return db.ejecuta(QStringLiteral("UPDATE MV_CPTE SET ImporteNeto = 1310.50, IVA21 = 149.10, IVA105 = 63.05 "
                                   "WHERE TC = 'FC' AND IdComprobante = '000100001234A'")) &&
         db.ejecuta(QStringLiteral(
             "UPDATE MV_CPTE SET ImporteNeto = 289.26, IVA21 = 60.74 WHERE TC = 'FC' AND IdComprobante = '000100001235B'")) &&
         db.ejecuta(
             QStringLiteral("UPDATE MV_CPTE SET ImporteNeto = 17600, IVA21 = 3696 WHERE TC = 'NP' AND IdComprobante = '000100000077X'")) &&
         db.ejecuta(QStringLiteral(
             "UPDATE MV_CPTE SET ImporteNeto = 17050, IVA21 = 3580.50 WHERE TC = 'RM' AND IdComprobante = '000100000310R'")) &&
         db.ejecuta(
             QStringLiteral("UPDATE MV_CPTE SET ImporteNeto = 50, IVA21 = 10.50 WHERE TC = 'NC' AND IdComprobante = '000100000045A'")) &&
         db.ejecuta(QStringLiteral("UPDATE MV_CPTE SET ImporteNeto = 1100, IVA21 = 231, UNegocio = '2   ' "
                                   "WHERE TC = 'FC' AND IdComprobante = '000200000088A'")) &&
         db.ejecuta(QStringLiteral("INSERT INTO MV_CPTE_ELECTRONICOS (TC, IdComprobante, IdComplemento, CAE, VtoCAE, CodCpteAfip) VALUES "
                                   "('FC  ', '000100001234A', 0, '74191234567890', '2024-05-20', 1), "
                                   "('FC  ', '000100001235B', 0, '74199876543210', '2024-05-23', 6), "
                                   "('NC  ', '000100000045A', 0, '74201112223334', '2024-05-30', 3), "
                                   "('FC  ', '000200000088A', 0, '74245556667778', '2024-06-24', 1)"));
}

// One article line. lote and serie hold pipe-separated lists in step: 'L-2024-01|L-2024-02' with
// '60|40' splits the 100 units across two batches, and 60 + 40 matches the line's quantity. Empty
// strings mean the line has no batch.
struct Linea {
  const char* tc;
  const char* id;
  const char* articulo;
  const char* descripcion;
  const char* unidad;
  const char* cantidad;
  const char* importe;
  const char* neto;
  const char* total;
  const char* alicuota;
  const char* lote;
  const char* serie;
};

// Writes the lines, then the four articles they name, then customs records for the lots. The order
// note has three lines and the delivery note made from it has two, so the 5 units of ART003 stay
// pending. Order note check: 50 + 550 + 17000 = 17600 net, and × 0.21 = 3696.
bool lineas(DemoDb& db) {
  const Linea lineas[] = {
      {"FC", "000100001234A", "ART001", "Tornillo 6x40 'cabeza' Phillips", "UN", "100", "5", "5", "500", "21", "L-2024-01|L-2024-02",
       "60|40"},
      {"FC", "000100001234A", "ART002", "Cable 2x1,5 mm", "RO", "2", "300.25", "300.25", "600.50", "10.5", "DESP-77", "2"},
      {"FC", "000100001234A", "ART003", "Caja de paso 10x10", "UN", "1", "110", "110", "110", "21", "L-77", "0"},
      {"NC", "000100000045A", "ART001", "Tornillo 6x40 'cabeza' Phillips", "UN", "10", "5", "5", "50", "21", "L-2024-01|L-2024-02\xC3\xBF",
       "6|4"},
      {"NP", "000100000077X", "ART001", "Tornillo 6x40 'cabeza' Phillips", "UN", "10", "5", "5", "50", "21", "", ""},
      {"NP", "000100000077X", "ART003", "Caja de paso 10x10", "UN", "5", "110", "110", "550", "21", "", ""},
      {"NP", "000100000077X", "ART004", "Interruptor termomagnético 2x20A", "UN", "2", "8500", "8500", "17000", "21", "", ""},
      {"RM", "000100000310R", "ART001", "Tornillo 6x40 'cabeza' Phillips", "UN", "10", "5", "5", "50", "21", "", ""},
      {"RM", "000100000310R", "ART004", "Interruptor termomagnético 2x20A", "UN", "2", "8500", "8500", "17000", "21", "", ""},
      {"FC", "000200000088A", "ART003", "Caja de paso 10x10", "UN", "10", "110", "110", "1100", "21", "", ""},
  };
  // The quantity is bound three times and the unit twice, with Equiv_UDBase 1, so each line's base
  // unit is the unit it was sold in. Discount, taxes and ControladoPor are fixed literals.
  for (const Linea& l : lineas)
    if (!db.ejecuta(QStringLiteral("INSERT INTO MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, "
                                   "Cantidad, Importe, Importe_S_IVA, Total, AlicIVA, Nro_Lote, Nro_Serie, PorcDto, Impuestos, "
                                   "ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN) VALUES "
                                   "(?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '', ?, ?, 1, ?)"),
                    {u(l.tc).leftJustified(4), u(l.id), u(l.articulo), u(l.descripcion), u(l.unidad), u(l.cantidad), u(l.importe),
                     u(l.neto), u(l.total), u(l.alicuota), u(l.lote), u(l.serie), u(l.cantidad), u(l.unidad), u(l.cantidad)}))
      return false;
  // Articles named by the lines, each with a supplier code. INSERT OR IGNORE leaves an existing
  // row with the same key as it was.
  const QList<QStringList> articulos = {
      {"ART001", u("Tornillo 6x40 'cabeza' Phillips"), "UN", "TP-640"},
      {"ART002", u("Cable 2x1,5 mm"), "RO", "CB-215"},
      {"ART003", u("Caja de paso 10x10"), "UN", "CP-1010"},
      {"ART004", u("Interruptor termomagnético 2x20A"), "UN", "IT-220"},
  };
  for (const QStringList& a : articulos)
    if (!db.ejecuta(QStringLiteral("INSERT OR IGNORE INTO MA_ARTICULOS (IdArticulo, Descripcion, IdUnidad, CodigoArtProveedor) "
                                   "VALUES (?, ?, ?, ?)"),
                    {a[0], a[1], a[2], a[3]}))
      return false;
  // Customs records keyed by lot number. DESP-77, L-77 and L-2024-01 match line lots, while
  // L-2024-02 has no record. One ControladoPor is NULL and one description has leading and
  // trailing spaces.
  return db.ejecuta(
      QStringLiteral("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion) VALUES "
                     "('DESP-77', '23001IC04000123X', 'China'), ('L-77', 'ZF-9981', '  Paraguay  '), ('L-2024-01', NULL, 'Brasil')"));
}

// Runs six multi-row statements written as SQL literals, with apostrophes doubled inside strings.
// Task Horas values fit minutes: 240 at 9000 per hour is 36000, and 210 at 100 is 350.
// valorHora_S_Iva is the hourly value over 1.21, as 9000 / 1.21 = 7438.02. The freight concept's
// 121 over 100 is the 21% rate. Configuration rows use INSERT OR IGNORE, so keys already present
// keep their values.
bool notasYTareas(DemoDb& db) {
  const QStringList sentencias = {
      u("INSERT INTO MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion, Importe, Importe_S_IVA, fechavj, NroViaje) "
        "VALUES ('FC  ', '000100001234A', 0, 'EN', 'Entrega en depósito de O''Higgins 1230', NULL, NULL, NULL, NULL), "
        "('FC  ', '000100001234A', 0, 'PP', 'Gracias por su compra', NULL, NULL, NULL, NULL), "
        "('FC  ', '000100001234A', 0, 'OC', 'Flete a obra ''Los Álamos''', 121, 100, '2024-05-11', 'V-17'), "
        "('FC  ', '000100001234A', 0, 'OC', 'Descarga', 0, 0, NULL, NULL), "
        "('OT  ', '000100000012X', 0, 'EN', 'Orden de trabajo en planta', NULL, NULL, NULL, NULL)"),
      u("INSERT INTO MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IDTAREA, Descripcion, descripcionadicional, Horas, ValorHora, "
        "Total, valorHora_S_Iva) VALUES "
        "('FC  ', '000100001235B', 0, 'T10', 'Instalación de tablero', 'Incluye cableado del ''tablero'' principal', 210, 100, 350, "
        "82.64), "
        "('OT  ', '000100000012X', 0, 'T01', 'Relevamiento eléctrico', '', 240, 9000, 36000, 7438.02), "
        "('OT  ', '000100000012X', 0, 'T03', 'Puesta a tierra', '   ', 60, 9000, 9000, 7438.02)"),
      u("INSERT INTO MV_DIARIOS (TC, IdComprobante, IdComplemento, IDTAREA, Descripcion, Observaciones, Minutos) VALUES "
        "('OT  ', '000100000012X', 0, 'T02', 'Tendido de cañerías', 'Sector ''A'' terminado', 150), "
        "('OT  ', '000100000012X', 0, 'T02', 'Tendido de cañerías', 'Sector ''B'' a medias', 45)"),
      u("INSERT INTO ta_monedas (Codigo, Descripcion) VALUES ('1', 'Pesos'), ('2', 'Dólares'), ('3', 'Euros')"),
      u("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES "
        "('2024-05-12 10:00:00', 880.5, 950), ('2024-05-13 09:00:00', 881.25, 951), ('2024-05-13 15:00:00', 882.75, 952.5), "
        "('2024-05-14 09:00:00', 884, 953)"),
      u("INSERT OR IGNORE INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, GRUPO, POLITICANEGOCIO) VALUES "
        "('RETAIL', 'SI', '', 'Ventas', 'False'), ('PrintLogo_FC_NC_ND', 'SI', '', 'Impresion', 'False'), "
        "('FORMULARIOS_LOGO_IZQUIERDA', 'NO', '', 'Impresion', 'False'), ('RutaImagenes', 'imagenes/', '', 'Impresion', 'False')"),
  };
  // Stops at the first failing statement; the statements after it are not run.
  for (const QString& s : sentencias)
    if (!db.ejecuta(s)) return false;
  return true;
}

}  // namespace

// && short-circuits in order, so no lines are written after a header failure and no notes after a
// line failure.
bool CargaComprobantesDemo(DemoDb& db) { return documentos(db) && lineas(db) && notasYTareas(db); }
