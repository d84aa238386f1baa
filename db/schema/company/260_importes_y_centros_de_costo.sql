-- What the printed invoice and the cost-centre entry read beyond the earlier scripts: a sales document's net
-- amount and IVA by rate (Importe = ImporteNeto + IVA21 + IVA105 + IVA27), and the cost centre an entry line
-- is charged to, with the entry's debit and credit by cost centre.
ALTER TABLE MV_CPTE ADD COLUMN ImporteNeto money;
ALTER TABLE MV_CPTE ADD COLUMN IVA21 money;
ALTER TABLE MV_CPTE ADD COLUMN IVA105 money;
ALTER TABLE MV_CPTE ADD COLUMN IVA27 money;

DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
  SELECT c.ID, c.TC, c.IdComprobante, c.IdComplemento, c.Fecha, c.Cuenta, a.Descripcion AS NombreCuenta, c.Importe,
         c.Moneda, c.CondicionIva, c.documentotipo, c.documentonumero, c.TcOrigen, c.ComprobanteOrigen,
         e.CodCpteAfip, c.RetGan_Importe, c.RetIVA_importe, c.RETIBR_Importe, c.retsuss_importe, c.ImpDescuento1,
         c.ImporteNeto, c.IVA21, c.IVA105, c.IVA27
  FROM MV_CPTE c
  LEFT JOIN MA_CUENTAS a ON a.Codigo = c.Cuenta
  LEFT JOIN MV_CPTE_ELECTRONICOS e ON e.TC = c.TC AND e.IdComprobante = c.IdComprobante AND e.IdComplemento = c.IdComplemento;

CREATE TABLE TA_CENTROSCOSTO (
  Codigo      varchar(10) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(Codigo) <= 10),
  Descripcion TEXT COLLATE ZEN_CI
);
ALTER TABLE MV_ASIENTOS ADD COLUMN CentroCosto varchar(10) COLLATE ZEN_CI CHECK (length(CentroCosto) <= 10);

DROP VIEW V_MV_ASIENTOS;
CREATE VIEW V_MV_ASIENTOS AS
  SELECT a.ID, a.TC, a.SUCURSAL, a.NUMERO, a.LETRA, a."NUMERO ASIENTO", a.MES_OPERATIVO, a.PERIODO, a.FECHA,
         a.Cuenta, c.Descripcion AS NombreCuenta, a.Importe, a.MedioDePago, a."DEBE-HABER", a.Leyenda,
         CASE WHEN a."DEBE-HABER" = 'D' THEN a.Importe END AS Debe,
         CASE WHEN a."DEBE-HABER" = 'D' THEN NULL ELSE a.Importe END AS Haber,
         COALESCE(a.CentroCosto, '') AS CentroCosto, COALESCE(cc.Descripcion, 'Sin centro de costo') AS NombreCentroCosto
  FROM MV_ASIENTOS a
  LEFT JOIN MA_CUENTAS c ON c.Codigo = a.Cuenta
  LEFT JOIN TA_CENTROSCOSTO cc ON cc.Codigo = a.CentroCosto;

CREATE VIEW V_MV_ASIENTOS_CC AS
  SELECT TC, SUCURSAL, NUMERO, LETRA, "NUMERO ASIENTO", MES_OPERATIVO, PERIODO, CentroCosto, NombreCentroCosto,
         SUM(Debe) AS Debe, SUM(Haber) AS Haber
  FROM V_MV_ASIENTOS
  GROUP BY TC, SUCURSAL, NUMERO, LETRA, "NUMERO ASIENTO", MES_OPERATIVO, PERIODO, CentroCosto, NombreCentroCosto;
