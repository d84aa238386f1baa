-- Accounts. Restringida marks the accounts that users without the administrator flag do not see.
CREATE TABLE MA_CUENTAS (
  Codigo         TEXT COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  CodigoOpcional TEXT COLLATE ZEN_CI,
  Descripcion    TEXT COLLATE ZEN_CI,
  MedioDePago    TEXT COLLATE ZEN_CI,
  TipoVista      TEXT COLLATE ZEN_CI,
  Restringida    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (CodigoOpcional);
CREATE INDEX IX_MA_CUENTAS_Descripcion ON MA_CUENTAS (Descripcion);

-- Restricted form of the accounts table for users without the administrator flag.
CREATE VIEW SS_MA_CUENTAS AS
  SELECT Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, Restringida
  FROM MA_CUENTAS WHERE Restringida = 0;
