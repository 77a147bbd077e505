-- Read-only climate table of the climate browser: country, province and city, with the
-- city's climate zone, design temperatures, altitude and coordinates. The program never
-- writes it; the browser reads zona_clima, tmin_invierno, tmax_verano, latitud, longitud
-- and altitud by their places in the row (4, 5, 6, 21, 22, 23), so those places are fixed
-- and new columns may only be added after altitud.
--
-- Delivered rows: every city of DatosClimatologicos as delivered (the fifty provincial
-- capitals, Ceuta and Melilla), country 'España', under its province.
--   zona_clima, tmin_invierno, tmax_verano, humedad, temp_aguared: the same values as
--                  DatosClimatologicos (CTE DB-HE Anejo B; IDAE guide of 2010; AEMET
--                  normals 1981-2010; CTE DB-HE Anejo G), copied from that table below;
--   latitud, longitud: decimal degrees (north and east positive) of the town centre, and
--   altitud:       metres above sea level of the town centre, rounded to 4 decimals and to
--                  whole metres. Approximate values, good to about a kilometre and ten
--                  metres; the reference to check them against is the Instituto Geográfico
--                  Nacional's "Nomenclátor Geográfico de Municipios y Entidades de
--                  Población" (CNIG download centre).
-- tmed_ene … tmed_dic, monthly mean temperatures, are kept for annual historical data; no
-- values are delivered.

CREATE TABLE DatosClimatologicosPlus (
    id            INTEGER PRIMARY KEY,                    -- 0
    pais          TEXT NOT NULL COLLATE ES_NOCASE,        -- 1
    provincia     TEXT NOT NULL COLLATE ES_NOCASE,        -- 2
    ciudad        TEXT NOT NULL COLLATE ES_NOCASE,        -- 3
    zona_clima    TEXT,                                   -- 4
    tmin_invierno REAL,                                   -- 5  °C
    tmax_verano   REAL,                                   -- 6  °C
    humedad       REAL,                                   -- 7  %
    temp_aguared  REAL,                                   -- 8  °C
    tmed_ene      REAL,                                   -- 9  °C
    tmed_feb      REAL,                                   -- 10
    tmed_mar      REAL,                                   -- 11
    tmed_abr      REAL,                                   -- 12
    tmed_may      REAL,                                   -- 13
    tmed_jun      REAL,                                   -- 14
    tmed_jul      REAL,                                   -- 15
    tmed_ago      REAL,                                   -- 16
    tmed_sep      REAL,                                   -- 17
    tmed_oct      REAL,                                   -- 18
    tmed_nov      REAL,                                   -- 19
    tmed_dic      REAL,                                   -- 20
    latitud       REAL,                                   -- 21 °
    longitud      REAL,                                   -- 22 °
    altitud       REAL                                    -- 23 m
);
CREATE INDEX DatosClimatologicosPlus_ciudad ON DatosClimatologicosPlus (ciudad);

CREATE TEMP TABLE situacion_ign (
    ciudad TEXT NOT NULL, provincia TEXT NOT NULL, latitud REAL, longitud REAL, altitud REAL);
INSERT INTO situacion_ign (ciudad, provincia, latitud, longitud, altitud) VALUES
    ('A Coruña', 'A Coruña', 43.3713, -8.3960, 21),
    ('Albacete', 'Albacete', 38.9943, -1.8585, 686),
    ('Alicante', 'Alicante', 38.3452, -0.4810, 3),
    ('Almería', 'Almería', 36.8381, -2.4597, 16),
    ('Ávila', 'Ávila', 40.6566, -4.6818, 1132),
    ('Badajoz', 'Badajoz', 38.8786, -6.9703, 186),
    ('Barcelona', 'Barcelona', 41.3825, 2.1769, 12),
    ('Bilbao', 'Bizkaia', 43.2630, -2.9350, 19),
    ('Burgos', 'Burgos', 42.3408, -3.6997, 856),
    ('Cáceres', 'Cáceres', 39.4753, -6.3724, 459),
    ('Cádiz', 'Cádiz', 36.5297, -6.2927, 11),
    ('Castellón de la Plana', 'Castellón', 39.9864, -0.0513, 30),
    ('Ceuta', 'Ceuta', 35.8894, -5.3198, 10),
    ('Ciudad Real', 'Ciudad Real', 38.9863, -3.9291, 628),
    ('Córdoba', 'Córdoba', 37.8845, -4.7796, 106),
    ('Cuenca', 'Cuenca', 40.0718, -2.1340, 946),
    ('Girona', 'Girona', 41.9794, 2.8214, 70),
    ('Granada', 'Granada', 37.1773, -3.5986, 738),
    ('Guadalajara', 'Guadalajara', 40.6337, -3.1665, 685),
    ('Huelva', 'Huelva', 37.2614, -6.9447, 24),
    ('Huesca', 'Huesca', 42.1401, -0.4089, 488),
    ('Jaén', 'Jaén', 37.7796, -3.7849, 573),
    ('León', 'León', 42.5987, -5.5671, 837),
    ('Lleida', 'Lleida', 41.6176, 0.6200, 155),
    ('Logroño', 'La Rioja', 42.4650, -2.4456, 384),
    ('Lugo', 'Lugo', 43.0097, -7.5568, 465),
    ('Madrid', 'Madrid', 40.4168, -3.7038, 657),
    ('Málaga', 'Málaga', 36.7213, -4.4214, 11),
    ('Melilla', 'Melilla', 35.2923, -2.9381, 30),
    ('Murcia', 'Murcia', 37.9922, -1.1307, 43),
    ('Ourense', 'Ourense', 42.3358, -7.8639, 132),
    ('Oviedo', 'Asturias', 43.3614, -5.8494, 232),
    ('Palencia', 'Palencia', 42.0095, -4.5288, 749),
    ('Palma de Mallorca', 'Illes Balears', 39.5696, 2.6502, 13),
    ('Las Palmas de Gran Canaria', 'Las Palmas', 28.1235, -15.4363, 8),
    ('Pamplona', 'Navarra', 42.8125, -1.6458, 449),
    ('Pontevedra', 'Pontevedra', 42.4310, -8.6444, 20),
    ('Salamanca', 'Salamanca', 40.9701, -5.6635, 802),
    ('San Sebastián', 'Gipuzkoa', 43.3183, -1.9812, 6),
    ('Santa Cruz de Tenerife', 'Santa Cruz de Tenerife', 28.4636, -16.2518, 4),
    ('Santander', 'Cantabria', 43.4623, -3.8099, 15),
    ('Segovia', 'Segovia', 40.9429, -4.1088, 1002),
    ('Sevilla', 'Sevilla', 37.3891, -5.9845, 7),
    ('Soria', 'Soria', 41.7636, -2.4649, 1063),
    ('Tarragona', 'Tarragona', 41.1189, 1.2445, 68),
    ('Teruel', 'Teruel', 40.3456, -1.1065, 915),
    ('Toledo', 'Toledo', 39.8628, -4.0273, 529),
    ('Valencia', 'Valencia', 39.4699, -0.3763, 15),
    ('Valladolid', 'Valladolid', 41.6523, -4.7245, 698),
    ('Vitoria', 'Álava', 42.8467, -2.6716, 525),
    ('Zamora', 'Zamora', 41.5033, -5.7446, 652),
    ('Zaragoza', 'Zaragoza', 41.6488, -0.8891, 199);

-- The delivered cities only: a city the user added or renamed before this table existed has
-- no place here.
INSERT INTO DatosClimatologicosPlus
    (pais, provincia, ciudad, zona_clima, tmin_invierno, tmax_verano, humedad, temp_aguared,
     latitud, longitud, altitud)
SELECT 'España', s.provincia, s.ciudad, d.zona_climatica, d.temp_invierno, d.temp_verano,
       d.humedad, d.temp_aguared, s.latitud, s.longitud, s.altitud
FROM situacion_ign s JOIN DatosClimatologicos d ON d.ciudad = s.ciudad
ORDER BY s.provincia, s.ciudad;

DROP TABLE situacion_ign;
