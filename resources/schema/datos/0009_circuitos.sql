-- Pipes, insulation boards, pitch tables and the circuits of the radiant floor.
-- Column order is part of the format: the design grid and some readers take columns by
-- position. Pipe and board names are compared exactly, so they keep the binary collation.

CREATE TABLE Tubos (
    denom        TEXT NOT NULL PRIMARY KEY,
    diametro_ext REAL                    -- mm; only pipes above 0 are offered
);

CREATE TABLE Placas (
    tipo_placa TEXT NOT NULL PRIMARY KEY,
    r          REAL                      -- m²K/W; -1 keeps a board out of the list
);

CREATE TABLE Pasos (
    id   INTEGER NOT NULL PRIMARY KEY,
    paso REAL                            -- cm
);

CREATE TABLE Pasos_vq (
    id   INTEGER NOT NULL PRIMARY KEY,
    paso REAL
);

CREATE TABLE Pasos_DUNVEL (
    id   INTEGER NOT NULL PRIMARY KEY,
    paso REAL
);

CREATE TABLE Pasos_KUV (
    id   INTEGER NOT NULL PRIMARY KEY,
    paso REAL
);

-- One row per circuit of a room; id_circuito is the highest key of the table plus one.
CREATE TABLE DatosSR_Local (
    num_proyecto         TEXT,
    anular_unir          TEXT,              -- '*' annulled, ' ' restored, empty when new
    id_local             INTEGER,
    planta               INTEGER,
    local                INTEGER,
    n_circuito           INTEGER,
    denominacion         TEXT,
    id_circuito          INTEGER NOT NULL PRIMARY KEY,
    va                   REAL,              -- pitch, cm
    m2_circuito          REAL,              -- m²
    dist_a_colector      REAL,              -- m
    n_colector           INTEGER,
    l_circuito           REAL,              -- m
    w_proy_circuito      REAL,              -- W
    caudal_proy_circuito REAL,              -- l/h
    w_max_circuito       REAL,              -- W
    caudal_max_circuito  REAL,              -- l/h
    dp_circuito          REAL,              -- mbar
    w_rest               REAL,              -- W, negative when short
    tsuperficie          REAL,              -- °C
    litros               REAL,              -- l
    tipo_tubo            TEXT,
    temp_impulsion       REAL,              -- °C
    nada                 INTEGER,
    anulado              INTEGER,           -- 1 counted, 0 annulled
    cto_unido            TEXT,              -- union block letter
    wu                   REAL,              -- W downwards
    tipo_placa           TEXT
);
CREATE INDEX DatosSR_Local_local ON DatosSR_Local (id_local);
CREATE INDEX DatosSR_Local_proyecto ON DatosSR_Local (num_proyecto);

-- Delivered pipes: the four catalogue pipes the design rules know, with the outer
-- diameters of the 16 and 20 mm series of UNE-EN ISO 15875-2 (PE-X heating pipe).
INSERT INTO Tubos (denom, diametro_ext) VALUES
    ('Tubo ZORV K-DURA S5 16mm.', 16),
    ('Tubo ZORV K-DURA S5 20mm.', 20),
    ('Tubo ZORV PE-Xc 16mm.', 16),
    ('Tubo ZORV PE-Xc 20mm.', 20);

-- Delivered boards, our own design values: R = d / λ (UNE-EN ISO 6946) with the insulation
-- thickness d under the pipes that the name carries, λ = 0.035 W/mK for expanded
-- polystyrene (Catálogo de Elementos Constructivos del CTE, IETcc, EPS 0.029-0.046 W/mK)
-- and λ = 0.040 W/mK for the elastified acoustic board, rounded down to 0.05 m²K/W as
-- UNE-EN 13163 declares resistances. The ECO-TÉRMICA board is taken as 11 mm thick.
INSERT INTO Placas (tipo_placa, r) VALUES
    ('Sin placa aislante', 0),
    ('ZORV KUV 26', 0.70),
    ('ZORV PLACA LISA 25', 0.70),
    ('ZORV PLACA LISA 26', 0.70),
    ('ZORV PLACA LISA 30', 0.85),
    ('ZORV PLACA LISA 30 ROLLO', 0.85),
    ('ZORV PLACA LISA 44', 1.25),
    ('ZORV PLACA NOPAS 13 DUNVEL', 0.35),
    ('ZORV PLACA NOPAS 16 TÉRMICA', 0.45),
    ('ZORV PLACA NOPAS 17 DUNVEL', 0.45),
    ('ZORV PLACA NOPAS 20 DUNVEL ACÚSTICA', 0.50),
    ('ZORV PLACA NOPAS 21 TÉRMICA', 0.60),
    ('ZORV PLACA NOPAS 26 DUNVEL', 0.70),
    ('ZORV PLACA NOPAS 27 DUNVEL', 0.75),
    ('ZORV PLACA NOPAS 27 TRESKA', 0.75),
    ('ZORV PLACA NOPAS 32 DUNVEL', 0.90),
    ('ZORV PLACA NOPAS 44 DUNVEL', 1.25),
    ('ZORV PLACA NOPAS 45 TRESKA', 1.25),
    ('ZORV PLACA NOPAS ECO-TÉRMICA', 0.30);

-- Delivered pitches, the ones the emission tables know (EN 1264-2 pitch range), by board
-- family: smooth and most nub boards in 5 cm steps, plus 7.5 and 22.5 cm for the
-- ECO-TÉRMICA board, whose 7.5 cm grid is designed and offered from this table; the
-- 7.5 cm nub grid of the TÉRMICA boards, the DUNVEL 5 cm grid and the KUV 8.3 cm grid.
INSERT INTO Pasos (id, paso) VALUES
    (1, 5), (2, 7.5), (3, 10), (4, 15), (5, 20), (6, 22.5), (7, 25), (8, 30);
INSERT INTO Pasos_vq (id, paso) VALUES (1, 7.5), (2, 15), (3, 22.5);
INSERT INTO Pasos_DUNVEL (id, paso) VALUES (1, 5), (2, 10), (3, 15), (4, 20), (5, 25), (6, 30);
INSERT INTO Pasos_KUV (id, paso) VALUES (1, 8.3), (2, 16.6), (3, 24.9), (4, 33.2);

-- Design limits: 120 m of 20 mm pipe, 100 m of 16 mm pipe and 250 mbar per circuit
-- (common EN 1264 practice), the values the circuit design is checked against.
UPDATE Datospordefecto SET lmax_tubo20 = 120, lmax_tubo16 = 100, dpmax = 250 WHERE id = 1;
