/*
 * Adds the print-side demo data as one fixed list of SQL statements run in order. Several
 * statements build on MV_CPTE rows from earlier fills: the receipt header copies its customer from
 * invoice 0001-00001234 A, and the invoice update and CUIT stamping change existing vouchers. For
 * that reason zen_demo runs this after the vouchers and receipts fills.
 */
#include "DemoImpresion.h"

#include <QStringList>

#include "DemoDb.h"

bool CargaImpresionDemo(DemoDb& db) {
  // Each entry number balances. Receipt 3101 debits 212.15 cash and 100 card against 312.15 on
  // 131001. Entry 3120 debits 12100 against 10000 sales plus 2100 IVA, which is 21 % of 10000.
  // Payroll 3130 debits salaries 850000 + 1240000.50 + 610000 = 2700000.50 and contributions
  // 187000 + 272800.11 = 459800.11, each matched by one credit with no cost centre. The header's
  // 1522.65 is the 312.15 applied here plus the receipts' 1210.50. A doubled backslash in these
  // literals reaches SQL as one backslash.
  const QStringList sentencias = {
      // Invoices, credit notes and purchase invoices come with the receipts' voucher types.
      "INSERT INTO TA_CPTE (Codigo, Descripcion, SISTEMA) VALUES ('CBCT','Recibo','VENTAS'),('AS','Asiento manual','CONTABLE')",
      "INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES ('1','Responsable Inscripto'),('5','Consumidor Final')",
      "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, GRUPO) VALUES ('RUTA_FORMULARIOS_EFACTURA','C:\\Reportes\\eFactura','Impresion'),"
      "('copias_efactura','3','Impresion'),('NROINGRESOSBRUTOS','021-334455-6','Empresa'),"
      "('INICIOACTIVIDADES','01/04/2009','Empresa')",
      "INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES "
      "('FC-A','C:\\Reportes\\eFactura\\eFC-A.rpt',NULL,NULL,NULL),('NC-A','C:\\Reportes\\eFactura\\eNC-A.rpt',NULL,NULL,NULL),"
      "('CBCT-X','C:\\Reportes\\CBCT-X.rpt',NULL,NULL,NULL),('CB-X','C:\\Reportes\\CBCT-X.rpt',NULL,NULL,NULL),"
      "('PG-X','C:\\Reportes\\PG-X.rpt',NULL,NULL,NULL)",
      "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault) VALUES "
      "('FC','A',NULL,'Administracion|LPT1','3','60','Pantalla'),('NC','A',NULL,'Administracion|LPT1','2','60','Pantalla'),"
      "('CBCT','X',NULL,'','1','60','Pantalla')",
      "INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES ('111001','Caja en pesos','EF'),"
      "('113002','Tarjeta Cabal','TJ'),('131001','Deudores por ventas',NULL),('411001','Ventas',NULL),"
      "('213001','IVA débito fiscal',NULL)",
      // Counter receipt 0002-00000501 X: the invoice 0001-00001234 A paid on its day in part, cash and card; the
      // receipts' demo collects the rest (1210,50) in July, so the invoice ends settled.
      "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, Sucursal, Numero, letra, CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
      "sucursal_origen, numero_origen, letra_origen, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES ('CBCT','000200000501X','0002',"
      "'00000501','X','C00001','FC','000100001234A','0001','00001234','A',312.15,'CBCT','000200000501X')",
      "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, \"NUMERO ASIENTO\", MES_OPERATIVO, PERIODO, FECHA, Cuenta, Importe, "
      "MedioDePago, \"DEBE-HABER\", Leyenda, TJ_NroCupon, TJ_cuotas) VALUES "
      "('CBCT','0002','00000501','X',3101,5,2024,'2024-05-10','111001',212.15,'EF','D','Cobranza en efectivo',NULL,NULL),"
      "('CBCT','0002','00000501','X',3101,5,2024,'2024-05-10','113002',100,'TJ','D','Cupón 44812','44812','1'),"
      "('CBCT','0002','00000501','X',3101,5,2024,'2024-05-10','131001',312.15,NULL,'H','A cuenta FC A 0001-00001234',NULL,NULL)",
      // Accounting voucher 0001-00000099 X with two entries on its date.
      "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, \"NUMERO ASIENTO\", MES_OPERATIVO, PERIODO, FECHA, Cuenta, Importe, "
      "MedioDePago, \"DEBE-HABER\", Leyenda) VALUES "
      "('AS','0001','00000099','X',3120,5,2024,'2024-05-31','131001',12100,NULL,'D','Venta mayorista mayo'),"
      "('AS','0001','00000099','X',3120,5,2024,'2024-05-31','411001',10000,NULL,'H','Venta mayorista mayo'),"
      "('AS','0001','00000099','X',3120,5,2024,'2024-05-31','213001',2100,NULL,'H','IVA 21 %'),"
      "('AS','0001','00000099','X',3121,5,2024,'2024-05-31','111001',15000.75,NULL,'D','Depósito de cierre'),"
      "('AS','0001','00000099','X',3121,5,2024,'2024-05-31','131001',15000.75,NULL,'H','Depósito de cierre')",
      // Payroll entry 0001-00000100 X of June, its salaries charged to three cost centres.
      "INSERT INTO TA_CENTROSCOSTO (Codigo, Descripcion) VALUES ('ADM','Administración'),('VTA','Ventas'),('DEP','Depósito')",
      "INSERT INTO MA_CUENTAS (Codigo, Descripcion, MedioDePago) VALUES ('521001','Sueldos y jornales',NULL),"
      "('521002','Cargas sociales',NULL),('214001','Sueldos a pagar',NULL),('214002','Cargas sociales a pagar',NULL)",
      "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, \"NUMERO ASIENTO\", MES_OPERATIVO, PERIODO, FECHA, Cuenta, Importe, "
      "MedioDePago, \"DEBE-HABER\", Leyenda, CentroCosto) VALUES "
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','521001',850000,NULL,'D','Sueldos junio','ADM'),"
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','521001',1240000.50,NULL,'D','Sueldos junio','VTA'),"
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','521001',610000,NULL,'D','Sueldos junio','DEP'),"
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','521002',187000,NULL,'D','Contribuciones junio','ADM'),"
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','521002',272800.11,NULL,'D','Contribuciones junio','VTA'),"
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','214001',2700000.50,NULL,'H','Sueldos a pagar junio',NULL),"
      "('AS','0001','00000100','X',3130,6,2024,'2024-06-30','214002',459800.11,NULL,'H','Cargas sociales a pagar junio',NULL)",
      // The counter receipt's own header: its day and its customer, as every voucher has one.
      "INSERT INTO MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, Moneda) "
      "SELECT 'CBCT', '000200000501X', 0, '2024-05-10 10:20:00', Cuenta, 1522.65, '1' FROM MV_CPTE "
      "WHERE TC = 'FC' AND IdComprobante = '000100001234A'",
      // Invoice 0001-00001240 A of the receipts' demo, with its lines: net 2479,34 at 21 %.
      "INSERT INTO MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, Cantidad, Importe, "
      "Importe_S_IVA, Total, AlicIVA, Nro_Lote, Nro_Serie, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, "
      "CANTIDAD_ORIGEN) VALUES ('FC  ','000100001240A',0,'ART003','Caja de paso 10x10','UN',10,110,110,1100,21,'','',0,0,'',10,'UN',1,10),"
      "('FC  ','000100001240A',0,'ART001','Tornillo 6x40 ''cabeza'' Phillips','UN',200,5,5,1000,21,'','',0,0,'',200,'UN',1,200)",
      "INSERT INTO MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion, Importe, Importe_S_IVA) VALUES "
      "('FC  ','000100001240A',0,'OC','Flete a obra',459,379.34)",
      "UPDATE MV_CPTE SET ImporteNeto = 2479.34, IVA21 = 520.66, CondicionIva = '1' WHERE TC = 'FC' AND IdComprobante = '000100001240A'",
      // One identity per party: every voucher names its account's CUIT.
      "UPDATE MV_CPTE SET documentotipo = 'CUIT', documentonumero = (SELECT Cuit FROM MA_CUENTAS WHERE Codigo = MV_CPTE.Cuenta) "
      "WHERE Cuenta IN (SELECT Codigo FROM MA_CUENTAS WHERE Cuit IS NOT NULL)",
  };
  // The loop stops at the first failing statement. Earlier statements stay in the caller's open
  // transaction, which zen_demo discards together with the temporary file.
  for (const QString& s : sentencias)
    if (!db.ejecuta(s)) return false;
  return true;
}
