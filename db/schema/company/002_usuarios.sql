-- Database users of the suite: administrator flag, business unit (four characters, "   1"), proforma
-- permission, mail account (the password is kept enciphered, hence its width).
CREATE TABLE ta_usuarios (
  nombre           varchar(50) COLLATE ZEN_CI NOT NULL PRIMARY KEY CHECK (length(nombre) <= 50),
  Administrador    NUMERIC,
  UNegocio         varchar(4) COLLATE ZEN_CI CHECK (length(UNegocio) <= 4),
  verproforma      INTEGER NOT NULL DEFAULT 0,
  eMail_Server     varchar(20) COLLATE ZEN_CI CHECK (length(eMail_Server) <= 20),
  email_usuario    varchar(100) COLLATE ZEN_CI CHECK (length(email_usuario) <= 100),
  email_Password   varchar(255) COLLATE ZEN_CI CHECK (length(email_Password) <= 255),
  email_ServerOtro varchar(100) COLLATE ZEN_CI CHECK (length(email_ServerOtro) <= 100),
  email_De         varchar(100) COLLATE ZEN_CI CHECK (length(email_De) <= 100)
);
