-- The suite's views show what its programs read of them: a voucher's business unit, table, waiter and customer
-- name (V_MV_CPTE), an electronic voucher's date (V_MV_CPTE_ELECTRONICOS.fecha_CPTE), the quantities a line
-- has prepared and still to invoice (V_MV_CPTEINSUMOS) and an article's weighing flag, kitchen/bar marks and
-- group (V_MA_ARTICULOS). Printing reads them there, not in the tables behind.
DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
  SELECT c.ID, c.TC, c.IdComprobante, c.IdComplemento, c.Fecha, c.Cuenta, a.Descripcion AS NombreCuenta, c.Importe,
         c.Moneda, c.CondicionIva, c.documentotipo, c.documentonumero, c.TcOrigen, c.ComprobanteOrigen,
         e.CodCpteAfip, c.RetGan_Importe, c.RetIVA_importe, c.RETIBR_Importe, c.retsuss_importe, c.ImpDescuento1,
         c.ImporteNeto, c.IVA21, c.IVA105, c.IVA27, c.UNegocio, c.transporte, c.IdVendedor, c.Nombre
  FROM MV_CPTE c
  LEFT JOIN MA_CUENTAS a ON a.Codigo = c.Cuenta
  LEFT JOIN MV_CPTE_ELECTRONICOS e ON e.TC = c.TC AND e.IdComprobante = c.IdComprobante AND e.IdComplemento = c.IdComplemento;

DROP VIEW V_MV_CPTE_ELECTRONICOS;
CREATE VIEW V_MV_CPTE_ELECTRONICOS AS
  SELECT e.TC, e.IdComprobante, e.IdComplemento, e.CAE, e.VtoCAE, e.CodCpteAfip, c.Fecha AS fecha_CPTE
  FROM MV_CPTE_ELECTRONICOS e
  LEFT JOIN MV_CPTE c ON c.TC = e.TC AND c.IdComprobante = e.IdComprobante AND c.IdComplemento = e.IdComplemento;

DROP VIEW V_MV_CPTEINSUMOS;
CREATE VIEW V_MV_CPTEINSUMOS AS
  SELECT ID, TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, Cantidad, Importe, Importe_S_IVA,
         Total, AlicIVA, Nro_Lote, Nro_Serie, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase,
         Equiv_UDBase, CANTIDAD_ORIGEN, Ud_Pr, Importe_Ud, Cantidadpreparada, CANTIDADAFACTURAR
  FROM MV_CPTEINSUMOS;

DROP VIEW V_MA_ARTICULOS;
CREATE VIEW V_MA_ARTICULOS AS
  SELECT a.IdArticulo, a.Descripcion, a.IdFamilia, f.Descripcion AS Familia, a.IdUnidad, a.CodigoArtProveedor,
         COALESCE((SELECT SUM(s.Cantidad) FROM MV_STOCK s WHERE s.IdArticulo = a.IdArticulo), 0) AS Stock,
         a.Precio1, a.Precio2, a.Precio3, a.Precio4, a.Precio5, a.Precio6, a.Precio7, a.Precio8, a.Suspendido,
         a.Pesable, a.talledefault, a.idrubro
  FROM MA_ARTICULOS a LEFT JOIN TA_FAMILIAS f ON f.IdFamilia = a.IdFamilia;
