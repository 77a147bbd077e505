-- Whether a city's base load (w) was typed in Datos Climáticos rather than worked out from
-- its winter zone and temperature (catalogues/carga_base: w_carga_base): the loads window
-- and report say where a base load came from.
ALTER TABLE DatosClimatologicos ADD COLUMN w_introducida INTEGER NOT NULL DEFAULT 0;

-- A stored w is typed unless it is the one the rule gives for the city: H_T + H_V of the
-- reference dwelling at the limit U-values of its winter letter, × (20 − winter) ÷ 90 m²,
-- halves to even; 0 for a winter at or above 20 °C; none without zone or winter.
CREATE TEMP TABLE perdidas_zona (letra TEXT PRIMARY KEY, h REAL);
INSERT INTO perdidas_zona (letra, h) VALUES
    ('α', 90 * (0.55 + 0.1) + 42.5 * (0.80 + 0.1) + 13.5 * (3.2 + 0.1) + 11.2 * (0.90 + 0.1) * 0.5 + 0.34 * 33 * 3.6),
    ('A', 90 * (0.50 + 0.1) + 42.5 * (0.70 + 0.1) + 13.5 * (2.7 + 0.1) + 11.2 * (0.80 + 0.1) * 0.5 + 0.34 * 33 * 3.6),
    ('B', 90 * (0.44 + 0.1) + 42.5 * (0.56 + 0.1) + 13.5 * (2.3 + 0.1) + 11.2 * (0.75 + 0.1) * 0.5 + 0.34 * 33 * 3.6),
    ('C', 90 * (0.40 + 0.1) + 42.5 * (0.49 + 0.1) + 13.5 * (2.1 + 0.1) + 11.2 * (0.70 + 0.1) * 0.5 + 0.34 * 33 * 3.6),
    ('D', 90 * (0.35 + 0.1) + 42.5 * (0.41 + 0.1) + 13.5 * (1.8 + 0.1) + 11.2 * (0.65 + 0.1) * 0.5 + 0.34 * 33 * 3.6),
    ('E', 90 * (0.33 + 0.1) + 42.5 * (0.37 + 0.1) + 13.5 * (1.8 + 0.1) + 11.2 * (0.59 + 0.1) * 0.5 + 0.34 * 33 * 3.6);

CREATE TEMP TABLE w_calculada AS
SELECT c.ciudad AS ciudad, p.h * (20 - c.temp_invierno) / 90 AS x
FROM DatosClimatologicos c
JOIN perdidas_zona p
  ON p.letra = CASE WHEN substr(trim(c.zona_climatica), 1, 1) IN ('α', 'Α') THEN 'α'
                    ELSE upper(substr(trim(c.zona_climatica), 1, 1)) END
WHERE c.temp_invierno IS NOT NULL
  AND length(trim(c.zona_climatica)) BETWEEN 1 AND 2
  AND (length(trim(c.zona_climatica)) = 1 OR substr(trim(c.zona_climatica), 2, 1) BETWEEN '1' AND '4');

UPDATE DatosClimatologicos SET w_introducida = 1
WHERE w IS NOT NULL
  AND w IS NOT (
    SELECT CASE
               WHEN x <= 0 THEN 0
               WHEN abs(x - cast(x AS INTEGER) - 0.5) < 1e-9
                   THEN cast(x AS INTEGER) + cast(x AS INTEGER) % 2
               ELSE cast(x + 0.5 AS INTEGER)
           END
    FROM w_calculada WHERE w_calculada.ciudad = DatosClimatologicos.ciudad);

DROP TABLE w_calculada;
DROP TABLE perdidas_zona;
