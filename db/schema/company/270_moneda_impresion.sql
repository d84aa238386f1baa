-- What a printed document says of its currency: the currency's code ('1' for the local one, also when the
-- document names none), its name, the sign its amounts print with ('$' for the local currency, else the
-- name) and, for another currency, the rate of the document's day (the latest load of that day; Null when
-- the day has none).
CREATE VIEW V_MV_CPTE_MONEDA AS
  SELECT c.TC, c.IdComprobante, c.IdComplemento, c.Codigo AS Moneda,
         COALESCE(m.Descripcion, CASE WHEN c.Codigo = '1' THEN 'Pesos' ELSE c.Codigo END) AS Descripcion,
         CASE WHEN c.Codigo = '1' THEN '$' ELSE COALESCE(m.Descripcion, c.Codigo) END AS Simbolo,
         CASE WHEN c.Codigo = '1' THEN NULL ELSE
           (SELECT CASE c.Codigo WHEN '2' THEN t.MONEDA2 WHEN '3' THEN t.MONEDA3 WHEN '4' THEN t.MONEDA4 END
              FROM TA_COTIZACION t
             WHERE t.FECHA_HORA >= date(c.Fecha) AND t.FECHA_HORA < date(c.Fecha, '+1 day')
             ORDER BY t.ID DESC LIMIT 1) END AS Cotizacion
  FROM (SELECT TC, IdComprobante, IdComplemento, Fecha,
               CASE WHEN TRIM(COALESCE(Moneda, '')) IN ('', '0', '1') THEN '1' ELSE TRIM(Moneda) END AS Codigo
          FROM MV_CPTE) c
  LEFT JOIN ta_monedas m ON TRIM(m.Codigo) = c.Codigo;
