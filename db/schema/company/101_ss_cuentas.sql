-- The restricted accounts view shows the same columns as the table, so that a statement built from the
-- table's columns also runs for users without the administrator flag.
DROP VIEW SS_MA_CUENTAS;
CREATE VIEW SS_MA_CUENTAS AS
  SELECT Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, Restringida, Cuit, Domicilio, Localidad,
         Provincia, Telefono
  FROM MA_CUENTAS WHERE Restringida = 0;
