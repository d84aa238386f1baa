/*
 * Runs a fixed list of statements in order through DemoDb::ejecuta and stops at the first failure.
 * Most of the statements derive mailing data from MA_CONTACTOS, MA_EMAIL, MA_CUENTAS and
 * MA_CLIENTES rows written by earlier fills.
 */
#include "DemoEnvios.h"

#include <QStringList>

#include "DemoDb.h"

bool CargaEnviosDemo(DemoDb& db) {
  // The second contact UPDATE must follow the first, because the first sets MAILOT to 0 on every
  // contact with an address. The second then flags the lowest IdContacto of each CuentaRel, with
  // or without an address. MIN(eMail) keeps one address per account, the lowest by text order.
  // Customers with no matching MA_CUENTAS row get a NULL Fax.
  const QStringList sentencias = {
      QStringLiteral("INSERT INTO v_ma_email (codigoactivador, baja, SinConfirmacion, De, Para, Asunto, mensaje) VALUES "
                     "('FC', 0, 1, 'facturacion@rioparana.com.ar', 'administracion@rioparana.com.ar', 'Factura ', "
                     "'Adjuntamos la factura de su compra. Muchas gracias.'), "
                     "('FCE', 0, 0, 'facturacion@rioparana.com.ar', NULL, 'Factura de crédito electrónica ', NULL), "
                     "('NC', 0, 0, 'facturacion@rioparana.com.ar', NULL, 'Nota de crédito ', 'Adjuntamos la nota de crédito.'), "
                     "('CB,CBCT,CBFP', 0, 1, 'cobranzas@rioparana.com.ar', NULL, 'Recibo ', 'Adjuntamos el recibo de su pago.'), "
                     "('PG,OPG', 0, NULL, 'pagos@rioparana.com.ar', NULL, 'Orden de pago ', NULL), "
                     "('RM', 1, 1, 'deposito@rioparana.com.ar', NULL, 'Remito ', NULL)"),
      // Contacts with an address receive vouchers; the first of each account also work orders.
      QStringLiteral("UPDATE MA_CONTACTOS SET mailPGCB = 1, MAILOT = 0, MAILOC = 0 WHERE eMail IS NOT NULL"),
      QStringLiteral("UPDATE MA_CONTACTOS SET MAILOT = 1 WHERE IdContacto IN "
                     "(SELECT MIN(IdContacto) FROM MA_CONTACTOS GROUP BY CuentaRel)"),
      QStringLiteral("INSERT INTO MA_CUENTASADIC (Codigo, Mail) SELECT Cuenta, MIN(eMail) FROM MA_EMAIL GROUP BY Cuenta"),
      QStringLiteral("UPDATE MA_CLIENTES SET Fax = (SELECT Telefono FROM MA_CUENTAS m WHERE m.Codigo = MA_CLIENTES.Codigo)"),
      QStringLiteral("INSERT INTO ta_clasificaciones (Codigo, Descripcion, Color) VALUES ('1', 'Mayorista', '15132390'), "
                     "('2', 'Minorista', '14745599'), ('3', 'Moroso', '11119103'), ('4', 'Sin clasificar', NULL)"),
  };
  for (const QString& s : sentencias)
    if (!db.ejecuta(s)) return false;
  return true;
}
