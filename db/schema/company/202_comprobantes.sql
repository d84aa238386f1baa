-- Sales documents and what their printed form reads: currencies and their daily rates, documents with their
-- electronic authorisation, notes (EN header, PP footer, OC other concepts), lines with batches and
-- serials, tasks with their diary, articles and customs import records. TC is the type code fitted to four
-- characters ("FC  "); IdComprobante is branch (4) + number (8) + letter (1).
CREATE TABLE ta_monedas (
  Codigo      varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(Codigo) <= 4),
  Descripcion TEXT COLLATE ZEN_CI
);

-- One row per rate load; MONEDAn is the rate of currency code n on that day.
CREATE TABLE TA_COTIZACION (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  FECHA_HORA DATETIME NOT NULL,
  MONEDA2    money,
  MONEDA3    money,
  MONEDA4    money
);

CREATE TABLE MV_CPTE (
  ID                INTEGER PRIMARY KEY AUTOINCREMENT,
  TC                varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante     varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento     INTEGER NOT NULL DEFAULT 0,
  Fecha             DATETIME,
  Cuenta            TEXT COLLATE ZEN_CI,
  Importe           money,
  Moneda            varchar(4) COLLATE ZEN_CI CHECK (length(Moneda) <= 4),
  CondicionIva      varchar(2) COLLATE ZEN_CI CHECK (length(CondicionIva) <= 2),
  documentotipo     varchar(10) COLLATE ZEN_CI CHECK (length(documentotipo) <= 10),
  documentonumero   varchar(20) COLLATE ZEN_CI CHECK (length(documentonumero) <= 20),
  TcOrigen          varchar(4) COLLATE ZEN_CI CHECK (length(TcOrigen) <= 4),
  ComprobanteOrigen varchar(13) COLLATE ZEN_CI CHECK (length(ComprobanteOrigen) <= 13),
  UNIQUE (TC, IdComprobante, IdComplemento)
);

-- Electronic authorisation of a document: CAE and the authority's voucher-type code.
CREATE TABLE MV_CPTE_ELECTRONICOS (
  TC            varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento INTEGER NOT NULL DEFAULT 0,
  CAE           varchar(14) COLLATE ZEN_CI CHECK (length(CAE) <= 14),
  VtoCAE        DATETIME,
  CodCpteAfip   INTEGER,
  PRIMARY KEY (TC, IdComprobante, IdComplemento)
);

CREATE TABLE MV_CPTE_OBSERV (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  TC            varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento INTEGER NOT NULL DEFAULT 0,
  Tipo_Obs      varchar(2) COLLATE ZEN_CI NOT NULL CHECK (length(Tipo_Obs) <= 2),
  Observacion   TEXT COLLATE ZEN_CI,
  Importe       money,
  Importe_S_IVA money,
  fechavj       DATETIME,
  NroViaje      varchar(20) COLLATE ZEN_CI CHECK (length(NroViaje) <= 20)
);

CREATE TABLE IF NOT EXISTS MA_ARTICULOS (
  IdArticulo         varchar(20) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdArticulo) <= 20),
  Descripcion        TEXT COLLATE ZEN_CI,
  IdUnidad           varchar(4) COLLATE ZEN_CI,
  CodigoArtProveedor varchar(30) COLLATE ZEN_CI
);

-- Lines: Nro_Lote and Nro_Serie hold "|"-separated batches and their quantities, paired by position.
CREATE TABLE MV_CPTEINSUMOS (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  TC              varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante   varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento   INTEGER NOT NULL DEFAULT 0,
  IdArticulo      varchar(20) COLLATE ZEN_CI CHECK (length(IdArticulo) <= 20),
  Descripcion     TEXT COLLATE ZEN_CI,
  IdUnidad        varchar(4) COLLATE ZEN_CI CHECK (length(IdUnidad) <= 4),
  Cantidad        money,
  Importe         money,
  Importe_S_IVA   money,
  Total           money,
  AlicIVA         money,
  Nro_Lote        TEXT COLLATE ZEN_CI,
  Nro_Serie       TEXT COLLATE ZEN_CI,
  PorcDto         money,
  Impuestos       money,
  ControladoPor   TEXT COLLATE ZEN_CI,
  CantidadUd      money,
  IdUnidadBase    varchar(4) COLLATE ZEN_CI CHECK (length(IdUnidadBase) <= 4),
  Equiv_UDBase    money,
  CANTIDAD_ORIGEN money,
  Ud_Pr           varchar(10) COLLATE ZEN_CI CHECK (length(Ud_Pr) <= 10),
  Importe_Ud      money
);

-- Tasks of a document; Horas is a count of minutes.
CREATE TABLE MV_CPTETAREAS (
  ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
  TC                   varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante        varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento        INTEGER NOT NULL DEFAULT 0,
  IDTAREA              varchar(20) COLLATE ZEN_CI NOT NULL CHECK (length(IDTAREA) <= 20),
  Descripcion          TEXT COLLATE ZEN_CI,
  descripcionadicional TEXT COLLATE ZEN_CI,
  Horas                INTEGER,
  ValorHora            money,
  Total                money,
  valorHora_S_Iva      money
);

-- Diary entries of the tasks of a document.
CREATE TABLE MV_DIARIOS (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  TC            varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento INTEGER NOT NULL DEFAULT 0,
  IDTAREA       varchar(20) COLLATE ZEN_CI NOT NULL CHECK (length(IDTAREA) <= 20),
  Descripcion   TEXT COLLATE ZEN_CI,
  Observaciones TEXT COLLATE ZEN_CI,
  Minutos       INTEGER
);

-- Customs import records of batches.
CREATE TABLE stk_despachos (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  NroLote       varchar(50) COLLATE ZEN_CI NOT NULL CHECK (length(NroLote) <= 50),
  ControladoPor TEXT COLLATE ZEN_CI,
  Descripcion   TEXT COLLATE ZEN_CI
);
CREATE INDEX IX_stk_despachos_NroLote ON stk_despachos (NroLote);

CREATE VIEW V_MV_CPTE AS
  SELECT c.ID, c.TC, c.IdComprobante, c.IdComplemento, c.Fecha, c.Cuenta, a.Descripcion AS NombreCuenta, c.Importe,
         c.Moneda, c.CondicionIva, c.documentotipo, c.documentonumero, c.TcOrigen, c.ComprobanteOrigen,
         e.CodCpteAfip
  FROM MV_CPTE c
  LEFT JOIN MA_CUENTAS a ON a.Codigo = c.Cuenta
  LEFT JOIN MV_CPTE_ELECTRONICOS e ON e.TC = c.TC AND e.IdComprobante = c.IdComprobante AND e.IdComplemento = c.IdComplemento;

CREATE VIEW V_MV_CPTE_ELECTRONICOS AS
  SELECT TC, IdComprobante, IdComplemento, CAE, VtoCAE, CodCpteAfip FROM MV_CPTE_ELECTRONICOS;

CREATE VIEW V_MV_CPTE_Observ AS
  SELECT ID, TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion, Importe, Importe_S_IVA, fechavj, NroViaje
  FROM MV_CPTE_OBSERV;

CREATE VIEW V_MV_CPTEINSUMOS AS
  SELECT ID, TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, Cantidad, Importe, Importe_S_IVA,
         Total, AlicIVA, Nro_Lote, Nro_Serie, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase,
         Equiv_UDBase, CANTIDAD_ORIGEN, Ud_Pr, Importe_Ud
  FROM MV_CPTEINSUMOS;

CREATE VIEW V_MV_CPTETAREAS AS
  SELECT ID, TC, IdComprobante, IdComplemento, IDTAREA, Descripcion, descripcionadicional, Horas, ValorHora, Total,
         valorHora_S_Iva
  FROM MV_CPTETAREAS;

CREATE VIEW V_MV_DIARIOS AS
  SELECT ID, TC, IdComprobante, IdComplemento, IDTAREA, Descripcion, Observaciones, Minutos FROM MV_DIARIOS;

CREATE VIEW IF NOT EXISTS V_MA_ARTICULOS AS
  SELECT IdArticulo, Descripcion, IdUnidad, CodigoArtProveedor FROM MA_ARTICULOS;

-- Order-note lines whose article is still owed: ordered more than the delivery notes made from that order
-- note delivered.
CREATE VIEW VT_V_MV_Insumos_NPPendiente AS
  SELECT TC, IdComprobante, IdArticulo, Pedida, Entregada FROM (
    SELECT i.TC, i.IdComprobante, i.IdArticulo, SUM(i.Cantidad) AS Pedida,
           (SELECT COALESCE(SUM(e.Cantidad), 0)
              FROM MV_CPTEINSUMOS e
              JOIN MV_CPTE r ON r.TC = e.TC AND r.IdComprobante = e.IdComprobante AND r.IdComplemento = e.IdComplemento
             WHERE r.TcOrigen = 'NP' AND r.ComprobanteOrigen = i.IdComprobante AND e.IdArticulo = i.IdArticulo) AS Entregada
    FROM MV_CPTEINSUMOS i
    WHERE i.TC = 'NP'
    GROUP BY i.TC, i.IdComprobante, i.IdArticulo)
  WHERE Pedida > Entregada;
