-- Settings, one row per key (CLAVE compares without case and trailing blanks): the company's own, and in the
-- statistics database those shared by every program of the suite (the command time-out among them).
-- VALORAUX holds free texts of any length (a user's last message among them).
CREATE TABLE TA_CONFIGURACION (
  CLAVE           varchar(100) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(CLAVE) <= 100),
  VALOR           varchar(255) COLLATE ZEN_CI CHECK (length(VALOR) <= 255),
  VALORAUX        TEXT COLLATE ZEN_CI,
  GRUPO           varchar(50) COLLATE ZEN_CI CHECK (length(GRUPO) <= 50),
  POLITICANEGOCIO varchar(20) COLLATE ZEN_CI CHECK (length(POLITICANEGOCIO) <= 20)
);
