-- Document printing: report files per key (optionally per workstation, "COMPUTER|user|KEY"), printer settings
-- per voucher type and letter (USUARIO Null: the general row), voucher types with their system, VAT
-- conditions, receipt applications and accounting entry lines.
CREATE TABLE TA_REPORTES (
  NOMBRE   varchar(255) COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  Archivo  varchar(255) COLLATE ZEN_CI,
  Archivo2 varchar(255) COLLATE ZEN_CI,
  Archivo3 varchar(255) COLLATE ZEN_CI,
  Archivo4 varchar(255) COLLATE ZEN_CI
);

CREATE TABLE TA_CONFIG_IMP_CPTE (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  TC             varchar(4) COLLATE ZEN_CI NOT NULL,
  LETRA          varchar(1) COLLATE ZEN_CI NOT NULL,
  USUARIO        varchar(255) COLLATE ZEN_CI,
  impresora      varchar(255) COLLATE ZEN_CI,
  CantCopias     varchar(20) COLLATE ZEN_CI,
  CantLineas     varchar(20) COLLATE ZEN_CI,
  DestinoDefault varchar(100) COLLATE ZEN_CI
);

CREATE TABLE TA_CPTE (
  Codigo      varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  Descripcion TEXT COLLATE ZEN_CI,
  SISTEMA     varchar(20) COLLATE ZEN_CI
);
CREATE VIEW V_TA_CPTE AS SELECT Codigo, Descripcion, SISTEMA FROM TA_CPTE;

CREATE TABLE TA_CONDIVA (
  Codigo      varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  DESCRIPCION TEXT COLLATE ZEN_CI
);

-- A receipt (tc, Sucursal, Numero, letra) applied to an origin voucher (branch, number, letter).
CREATE TABLE MV_APLICACION (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  tc              varchar(4) COLLATE ZEN_CI,
  Sucursal        varchar(4) COLLATE ZEN_CI,
  Numero          varchar(8) COLLATE ZEN_CI,
  letra           varchar(1) COLLATE ZEN_CI,
  tc_origen       varchar(4) COLLATE ZEN_CI,
  sucursal_origen varchar(4) COLLATE ZEN_CI,
  numero_origen   varchar(8) COLLATE ZEN_CI,
  letra_origen    varchar(1) COLLATE ZEN_CI,
  Importe         money
);

CREATE TABLE MV_ASIENTOS (
  ID               INTEGER PRIMARY KEY AUTOINCREMENT,
  TC               varchar(4) COLLATE ZEN_CI,
  SUCURSAL         varchar(4) COLLATE ZEN_CI,
  NUMERO           varchar(8) COLLATE ZEN_CI,
  LETRA            varchar(1) COLLATE ZEN_CI,
  "NUMERO ASIENTO" INTEGER,
  MES_OPERATIVO    INTEGER,
  PERIODO          INTEGER,
  FECHA            DATETIME,
  Cuenta           TEXT COLLATE ZEN_CI,
  Importe          money,
  MedioDePago      varchar(4) COLLATE ZEN_CI,
  "DEBE-HABER"     varchar(1) COLLATE ZEN_CI,
  Leyenda          TEXT COLLATE ZEN_CI
);
CREATE INDEX IX_MV_ASIENTOS_Cpte ON MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA);
-- Entry lines with the account's name, as the entry layouts print them.
CREATE VIEW V_MV_ASIENTOS AS
  SELECT a.ID, a.TC, a.SUCURSAL, a.NUMERO, a.LETRA, a."NUMERO ASIENTO", a.MES_OPERATIVO, a.PERIODO, a.FECHA,
         a.Cuenta, c.Descripcion AS NombreCuenta, a.Importe, a.MedioDePago, a."DEBE-HABER", a.Leyenda,
         CASE WHEN a."DEBE-HABER" = 'D' THEN a.Importe END AS Debe,
         CASE WHEN a."DEBE-HABER" = 'D' THEN NULL ELSE a.Importe END AS Haber
  FROM MV_ASIENTOS a LEFT JOIN MA_CUENTAS c ON c.Codigo = a.Cuenta;

-- What printing reads of vouchers, lines, articles and business units beyond the print data's columns.
ALTER TABLE MV_CPTE ADD COLUMN UNegocio varchar(4) COLLATE ZEN_CI;
ALTER TABLE MV_CPTE ADD COLUMN transporte TEXT COLLATE ZEN_CI;
ALTER TABLE MV_CPTE ADD COLUMN IdVendedor varchar(10) COLLATE ZEN_CI;
ALTER TABLE MV_CPTE ADD COLUMN Nombre TEXT COLLATE ZEN_CI;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN Cantidadpreparada money;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN CANTIDADAFACTURAR money;
ALTER TABLE MA_ARTICULOS ADD COLUMN Pesable INTEGER NOT NULL DEFAULT 0;
ALTER TABLE MA_ARTICULOS ADD COLUMN talledefault varchar(10) COLLATE ZEN_CI;
ALTER TABLE MA_ARTICULOS ADD COLUMN idrubro varchar(4) COLLATE ZEN_CI;
ALTER TABLE TA_UNIDADNEGOCIO ADD COLUMN PDV varchar(4) COLLATE ZEN_CI;
ALTER TABLE TA_UNIDADNEGOCIO ADD COLUMN usaefc INTEGER NOT NULL DEFAULT 0;
ALTER TABLE TA_UNIDADNEGOCIO ADD COLUMN ruta_reporte TEXT COLLATE ZEN_CI;
DROP VIEW v_ta_unidadNegocio;
CREATE VIEW v_ta_unidadNegocio AS
  SELECT codigo, Descripcion, razon_social, Cuit, PDV, usaefc, ruta_reporte FROM TA_UNIDADNEGOCIO;

-- The images of a document as hex digits, as the report definitions read images.
CREATE VIEW V_AUX_MV_CPTEQR AS
  SELECT ID, Usuario, TC, IdComprobante, muestra_logo, hex(QR_AFIP) AS QR_HEX, hex(LOGO_EMPRESA) AS LOGO_HEX
  FROM AUX_MV_CPTEQR;
