-- Document printing: report files per key (optionally per workstation, "COMPUTER|user|KEY"), printer settings
-- per voucher type and letter (USUARIO Null: the general row), VAT conditions, and what printing reads of
-- receipt applications and accounting entry lines.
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

CREATE TABLE TA_CONDIVA (
  Codigo      varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  DESCRIPCION TEXT COLLATE ZEN_CI
);

-- Receipt applications and entry lines are the receipts' tables; printing also reads the receipt split into
-- branch, number and letter, and the entry number, period, payment medium, debit/credit side and legend.
ALTER TABLE MV_APLICACION ADD COLUMN Sucursal varchar(4) COLLATE ZEN_CI CHECK (length(Sucursal) <= 4);
ALTER TABLE MV_APLICACION ADD COLUMN Numero varchar(8) COLLATE ZEN_CI CHECK (length(Numero) <= 8);
ALTER TABLE MV_APLICACION ADD COLUMN letra varchar(1) COLLATE ZEN_CI CHECK (length(letra) <= 1);

ALTER TABLE MV_ASIENTOS ADD COLUMN "NUMERO ASIENTO" INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN MES_OPERATIVO INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN PERIODO INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN MedioDePago varchar(4) COLLATE ZEN_CI CHECK (length(MedioDePago) <= 4);
ALTER TABLE MV_ASIENTOS ADD COLUMN "DEBE-HABER" varchar(1) COLLATE ZEN_CI CHECK (length("DEBE-HABER") <= 1);
ALTER TABLE MV_ASIENTOS ADD COLUMN Leyenda TEXT COLLATE ZEN_CI;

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
