-- The voucher views without joins of their own: a view with a LEFT JOIN inside cannot be flattened into a
-- query that joins it on the right of a LEFT JOIN (a receipt's rows joined to their voucher), and SQLite then
-- matches it through an automatic index that compares codes bytewise, so "PG" no longer finds "PG  ". Read
-- through correlated subqueries, the views stay one table's rows and keep its columns' collation and keys.
DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
  SELECT c.ID, c.TC, c.IdComprobante, c.IdComplemento, c.Fecha, c.Cuenta,
         (SELECT a.Descripcion FROM MA_CUENTAS a WHERE a.Codigo = c.Cuenta) AS NombreCuenta, c.Importe,
         c.Moneda, c.CondicionIva, c.documentotipo, c.documentonumero, c.TcOrigen, c.ComprobanteOrigen,
         (SELECT e.CodCpteAfip FROM MV_CPTE_ELECTRONICOS e
           WHERE e.TC = c.TC AND e.IdComprobante = c.IdComprobante AND e.IdComplemento = c.IdComplemento) AS CodCpteAfip,
         c.RetGan_Importe, c.RetIVA_importe, c.RETIBR_Importe, c.retsuss_importe, c.ImpDescuento1,
         c.ImporteNeto, c.IVA21, c.IVA105, c.IVA27, c.UNegocio, c.transporte, c.IdVendedor, c.Nombre
  FROM MV_CPTE c;

DROP VIEW V_MV_CPTE_ELECTRONICOS;
CREATE VIEW V_MV_CPTE_ELECTRONICOS AS
  SELECT e.TC, e.IdComprobante, e.IdComplemento, e.CAE, e.VtoCAE, e.CodCpteAfip,
         (SELECT c.Fecha FROM MV_CPTE c
           WHERE c.TC = e.TC AND c.IdComprobante = e.IdComprobante AND c.IdComplemento = e.IdComplemento) AS fecha_CPTE
  FROM MV_CPTE_ELECTRONICOS e;
