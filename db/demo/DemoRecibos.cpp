/*
 * Writes one collection receipt and one payment order, with everything their printing reads, in
 * four steps that CargaRecibosDemo runs in order: reference tables, voucher headers, applications,
 * then entry lines. Each voucher id such as "000100000501X" is split into branch (first 4
 * characters), number (next 8) and letter (the 13th). Type codes are padded to four characters, so
 * headers, applications and entries share the same keys.
 */
#include "DemoRecibos.h"

#include <QVariant>

#include "DemoDb.h"

namespace {

// Unlike u, a null pointer gives a null QVariant, which ejecuta binds as SQL NULL; it is used for
// the optional entry columns.
QVariant v(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

bool tablas(DemoDb& db) {
  return db.ejecuta(
             QStringLiteral("INSERT INTO TA_CPTE (Codigo, Descripcion, Sistema) VALUES ('FC', 'Factura', 'VENTAS'), "
                            "('NC', 'Nota de Crédito', 'VENTAS'), ('ND', 'Nota de Débito', 'VENTAS'), ('CB', 'Recibo', 'TESORERIA'), "
                            "('PG', 'Orden de Pago', 'TESORERIA'), ('FCC', 'Factura de Compra', 'COMPRAS'), "
                            "('NCC', 'Nota de Crédito de Compra', 'COMPRAS')")) &&
         db.ejecuta(QStringLiteral("INSERT INTO TA_BANCOS (IdBanco, Descripcion) VALUES ('011', 'Banco de la Nación Argentina'), "
                                   "('007', 'Banco de Galicia y Buenos Aires'), ('330', 'Nuevo Banco de Santa Fe')")) &&
         db.ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, Restringida) "
                                   "VALUES ('1.1.5.05', 'RETOTRA', 'Otras Retenciones Practicadas', 'RO', NULL, 0), "
                                   "('4.2.1.01', 'DESCOTO', 'Descuentos Otorgados', NULL, NULL, 0)")) &&
         db.ejecuta(QStringLiteral("INSERT INTO TA_CUENTASIVA (CB_RETIVA, CB_RETGAN, CB_RETIB, CB_DESCUENTO, PG_RETIVA, PG_RETGAN, "
                                   "PG_RETIB, PG_DESCUENTO, CFI_RETPERC, CFI_RETIGAN, CFI_RETIBTOS) VALUES ('1.1.5.01', "
                                   "'1.1.5.02', '1.1.5.03', '4.2.1.01', NULL, NULL, NULL, NULL, '1.1.5.01', '1.1.5.02', '1.1.5.03')")) &&
         db.ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX, GRUPO, POLITICANEGOCIO) VALUES "
                                   "('INCLUIRCUITLIBRADOR', 'SI', '', 'Cobranzas', 'False'), "
                                   "('CUENTADESCUENTOSOBTENIDOS', '5.2.1.01', '', 'Cobranzas', 'False'), "
                                   "('CTA_RET_OTRA_1.1.5.04', 'SU', '', 'Cobranzas', 'False'), "
                                   "('COBRANZASCOPIASPORPAGINA', '1', '', 'Cobranzas', 'False'), "
                                   "('COBRANZASITEMS', '-1', '', 'Cobranzas', 'False')"));
}

// One voucher header: tabla picks the header table, and importe is bound as text.
struct Cpte {
  const char *tabla, *tc, *id, *fecha, *cuenta, *importe;
};

bool comprobantes(DemoDb& db) {
  const Cpte cptes[] = {
      {"MV_CPTE", "FC", "000100001240A", "2024-06-20 12:00:00", "C00001", "3000"},
      {"MV_CPTE", "CB", "000100000501X", "2024-07-01 10:30:00", "C00001", "3121"},
      {"MV_CPTE", "PG", "000100000077X", "2024-07-02 09:00:00", "P00001", "5800"},
      {"MV_CPTE_COMPRAS", "FCC", "000300004567A", "2024-06-01 00:00:00", "P00001", "5000"},
      {"MV_CPTE_COMPRAS", "FCC", "000300004600A", "2024-06-05 00:00:00", "P00001", "1000"},
  };
  for (const Cpte& c : cptes) {
    // Only MV_CPTE rows get a Moneda column, fixed at '1'. For FC the statement becomes INSERT
    // INTO MV_CPTE (TC, IdComprobante, Fecha, Cuenta, Importe, Moneda) VALUES (?, ?, ?, ?, ?,
    // '1'). The table name is formatted in because SQLite binds values, not identifiers.
    const QString extra = QString::fromLatin1(c.tabla) == QLatin1String("MV_CPTE") ? QStringLiteral(", Moneda") : QString();
    const QString valor = extra.isEmpty() ? QString() : QStringLiteral(", '1'");
    if (!db.ejecuta(QStringLiteral("INSERT INTO %1 (TC, IdComprobante, Fecha, Cuenta, Importe%2) VALUES (?, ?, ?, ?, ?%3)")
                        .arg(u(c.tabla), extra, valor),
                    {u(c.tc).leftJustified(4), u(c.id), u(c.fecha), u(c.cuenta), u(c.importe)}))
      return false;
  }
  return true;
}

// One application of a paying voucher to an origin voucher. The NC row carries the receipt in
// tcPrint and idPrint instead of its own type and id.
struct Aplicacion {
  const char *tc, *id, *cuenta, *tcOrigen, *idOrigen, *importe, *tcPrint, *idPrint;
};

bool aplicaciones(DemoDb& db) {
  // The receipt's three applications sum to 1210.50 + 350 + 1500 = 3060.50, and with the credit
  // note's 60.50 they reach the 3121 of its header. The payment order's 5000 + 800 equal its 5800:
  // the first purchase invoice is covered in full and 800 of the second's 1000.
  const Aplicacion apls[] = {
      {"CB", "000100000501X", "C00001", "FC", "000100001234A", "1210.50", "CB", "000100000501X"},
      {"CB", "000100000501X", "C00001", "FC", "000100001235B", "350", "CB", "000100000501X"},
      {"CB", "000100000501X", "C00001", "FC", "000100001240A", "1500", "CB", "000100000501X"},
      // The credit note that pays the rest of the third invoice is printed with the receipt.
      {"NC", "000100000045A", "C00001", "FC", "000100001240A", "60.50", "CB", "000100000501X"},
      {"PG", "000100000077X", "P00001", "FCC", "000300004567A", "5000", "PG", "000100000077X"},
      {"PG", "000100000077X", "P00001", "FCC", "000300004600A", "800", "PG", "000100000077X"},
  };
  for (const Aplicacion& a : apls) {
    // For "000100001234A" the origin columns get "0001", "00001234" and "A".
    const QString id = u(a.idOrigen);
    if (!db.ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
                                   "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {u(a.tc).leftJustified(4), u(a.id), u(a.cuenta), u(a.tcOrigen).leftJustified(4), id, id.left(4), id.mid(4, 8),
                     id.mid(12, 1), u(a.importe), u(a.tcPrint).leftJustified(4), u(a.idPrint)}))
      return false;
  }
  return true;
}

// One entry line. Any field other than tc and id may be a null pointer and becomes NULL; amounts
// are text.
struct Asiento {
  const char *tc, *id, *fecha, *fechaSubdiario, *cabImporte, *cuenta, *detalle, *importe;
  const char *propio, *numero, *observaciones, *banco, *vencimiento, *cupon, *socio, *cuotas;
};

bool asientos(DemoDb& db) {
  // The receipt's media 500 + 800 + 700 + 600 + 300 and withholdings 100.50 + 60 sum to 3060.50,
  // equal to the three invoice applications. The customer line and cabImporte carry 3121, which
  // includes the credit note. The payment order's 4000 + 1300 + 300 + 100 + 100 equal its -5800
  // supplier line.
  const Asiento lineas[] = {
      // Receipt: the customer's line (no payment medium), then the media and the withholdings.
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "C00001", "Cancelación facturas de O'Brien y Cía.", "-3121", nullptr, nullptr,
       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.1.01", nullptr, "500", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.3.01", nullptr, "800", "0", "a123", "20-4711-3 ", "011", "2024-07-15",
       nullptr, nullptr, nullptr},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.3.01", nullptr, "700", nullptr, "00045678", nullptr, "007", "2024-07-30",
       nullptr, nullptr, nullptr},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.2.01", nullptr, "600", "0", "trf-991", nullptr, "011", "2024-07-01",
       nullptr, nullptr, nullptr},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.3.02", nullptr, "300", nullptr, nullptr, nullptr, nullptr, nullptr,
       "abc12", "4455", "3"},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.5.03", nullptr, "100.50", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"CB", "000100000501X", "2024-07-01", nullptr, "3121", "1.1.5.02", nullptr, "60", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      // Payment order: the supplier's line, an own cheque on the bank, cash, IVA, other and SUSS withholdings.
      {"PG", "000100000077X", "2024-07-02", nullptr, "5800", "P00001", "Pago facturas de junio", "-5800", nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr, nullptr, nullptr},
      {"PG", "000100000077X", "2024-07-02", nullptr, "5800", "1.1.2.01", nullptr, "4000", "1", "88776655", nullptr, "011", "2024-08-01",
       nullptr, nullptr, nullptr},
      {"PG", "000100000077X", "2024-07-02", nullptr, "5800", "1.1.1.01", nullptr, "1300", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"PG", "000100000077X", "2024-07-02", nullptr, "5800", "1.1.5.01", nullptr, "300", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"PG", "000100000077X", "2024-07-02", nullptr, "5800", "1.1.5.05", nullptr, "100", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"PG", "000100000077X", "2024-07-02", nullptr, "5800", "1.1.5.04", nullptr, "100", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      // The purchase invoices' own entries, which the payment order's lines show.
      {"FCC", "000300004567A", "2024-06-01", "2024-06-03", "5000", "P00001", nullptr, "-5000", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
      {"FCC", "000300004600A", "2024-06-05", nullptr, "1000", "P00001", nullptr, "-1000", nullptr, nullptr, nullptr, nullptr, nullptr,
       nullptr, nullptr, nullptr},
  };
  // Every line repeats its header's cabImporte. ChPropio is '1' only on the payment order's bank
  // cheque and '0' on two receipt lines; fechaSubdiario is set only on the first purchase invoice.
  for (const Asiento& a : lineas) {
    const QString id = u(a.id);
    // Branch, number and letter come from the id as in aplicaciones, so entries match their header
    // and applications on the same parts.
    if (!db.ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, FECHASUBDIARIO, CABIMPORTE, "
                                   "Cuenta, Detalle, Importe, ChPropio, NROCOMPROBANTEBANCARIO, tj_observaciones, IdBanco, "
                                   "Vencimiento, TJ_NroCupon, TJ_NroSocio, TJ_cuotas) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {u(a.tc).leftJustified(4), id.left(4), id.mid(4, 8), id.mid(12, 1), v(a.fecha), v(a.fechaSubdiario), v(a.cabImporte),
                     v(a.cuenta), v(a.detalle), v(a.importe), v(a.propio), v(a.numero), v(a.observaciones), v(a.banco), v(a.vencimiento),
                     v(a.cupon), v(a.socio), v(a.cuotas)}))
      return false;
  }
  return true;
}

}  // namespace

// Reference tables and headers go in before the rows that point at them, and && stops at the first
// failing step.
bool CargaRecibosDemo(DemoDb& db) { return tablas(db) && comprobantes(db) && aplicaciones(db) && asientos(db); }
