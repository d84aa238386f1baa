-- What the printed form of a collection receipt or payment order reads: the vouchers it applies
-- (MV_APLICACION, grouped under the print key TC_PRINT + IDCOMPROBANTE_PRINT), its entry lines with the
-- payment media (MV_ASIENTOS), purchase vouchers, voucher types with their system, banks, the withholding
-- and discount accounts, and the open balance of every voucher. Withholdings of the voucher header live in
-- MV_CPTE. TC is the type code fitted to four characters; ids are branch (4) + number (8) + letter (1).
ALTER TABLE MV_CPTE ADD COLUMN RetGan_Importe money;
ALTER TABLE MV_CPTE ADD COLUMN RetIVA_importe money;
ALTER TABLE MV_CPTE ADD COLUMN RETIBR_Importe money;
ALTER TABLE MV_CPTE ADD COLUMN retsuss_importe money;
ALTER TABLE MV_CPTE ADD COLUMN ImpDescuento1 money;

DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
  SELECT c.ID, c.TC, c.IdComprobante, c.IdComplemento, c.Fecha, c.Cuenta, a.Descripcion AS NombreCuenta, c.Importe,
         c.Moneda, c.CondicionIva, c.documentotipo, c.documentonumero, c.TcOrigen, c.ComprobanteOrigen,
         e.CodCpteAfip, c.RetGan_Importe, c.RetIVA_importe, c.RETIBR_Importe, c.retsuss_importe, c.ImpDescuento1
  FROM MV_CPTE c
  LEFT JOIN MA_CUENTAS a ON a.Codigo = c.Cuenta
  LEFT JOIN MV_CPTE_ELECTRONICOS e ON e.TC = c.TC AND e.IdComprobante = c.IdComprobante AND e.IdComplemento = c.IdComplemento;

-- Vouchers of the purchase system.
CREATE TABLE MV_CPTE_COMPRAS (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  TC            varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  Fecha         DATETIME,
  Cuenta        TEXT COLLATE ZEN_CI,
  Importe       money,
  UNIQUE (TC, IdComprobante)
);
CREATE VIEW C_MV_CPTE AS SELECT ID, TC, IdComprobante, Fecha, Cuenta, Importe FROM MV_CPTE_COMPRAS;

-- Voucher types and the system each belongs to ("VENTAS", "COMPRAS", "TESORERIA").
CREATE TABLE TA_CPTE (
  Codigo      varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(Codigo) <= 4),
  Descripcion TEXT COLLATE ZEN_CI,
  Sistema     varchar(20) COLLATE ZEN_CI CHECK (length(Sistema) <= 20)
);
CREATE VIEW V_TA_CPTE AS SELECT Codigo, Descripcion, Sistema FROM TA_CPTE;

CREATE TABLE TA_BANCOS (
  IdBanco     varchar(10) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdBanco) <= 10),
  Descripcion TEXT COLLATE ZEN_CI
);
CREATE VIEW V_TA_BANCOS AS SELECT IdBanco, Descripcion FROM TA_BANCOS;

-- The accounts that withholdings and discounts are booked on: CB_ for collections, PG_ for payments, CFI_
-- for both when the mode's own column is empty. Only the first row counts.
CREATE TABLE TA_CUENTASIVA (
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  CB_RETIVA    TEXT COLLATE ZEN_CI,
  CB_RETGAN    TEXT COLLATE ZEN_CI,
  CB_RETIB     TEXT COLLATE ZEN_CI,
  CB_DESCUENTO TEXT COLLATE ZEN_CI,
  PG_RETIVA    TEXT COLLATE ZEN_CI,
  PG_RETGAN    TEXT COLLATE ZEN_CI,
  PG_RETIB     TEXT COLLATE ZEN_CI,
  PG_DESCUENTO TEXT COLLATE ZEN_CI,
  CFI_RETPERC  TEXT COLLATE ZEN_CI,
  CFI_RETIGAN  TEXT COLLATE ZEN_CI,
  CFI_RETIBTOS TEXT COLLATE ZEN_CI
);

-- One row per voucher (TC, IDCOMPROBANTE) applied to an origin voucher; the receipt or order that prints
-- it is TC_PRINT + IDCOMPROBANTE_PRINT (itself, or the receipt that a credit note was used in).
CREATE TABLE MV_APLICACION (
  ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
  TC                   varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IDCOMPROBANTE        varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IDCOMPROBANTE) <= 13),
  CUENTA               TEXT COLLATE ZEN_CI,
  TCO_ORIGEN           varchar(4) COLLATE ZEN_CI CHECK (length(TCO_ORIGEN) <= 4),
  IDCOMPROBANTE_ORIGEN varchar(13) COLLATE ZEN_CI CHECK (length(IDCOMPROBANTE_ORIGEN) <= 13),
  SUCURSAL_ORIGEN      varchar(4) COLLATE ZEN_CI CHECK (length(SUCURSAL_ORIGEN) <= 4),
  NUMERO_ORIGEN        varchar(8) COLLATE ZEN_CI CHECK (length(NUMERO_ORIGEN) <= 8),
  LETRA_ORIGEN         varchar(1) COLLATE ZEN_CI CHECK (length(LETRA_ORIGEN) <= 1),
  IMPORTE              money,
  TC_PRINT             varchar(4) COLLATE ZEN_CI CHECK (length(TC_PRINT) <= 4),
  IDCOMPROBANTE_PRINT  varchar(13) COLLATE ZEN_CI CHECK (length(IDCOMPROBANTE_PRINT) <= 13)
);
CREATE INDEX IX_MV_APLICACION_Print ON MV_APLICACION (TC_PRINT, IDCOMPROBANTE_PRINT);
CREATE INDEX IX_MV_APLICACION_Origen ON MV_APLICACION (TCO_ORIGEN, IDCOMPROBANTE_ORIGEN);

-- Entry lines of a voucher, with the entry header's date and amount repeated on each line and the fields of
-- the payment medium (cheque or bank voucher, card coupon).
CREATE TABLE MV_ASIENTOS (
  ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
  TC                     varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  SUCURSAL               varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(SUCURSAL) <= 4),
  NUMERO                 varchar(8) COLLATE ZEN_CI NOT NULL CHECK (length(NUMERO) <= 8),
  LETRA                  varchar(1) COLLATE ZEN_CI NOT NULL CHECK (length(LETRA) <= 1),
  FECHA                  DATETIME,
  FECHASUBDIARIO         DATETIME,
  CABIMPORTE             money,
  Cuenta                 TEXT COLLATE ZEN_CI,
  Detalle                TEXT COLLATE ZEN_CI,
  Importe                money,
  ChPropio               INTEGER,
  NROCOMPROBANTEBANCARIO varchar(30) COLLATE ZEN_CI CHECK (length(NROCOMPROBANTEBANCARIO) <= 30),
  tj_observaciones       TEXT COLLATE ZEN_CI,
  IdBanco                varchar(10) COLLATE ZEN_CI CHECK (length(IdBanco) <= 10),
  Vencimiento            DATETIME,
  TJ_NroCupon            varchar(30) COLLATE ZEN_CI CHECK (length(TJ_NroCupon) <= 30),
  TJ_NroSocio            varchar(30) COLLATE ZEN_CI CHECK (length(TJ_NroSocio) <= 30),
  TJ_cuotas              INTEGER
);
CREATE INDEX IX_MV_ASIENTOS_Cpte ON MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA);

-- Restricted form for users without the administrator flag: no lines on restricted accounts.
CREATE VIEW SS_MV_ASIENTOS AS
  SELECT a.* FROM MV_ASIENTOS a
  WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.Codigo = a.Cuenta AND c.Restringida <> 0);

-- Open balance of every sales and purchase voucher: its amount less what has been applied to it.
CREATE VIEW VE_SALDOAPLICACION AS
  SELECT v.TC AS TCO_ORIGEN, substr(v.IdComprobante, 1, 4) AS SUCURSAL_ORIGEN,
         substr(v.IdComprobante, 5, 8) AS NUMERO_ORIGEN, substr(v.IdComprobante, 13, 1) AS LETRA_ORIGEN,
         v.Cuenta AS CUENTA,
         CAST(v.Importe - COALESCE((SELECT SUM(a.IMPORTE) FROM MV_APLICACION a
                                     WHERE a.TCO_ORIGEN = v.TC AND a.IDCOMPROBANTE_ORIGEN = v.IdComprobante), 0)
              AS money) AS SALDO
  FROM (SELECT TC, IdComprobante, Cuenta, Importe FROM MV_CPTE
        UNION ALL SELECT TC, IdComprobante, Cuenta, Importe FROM MV_CPTE_COMPRAS) v;
