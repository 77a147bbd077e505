-- Working tables of the circuit summary, emptied and refilled whole for the open project
-- by the summary of the radiant floor and by the thin-system design.
--
-- Temporal_Plantas: one row per floor of the project, added in ascending floor order,
-- so readers take them by planta.
CREATE TABLE Temporal_Plantas (
    planta     INTEGER,
    num_proy   TEXT,
    referencia TEXT
);

-- Temporal_DatosSR_Local: one row per circuit (or per room for the thin system). Some
-- readers take columns by position (the numbers below count from 0), so the order is part
-- of the format. orden is the sequence in which rows were added: every writer sets it and
-- every reader that relies on the order of the rows sorts by it.
CREATE TABLE Temporal_DatosSR_Local (
    num_proyecto         TEXT,     -- 0
    fecha                TEXT,     -- 1
    referencia           TEXT,     -- 2
    cliente              TEXT,     -- 3
    situacion            TEXT,     -- 4 city
    temp_invierno        REAL,     -- 5 °C
    observaciones        TEXT,     -- 6
    planta               INTEGER,  -- 7
    local                TEXT,     -- 8 "3", or "3+4" for a merged block
    denom                TEXT,     -- 9
    id_local             INTEGER,  -- 10 thin system only
    id_circuito          INTEGER,  -- 11
    n_circuito           INTEGER,  -- 12
    va                   TEXT,     -- 13 pitch, cm, as shown ("7,5", "10/15")
    m2_circuito          REAL,     -- 14 m²
    dist_a_colector      REAL,     -- 15 m
    n_colector           INTEGER,  -- 16
    l_circuito           REAL,     -- 17 m
    w_proy_circuito      REAL,     -- 18 W
    caudal_proy_circuito REAL,     -- 19 l/h
    w_max_circuito       REAL,     -- 20 W
    caudal_max_circuito  REAL,     -- 21 l/h
    dp_circuito          REAL,     -- 22 mbar
    w_rest               REAL,     -- 23 W
    tsuperficie          REAL,     -- 24 °C
    litros               REAL,     -- 25 l
    temp_impulsion       INTEGER,  -- 26 °C
    tipo_tubo            TEXT,     -- 27 thin system only
    anular_unir          TEXT,     -- 28 '*' annulled, ' ' restored
    anulado              INTEGER,  -- 29 1 counted, 0 annulled
    nada                 TEXT,     -- 30 "0": goes into the pipe rolls
    cto_unido            TEXT,     -- 31 union block letter
    orden                INTEGER   -- 32 sequence of the rows
);
CREATE INDEX Temporal_DatosSR_Local_orden ON Temporal_DatosSR_Local (orden);

-- Temporal_Colectores: one row per floor and collector. The zones grid shows the columns
-- by position, so the order is part of the format; libre is used by no step.
CREATE TABLE Temporal_Colectores (
    n_salidas INTEGER,  -- 0 counted circuits
    m2        REAL,     -- 1 m² served
    planta    INTEGER,  -- 2
    ncol      INTEGER,  -- 3 collector number
    zona      INTEGER,  -- 4 typed in the zones grid
    libre     TEXT,     -- 5
    caudal    REAL      -- 6 l/h
);
