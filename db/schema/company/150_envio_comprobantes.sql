-- What the automatic voucher mailing and the special mailing read: the mailing rules per voucher type,
-- which vouchers each contact receives, the accounts' own addresses, the customers' WhatsApp number and the
-- classification colours of the style sheet.

-- Mailing rules. codigoactivador holds the voucher types the rule is for; baja 0 = in force;
-- SinConfirmacion 1 = sent at once, without showing the sending window. On the server the suite reaches
-- the rules through this name; here it is the table itself.
CREATE TABLE v_ma_email (
  IdEmail         INTEGER PRIMARY KEY AUTOINCREMENT,
  codigoactivador varchar(50) COLLATE ZEN_CI NOT NULL CHECK (length(codigoactivador) <= 50),
  baja            INTEGER NOT NULL DEFAULT 0,
  SinConfirmacion INTEGER,
  De              varchar(255) COLLATE ZEN_CI CHECK (length(De) <= 255),
  Para            TEXT COLLATE ZEN_CI,
  Asunto          varchar(255) COLLATE ZEN_CI CHECK (length(Asunto) <= 255),
  mensaje         TEXT COLLATE ZEN_CI
);

-- Which vouchers a contact receives: payments and collections (and every other type), work orders, purchase
-- orders.
ALTER TABLE MA_CONTACTOS ADD COLUMN mailPGCB INTEGER;
ALTER TABLE MA_CONTACTOS ADD COLUMN MAILOT INTEGER;
ALTER TABLE MA_CONTACTOS ADD COLUMN MAILOC INTEGER;

-- An account's own mail address.
CREATE TABLE MA_CUENTASADIC (
  Codigo TEXT COLLATE ZEN_CI NOT NULL PRIMARY KEY,
  Mail   varchar(100) COLLATE ZEN_CI CHECK (length(Mail) <= 100)
);

-- The number the sending window offers for WhatsApp.
ALTER TABLE MA_CLIENTES ADD COLUMN Fax varchar(30) COLLATE ZEN_CI CHECK (length(Fax) <= 30);
DROP VIEW VT_CLIENTES;
CREATE VIEW VT_CLIENTES AS
  SELECT c.Codigo, m.Descripcion AS Razon_Social, c.Contacto, m.Cuit, m.Domicilio, m.Localidad, m.Provincia,
         m.Telefono, c.IdVendedor, c.Dada_De_Baja, c.Fax
  FROM MA_CLIENTES c JOIN MA_CUENTAS m ON m.Codigo = c.Codigo;

-- Classifications: Color is a colour number as text, red in the low byte.
CREATE TABLE ta_clasificaciones (
  Codigo      varchar(10) COLLATE ZEN_CI,
  Descripcion varchar(50) COLLATE ZEN_CI CHECK (length(Descripcion) <= 50),
  Color       varchar(20) COLLATE ZEN_CI
);
