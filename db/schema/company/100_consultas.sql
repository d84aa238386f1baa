-- What the lookups read: customers, suppliers, contacts, e-mail addresses, sellers, technicians, tasks,
-- warehouses, article families, cost centres, positions, maintenance items and articles with stock and
-- prices. Tables hold the rows; the V_/VT_ views are the names the query masks and callers use.

CREATE TABLE TA_VENDEDORES (
  IdVendedor varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdVendedor) <= 4),
  Nombre     varchar(50) COLLATE ZEN_CI CHECK (length(Nombre) <= 50),
  Comision   NUMERIC NOT NULL DEFAULT 0,
  Telefono   varchar(30) COLLATE ZEN_CI CHECK (length(Telefono) <= 30)
);
CREATE VIEW V_TA_VENDEDORES AS SELECT IdVendedor, Nombre, Comision, Telefono FROM TA_VENDEDORES;

CREATE TABLE TA_TECNICOS (
  IdTecnico    varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdTecnico) <= 4),
  Nombre       varchar(50) COLLATE ZEN_CI CHECK (length(Nombre) <= 50),
  Especialidad varchar(50) COLLATE ZEN_CI CHECK (length(Especialidad) <= 50),
  Telefono     varchar(30) COLLATE ZEN_CI CHECK (length(Telefono) <= 30)
);
CREATE VIEW V_TA_TECNICOS AS SELECT IdTecnico, Nombre, Especialidad, Telefono FROM TA_TECNICOS;

-- Customers and suppliers are accounts; these tables add what only they have.
CREATE TABLE MA_CLIENTES (
  Codigo       TEXT COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  Contacto     varchar(50) COLLATE ZEN_CI CHECK (length(Contacto) <= 50),
  IdVendedor   varchar(4) COLLATE ZEN_CI,
  Dada_De_Baja INTEGER NOT NULL DEFAULT 0
);
CREATE VIEW VT_CLIENTES AS
  SELECT c.Codigo, m.Descripcion AS Razon_Social, c.Contacto, m.Cuit, m.Domicilio, m.Localidad, m.Provincia,
         m.Telefono, c.IdVendedor, c.Dada_De_Baja
  FROM MA_CLIENTES c JOIN MA_CUENTAS m ON m.Codigo = c.Codigo;

CREATE TABLE MA_PROVEEDORES (
  Codigo       TEXT COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  Contacto     varchar(50) COLLATE ZEN_CI CHECK (length(Contacto) <= 50),
  Dada_De_Baja INTEGER NOT NULL DEFAULT 0
);
CREATE VIEW VT_PROVEEDORES AS
  SELECT p.Codigo, m.Descripcion AS Razon_Social, p.Contacto, m.Cuit, m.Domicilio, m.Localidad, m.Provincia,
         m.Telefono, p.Dada_De_Baja
  FROM MA_PROVEEDORES p JOIN MA_CUENTAS m ON m.Codigo = p.Codigo;

CREATE TABLE TA_CARGOS (
  IdCargo     varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdCargo) <= 4),
  Descripcion varchar(50) COLLATE ZEN_CI CHECK (length(Descripcion) <= 50)
);
CREATE VIEW V_TA_CARGOS AS SELECT IdCargo, Descripcion FROM TA_CARGOS;

-- People of an account (CuentaRel), with their position.
CREATE TABLE MA_CONTACTOS (
  IdContacto        INTEGER PRIMARY KEY AUTOINCREMENT,
  CuentaRel         TEXT COLLATE ZEN_CI NOT NULL,
  Nombre_y_Apellido varchar(100) COLLATE ZEN_CI CHECK (length(Nombre_y_Apellido) <= 100),
  IdCargo           varchar(4) COLLATE ZEN_CI,
  Domicilio         varchar(100) COLLATE ZEN_CI CHECK (length(Domicilio) <= 100),
  Localidad         varchar(50) COLLATE ZEN_CI CHECK (length(Localidad) <= 50),
  Telefono          varchar(30) COLLATE ZEN_CI CHECK (length(Telefono) <= 30),
  eMail             varchar(100) COLLATE ZEN_CI CHECK (length(eMail) <= 100)
);
CREATE INDEX IX_MA_CONTACTOS_CuentaRel ON MA_CONTACTOS (CuentaRel);

-- Mail addresses of the accounts (the account's own and its contacts').
CREATE TABLE MA_EMAIL (
  IdEmail INTEGER PRIMARY KEY AUTOINCREMENT,
  Cuenta  TEXT COLLATE ZEN_CI NOT NULL,
  Nombre  varchar(100) COLLATE ZEN_CI CHECK (length(Nombre) <= 100),
  eMail   varchar(100) COLLATE ZEN_CI NOT NULL CHECK (length(eMail) <= 100)
);
CREATE VIEW vt_e_mail AS
  SELECT e.eMail AS email, m.Descripcion AS razonsocial, e.Nombre AS nombre, e.Cuenta AS codigo
  FROM MA_EMAIL e JOIN MA_CUENTAS m ON m.Codigo = e.Cuenta;

-- Work tasks (not the menu permissions of TA_TAREAS).
CREATE TABLE MA_TAREAS (
  IdTarea     varchar(6) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdTarea) <= 6),
  Descripcion varchar(80) COLLATE ZEN_CI CHECK (length(Descripcion) <= 80),
  Horas       NUMERIC NOT NULL DEFAULT 0
);
CREATE VIEW V_TA_Tareas AS SELECT IdTarea, Descripcion, Horas FROM MA_TAREAS;

-- Warehouses; users without the administrator flag do not see the restricted ones.
CREATE TABLE TA_DEPOSITOS (
  IdDeposito    varchar(4) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdDeposito) <= 4),
  Descripcion   varchar(50) COLLATE ZEN_CI CHECK (length(Descripcion) <= 50),
  UnidadNegocio varchar(4) COLLATE ZEN_CI,
  Restringido   INTEGER NOT NULL DEFAULT 0
);
CREATE VIEW V_TA_DEPOSITO AS SELECT IdDeposito, Descripcion, UnidadNegocio FROM TA_DEPOSITOS;
CREATE VIEW SS_V_TA_DEPOSITO AS SELECT IdDeposito, Descripcion, UnidadNegocio FROM TA_DEPOSITOS WHERE Restringido = 0;

-- Article families: a family's parent is the family whose code starts its code ("01" > "0101" > "010101").
CREATE TABLE TA_FAMILIAS (
  IdFamilia   varchar(10) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdFamilia) <= 10),
  Descripcion varchar(50) COLLATE ZEN_CI CHECK (length(Descripcion) <= 50),
  Restringida INTEGER NOT NULL DEFAULT 0
);
CREATE VIEW V_TA_FAMILIAS AS SELECT IdFamilia, Descripcion FROM TA_FAMILIAS;
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT IdFamilia, Descripcion FROM TA_FAMILIAS WHERE Restringida = 0;

CREATE TABLE TA_CCOSTO (
  Codigo      varchar(10) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(Codigo) <= 10),
  Descripcion varchar(50) COLLATE ZEN_CI CHECK (length(Descripcion) <= 50)
);
CREATE VIEW V_TA_CCOSTO AS SELECT Codigo, Descripcion FROM TA_CCOSTO;

CREATE TABLE MA_MANTENIMIENTOS (
  Codigo         varchar(10) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(Codigo) <= 10),
  Descripcion    varchar(80) COLLATE ZEN_CI CHECK (length(Descripcion) <= 80),
  FrecuenciaDias INTEGER NOT NULL DEFAULT 0
);
CREATE VIEW V_MA_MANTENIMIENTOS AS SELECT Codigo, Descripcion, FrecuenciaDias FROM MA_MANTENIMIENTOS;

-- Articles with eight price lists; stock per warehouse.
CREATE TABLE MA_ARTICULOS (
  IdArticulo         varchar(20) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(IdArticulo) <= 20),
  Descripcion        TEXT COLLATE ZEN_CI,
  IdFamilia          varchar(10) COLLATE ZEN_CI,
  IdUnidad           varchar(4) COLLATE ZEN_CI,
  CodigoArtProveedor varchar(30) COLLATE ZEN_CI,
  Suspendido         INTEGER NOT NULL DEFAULT 0,
  Precio1 NUMERIC NOT NULL DEFAULT 0, Precio2 NUMERIC NOT NULL DEFAULT 0,
  Precio3 NUMERIC NOT NULL DEFAULT 0, Precio4 NUMERIC NOT NULL DEFAULT 0,
  Precio5 NUMERIC NOT NULL DEFAULT 0, Precio6 NUMERIC NOT NULL DEFAULT 0,
  Precio7 NUMERIC NOT NULL DEFAULT 0, Precio8 NUMERIC NOT NULL DEFAULT 0
);
CREATE INDEX IX_MA_ARTICULOS_Descripcion ON MA_ARTICULOS (Descripcion);

CREATE TABLE MV_STOCK (
  IdArticulo varchar(20) COLLATE ZEN_CI NOT NULL,
  IdDeposito varchar(4) COLLATE ZEN_CI NOT NULL,
  Cantidad   NUMERIC NOT NULL DEFAULT 0,
  PRIMARY KEY (IdArticulo, IdDeposito)
);

CREATE VIEW V_MA_ARTICULOS AS
  SELECT a.IdArticulo, a.Descripcion, a.IdFamilia, f.Descripcion AS Familia, a.IdUnidad, a.CodigoArtProveedor,
         COALESCE((SELECT SUM(s.Cantidad) FROM MV_STOCK s WHERE s.IdArticulo = a.IdArticulo), 0) AS Stock,
         a.Precio1, a.Precio2, a.Precio3, a.Precio4, a.Precio5, a.Precio6, a.Precio7, a.Precio8, a.Suspendido
  FROM MA_ARTICULOS a LEFT JOIN TA_FAMILIAS f ON f.IdFamilia = a.IdFamilia;
CREATE VIEW VT_MA_ARTICULOS AS SELECT * FROM V_MA_ARTICULOS;
