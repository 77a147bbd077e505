-- Rooms of the projects and the two catalogues a room draws its defaults from.

-- Room types. Delivered rows: the usual rooms of a Spanish dwelling and small office.
-- Indoor design temperatures as UNE-EN 12831 is applied to dwellings in Spain: 20 °C in
-- rooms where people stay, 18 °C in circulation spaces, 24 °C in bathrooms and toilets
-- (within the 18-26 °C the catalogue accepts). Air changes per hour: the minimum rates
-- of UNE-EN 12831:2003, table D.5.1 (habitable room 0.5, kitchen or bathroom 1.5, office
-- 1.0, meeting room 2.0).
CREATE TABLE TipologiaLocales (
    tipologia     TEXT NOT NULL PRIMARY KEY COLLATE ES_NOCASE,
    temp_interior REAL,   -- °C
    renovaciones  REAL    -- air changes per hour
);

INSERT INTO TipologiaLocales (tipologia, temp_interior, renovaciones) VALUES
    ('Salón', 20, 0.5),
    ('Comedor', 20, 0.5),
    ('Dormitorio', 20, 0.5),
    ('Estudio', 20, 0.5),
    ('Vestidor', 20, 0.5),
    ('Cocina', 20, 1.5),
    ('Baño', 24, 1.5),
    ('Aseo', 24, 1.5),
    ('Pasillo', 18, 0.5),
    ('Vestíbulo', 18, 0.5),
    ('Distribuidor', 18, 0.5),
    ('Escalera', 18, 0.5),
    ('Lavadero', 18, 1.5),
    ('Despacho', 20, 1.0),
    ('Oficina', 20, 1.0),
    ('Recepción', 20, 1.0),
    ('Sala de reuniones', 20, 2.0),
    ('Zona Perimetral', 20, 0.5);

-- Floor coverings and their thermal resistance R = thickness / conductivity in m²K/W
-- (column k keeps its place: readers take it as the second column). Conductivities from
-- the CTE "Catálogo de Elementos Constructivos": ceramic tile 1.0, porcelain stoneware
-- 1.3, marble 3.5, granite 2.8, linoleum 0.17, PVC 0.25, cork 0.065 W/mK; wood 0.2 W/mK
-- (EN 1264-2) and carpet 0.06 W/mK (EN ISO 10456); laminate (high-density fibreboard)
-- 0.17 W/mK as its makers rate it. EN 1264 allows at most 0.15 m²K/W.
CREATE TABLE Pavimentos (
    pavimento TEXT NOT NULL PRIMARY KEY COLLATE ES_NOCASE,
    k         REAL CHECK (k BETWEEN 0 AND 0.15)   -- m²K/W
);

INSERT INTO Pavimentos (pavimento, k) VALUES
    ('Sin revestimiento', 0),
    ('Mármol 20mm', 0.006),
    ('Granito 20mm', 0.007),
    ('Gres porcelánico 10mm', 0.008),
    ('Baldosa cerámica 10mm', 0.01),
    ('Vinílico 3mm', 0.012),
    ('Linóleo 3mm', 0.018),
    ('Laminado 8mm', 0.047),
    ('Parquet 10mm', 0.05),
    ('Parquet 15mm', 0.075),
    ('Corcho 6mm', 0.092),
    ('Parquet 20mm', 0.1),
    ('Moqueta 6mm', 0.1),
    ('Moqueta 9mm', 0.15);

UPDATE Datospordefecto
   SET pav_salones_pd = 'Parquet 20mm',
       pav_cocinas_pd = 'Gres porcelánico 10mm',
       pav_dormitorios_pd = 'Parquet 15mm'
 WHERE id = 1;

-- One row per room of every project. Column order is part of the format: readers take
-- whole rows by position.
CREATE TABLE Locales (
    num_proyecto        TEXT NOT NULL,
    id_local            INTEGER NOT NULL PRIMARY KEY,   -- unique over all projects
    planta              INTEGER,
    local               INTEGER,
    denominacion        TEXT,
    tipo_local          TEXT,      -- TipologiaLocales.tipologia; "Baño" compared exactly
    wc                  TEXT,      -- "1" bathroom, "0" any other room
    temp_interior       REAL,      -- °C
    largo               REAL,      -- m
    ancho               REAL,      -- m
    superficie          REAL,      -- m²
    altura              REAL,      -- m
    volumen             REAL,      -- m³
    ok                  TEXT,
    pavimento           TEXT,      -- Pavimentos.pavimento
    r_pavimento         REAL,      -- m²K/W
    d_a_colector        REAL,      -- m
    w_manual            REAL,      -- W
    paso_vq             REAL,      -- cm
    impulsion_necesaria REAL,      -- °C
    ncol_vq             INTEGER,
    ctos_vq             INTEGER,
    sup_muebles         REAL       -- m²
);

CREATE INDEX Locales_num_proyecto ON Locales (num_proyecto);
