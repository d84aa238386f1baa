-- Business units: each may print under its own company name and CUIT. codigo is four characters ("1   "); lookups compare it trimmed.
CREATE TABLE TA_UNIDADNEGOCIO (
  codigo       TEXT COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  Descripcion  TEXT COLLATE ZEN_CI,
  razon_social TEXT COLLATE ZEN_CI,
  Cuit         TEXT COLLATE ZEN_CI
);

CREATE VIEW v_ta_unidadNegocio AS
  SELECT codigo, Descripcion, razon_social, Cuit FROM TA_UNIDADNEGOCIO;
