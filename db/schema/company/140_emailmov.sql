-- Sent-mail register: one row per message sent or failed from the sending window (e-mail and WhatsApp),
-- and the rows of received mail that the suite's mail reader keeps (uidl, contestadopor). Status is "OK",
-- the reason of a failure, or "HTML" once a received mail was answered. On the server the suite reaches
-- the register through this name; here it is the table itself.
CREATE TABLE v_ma_emailmov (
  IdEmailMov      INTEGER PRIMARY KEY AUTOINCREMENT,
  De              varchar(255) COLLATE ZEN_CI CHECK (length(De) <= 255),
  Para            TEXT COLLATE ZEN_CI,
  Asunto          varchar(255) COLLATE ZEN_CI CHECK (length(Asunto) <= 255),
  mensaje         TEXT COLLATE ZEN_CI,
  adjunto         TEXT COLLATE ZEN_CI,
  CodigoActivador varchar(50) COLLATE ZEN_CI CHECK (length(CodigoActivador) <= 50),
  FechaHora       DATETIME,
  Usuario         varchar(50) COLLATE ZEN_CI CHECK (length(Usuario) <= 50),
  TC              varchar(4) COLLATE ZEN_CI CHECK (length(TC) <= 4),
  IdComprobante   varchar(13) COLLATE ZEN_CI CHECK (length(IdComprobante) <= 13),
  Status          varchar(255) COLLATE ZEN_CI CHECK (length(Status) <= 255),
  Cuenta          varchar(50) COLLATE ZEN_CI CHECK (length(Cuenta) <= 50),
  CuentaEmail     varchar(100) COLLATE ZEN_CI CHECK (length(CuentaEmail) <= 100),
  Tipo            varchar(1) COLLATE ZEN_CI CHECK (length(Tipo) <= 1),
  uidl            varchar(255) COLLATE ZEN_CI CHECK (length(uidl) <= 255),
  contestadopor   varchar(50) COLLATE ZEN_CI CHECK (length(contestadopor) <= 50)
);
CREATE INDEX IX_v_ma_emailmov_uidl ON v_ma_emailmov (uidl);
