-- What the lookups and printing name besides: an article's reorder point (the article lookup colours the stock
-- by it), the stock shortages the article lookup reports, positions, stock vouchers, mutual insurers and herd
-- stock. On the server the suite reaches the shortages through a view of this name; here it is the table
-- itself.
ALTER TABLE MA_ARTICULOS ADD COLUMN PUNTOPEDIDO NUMERIC NOT NULL DEFAULT 0;
DROP VIEW VT_MA_ARTICULOS;
DROP VIEW V_MA_ARTICULOS;
CREATE VIEW V_MA_ARTICULOS AS
  SELECT a.IdArticulo, a.Descripcion, a.IdFamilia, f.Descripcion AS Familia, a.IdUnidad, a.CodigoArtProveedor,
         COALESCE((SELECT SUM(s.Cantidad) FROM MV_STOCK s WHERE s.IdArticulo = a.IdArticulo), 0) AS Stock,
         a.PUNTOPEDIDO, a.Precio1, a.Precio2, a.Precio3, a.Precio4, a.Precio5, a.Precio6, a.Precio7, a.Precio8,
         a.Suspendido, a.Pesable, a.talledefault, a.idrubro
  FROM MA_ARTICULOS a LEFT JOIN TA_FAMILIAS f ON f.IdFamilia = a.IdFamilia;
CREATE VIEW VT_MA_ARTICULOS AS SELECT * FROM V_MA_ARTICULOS;

CREATE TABLE V_MV_FALTANTES (
  IdFaltante  INTEGER PRIMARY KEY AUTOINCREMENT,
  FechaHora   DATETIME,
  IdArticulo  varchar(25) COLLATE ZEN_CI CHECK (length(IdArticulo) <= 25),
  Descripcion TEXT COLLATE ZEN_CI,
  Usuario     varchar(50) COLLATE ZEN_CI CHECK (length(Usuario) <= 50)
);

CREATE TABLE MA_POSICIONES (
  IDPOSICION  varchar(10) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IDPOSICION) <= 10),
  Descripcion varchar(50) COLLATE ZEN_CI CHECK (length(Descripcion) <= 50)
);

-- Stock movements by voucher (transfers, adjustments, the "IR" receipts): one row a line.
CREATE TABLE MV_CPTESTOCK (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  TC            varchar(4) COLLATE ZEN_CI NOT NULL CHECK (length(TC) <= 4),
  IdComprobante varchar(13) COLLATE ZEN_CI NOT NULL CHECK (length(IdComprobante) <= 13),
  IdComplemento INTEGER NOT NULL DEFAULT 0,
  Fecha         DATETIME,
  IdArticulo    varchar(20) COLLATE ZEN_CI,
  IdDeposito    varchar(4) COLLATE ZEN_CI,
  Cantidad      NUMERIC NOT NULL DEFAULT 0
);
CREATE VIEW V_MV_STOCK AS
  SELECT ID, TC, IdComprobante, IdComplemento, Fecha, IdArticulo, IdDeposito, Cantidad FROM MV_CPTESTOCK;

-- Lists the lookups show with their row number and times of recording and change.
CREATE TABLE MA_MUTUALES (
  ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
  Codigo                 varchar(10) COLLATE ZEN_CI,
  Nombre                 varchar(100) COLLATE ZEN_CI CHECK (length(Nombre) <= 100),
  Precio                 NUMERIC NOT NULL DEFAULT 0,
  FECHAHORA_GRABACION    DATETIME,
  FECHAHORA_MODIFICACION DATETIME
);
CREATE VIEW v_mv_mutuales AS
  SELECT ID, Codigo, Nombre, Precio, FECHAHORA_GRABACION, FECHAHORA_MODIFICACION FROM MA_MUTUALES;

CREATE TABLE MV_TROPA_STOCK (
  ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
  Tropa                  varchar(20) COLLATE ZEN_CI,
  Descripcion            varchar(100) COLLATE ZEN_CI CHECK (length(Descripcion) <= 100),
  Cabezas                INTEGER NOT NULL DEFAULT 0,
  FECHAHORA_GRABACION    DATETIME,
  FECHAHORA_MODIFICACION DATETIME
);
CREATE VIEW V_MV_TROPA_STOCK AS
  SELECT ID, Tropa, Descripcion, Cabezas, FECHAHORA_GRABACION, FECHAHORA_MODIFICACION FROM MV_TROPA_STOCK;
