-- Failed statement batches. Fecha keeps the "dd/mm/yy hh:mm" text the programs write; Descripcion is
-- always exactly 250 characters. The widths carry no length check: the record of a failure must not be
-- lost because a name in it is longer than usual.
CREATE TABLE AUX_ERR (
  IdError     INTEGER PRIMARY KEY AUTOINCREMENT,
  Proceso     varchar(50) COLLATE ZEN_CI,
  Fecha       varchar(20) COLLATE ZEN_CI,
  Error       INTEGER,
  Descripcion varchar(250) COLLATE ZEN_CI,
  sql         TEXT COLLATE ZEN_CI,
  PC          varchar(100) COLLATE ZEN_CI,
  Usuario     varchar(50) COLLATE ZEN_CI
);
