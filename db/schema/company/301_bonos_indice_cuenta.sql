-- The booklet reports read every booklet they show by account and number. An index by account that holds
-- every column they read lets them walk it in that order without looking up each booklet's row in the
-- table, which at a million booklets meant a read at a random place of the file for nearly every row.
DROP INDEX IX_MV_BONOS_Cuenta;
CREATE INDEX IX_MV_BONOS_Cuenta ON MV_BONOS (Cuenta, IdBono, FechaCarga, BonoDesde, BonoHasta, Importe, TC, IdComprobante,
                                             Anulado, Recepcionados, FechaRecepcion);
