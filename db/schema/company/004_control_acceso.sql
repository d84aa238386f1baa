-- Access register: one row per program start. Ingreso keeps the "dd/mm/yy hh:mm" text the programs write.
CREATE TABLE Control_Acceso (
  IdControl     INTEGER PRIMARY KEY AUTOINCREMENT,
  Maquina       varchar(100) COLLATE ZEN_CI CHECK (length(Maquina) <= 100),
  Usuario       varchar(50) COLLATE ZEN_CI CHECK (length(Usuario) <= 50),
  Formulario    varchar(50) COLLATE ZEN_CI CHECK (length(Formulario) <= 50),
  Tarea         varchar(100) COLLATE ZEN_CI CHECK (length(Tarea) <= 100),
  Ingreso       varchar(20) COLLATE ZEN_CI CHECK (length(Ingreso) <= 20),
  NombreUsuario varchar(50) COLLATE ZEN_CI CHECK (length(NombreUsuario) <= 50)
);
