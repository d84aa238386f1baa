-- Print scratch tables: the rows a document's report prints, per workstation (Usuario). AUX_MV_CPTE holds one
-- row per printed line (Tipo: '' header/footer, 'M' section title, '3' filler, 'TA' task, 'IN' item, 'OC'
-- other concept, 'ZZ' batch list, 'XX' customs note, '1', '2'... receipt lines and copies); ID gives print
-- order. AUX_MV_CPTEQR holds the images of one sales document. Widths are checked, so a text that does not
-- fit fails instead of being cut.
CREATE TABLE AUX_MV_CPTE (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  TC              varchar(4) COLLATE ZEN_CI CHECK (length(TC) <= 4),
  Usuario         varchar(255) COLLATE ZEN_CI CHECK (length(Usuario) <= 255),
  Tipo            varchar(2) COLLATE ZEN_CI CHECK (length(Tipo) <= 2),
  Seccion         TEXT COLLATE ZEN_CI,
  IdComprobante   varchar(13) COLLATE ZEN_CI CHECK (length(IdComprobante) <= 13),
  IdComplemento   INTEGER,
  Columna1        varchar(255) COLLATE ZEN_CI CHECK (length(Columna1) <= 255),
  Columna2        TEXT COLLATE ZEN_CI,
  Columna3        varchar(255) COLLATE ZEN_CI CHECK (length(Columna3) <= 255),
  Columna4        varchar(255) COLLATE ZEN_CI CHECK (length(Columna4) <= 255),
  Columna5        varchar(255) COLLATE ZEN_CI CHECK (length(Columna5) <= 255),
  Columna6        varchar(255) COLLATE ZEN_CI CHECK (length(Columna6) <= 255),
  Columna7        varchar(255) COLLATE ZEN_CI CHECK (length(Columna7) <= 255),
  Columna8        varchar(255) COLLATE ZEN_CI CHECK (length(Columna8) <= 255),
  Columna9        varchar(255) COLLATE ZEN_CI CHECK (length(Columna9) <= 255),
  Columna10       varchar(255) COLLATE ZEN_CI CHECK (length(Columna10) <= 255),
  Columna11       varchar(255) COLLATE ZEN_CI CHECK (length(Columna11) <= 255),
  Columna12       varchar(255) COLLATE ZEN_CI CHECK (length(Columna12) <= 255),
  Columna13       varchar(255) COLLATE ZEN_CI CHECK (length(Columna13) <= 255),
  Columna14       varchar(255) COLLATE ZEN_CI CHECK (length(Columna14) <= 255),
  Columna15       varchar(255) COLLATE ZEN_CI CHECK (length(Columna15) <= 255),
  Columna16       varchar(255) COLLATE ZEN_CI CHECK (length(Columna16) <= 255),
  COLUMNA17       varchar(255) COLLATE ZEN_CI CHECK (length(COLUMNA17) <= 255),
  Encabezado      TEXT COLLATE ZEN_CI,
  PieDePagina     TEXT COLLATE ZEN_CI,
  IMPORTEENLETRAS TEXT COLLATE ZEN_CI,
  CANTIDAD_ORIGEN money,
  IDARTICULO      varchar(20) COLLATE ZEN_CI CHECK (length(IDARTICULO) <= 20)
);
CREATE INDEX IX_AUX_MV_CPTE_Usuario ON AUX_MV_CPTE (Usuario, TC, IdComprobante, IdComplemento);

CREATE TABLE AUX_MV_CPTEQR (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  Usuario       varchar(50) COLLATE ZEN_CI CHECK (length(Usuario) <= 50),
  TC            varchar(4) COLLATE ZEN_CI CHECK (length(TC) <= 4),
  IdComprobante varchar(13) COLLATE ZEN_CI CHECK (length(IdComprobante) <= 13),
  muestra_logo  varchar(2) COLLATE ZEN_CI CHECK (length(muestra_logo) <= 2),
  QR_AFIP       image,
  IMG_AFIP      image,
  LOGO_EMPRESA  image
);
CREATE INDEX IX_AUX_MV_CPTEQR_Cpte ON AUX_MV_CPTEQR (TC, IdComprobante);
