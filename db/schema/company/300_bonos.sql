-- Voucher booklets handed to accounts: loaded on a date, later invoiced (IdComprobante set), cancelled
-- (Anulado), and their vouchers received back (Recepcionados, FechaRecepcion).
CREATE TABLE MV_BONOS (
  IdBono         INTEGER NOT NULL PRIMARY KEY,
  Cuenta         TEXT COLLATE ZEN_CI NOT NULL,
  FechaCarga     DATETIME NOT NULL,
  BonoDesde      INTEGER NOT NULL,
  BonoHasta      INTEGER NOT NULL,
  Importe        NUMERIC NOT NULL DEFAULT 0,
  TC             TEXT COLLATE ZEN_CI,
  IdComprobante  TEXT COLLATE ZEN_CI,
  Anulado        INTEGER NOT NULL DEFAULT 0,
  Recepcionados  INTEGER NOT NULL DEFAULT 0,
  FechaRecepcion DATETIME,
  Usuario        TEXT COLLATE ZEN_CI
);
CREATE INDEX IX_MV_BONOS_Cuenta ON MV_BONOS (Cuenta);
CREATE INDEX IX_MV_BONOS_FechaCarga ON MV_BONOS (FechaCarga);

-- The booklets as the booklet report reads them, with the account's name and a state text.
CREATE VIEW v_mv_bonos AS
  SELECT b.IdBono, b.Cuenta, c.Descripcion AS NombreCuenta, b.FechaCarga, b.BonoDesde, b.BonoHasta, b.Importe,
         b.TC, b.IdComprobante, b.Anulado, b.Recepcionados, b.FechaRecepcion,
         CASE WHEN b.Anulado <> 0 AND b.IdComprobante IS NOT NULL THEN 'Anulado facturado'
              WHEN b.Anulado <> 0 THEN 'Anulado'
              WHEN b.Recepcionados > 0 THEN 'Recepcionado'
              WHEN b.IdComprobante IS NOT NULL THEN 'Facturado'
              ELSE 'Pendiente' END AS Estado
  FROM MV_BONOS b LEFT JOIN MA_CUENTAS c ON c.Codigo = b.Cuenta;

-- The booklets with their reception: vouchers received back and the date of the last reception.
CREATE VIEW v_bonos_recepcion AS
  SELECT b.IdBono, b.Cuenta, c.Descripcion AS NombreCuenta, b.FechaCarga, b.BonoDesde, b.BonoHasta, b.Importe,
         b.TC, b.IdComprobante, b.Anulado, b.Recepcionados, b.FechaRecepcion,
         (b.BonoHasta - b.BonoDesde + 1 - b.Recepcionados) AS Pendientes,
         CASE WHEN b.Anulado <> 0 AND b.IdComprobante IS NOT NULL THEN 'Anulado facturado'
              WHEN b.Anulado <> 0 THEN 'Anulado'
              WHEN b.Recepcionados > 0 THEN 'Recepcionado'
              WHEN b.IdComprobante IS NOT NULL THEN 'Facturado'
              ELSE 'Pendiente' END AS Estado
  FROM MV_BONOS b LEFT JOIN MA_CUENTAS c ON c.Codigo = b.Cuenta;
