-- Pipe rolls of the circuit summary, emptied and refilled whole for the open project.
--
-- MetrosCircuitos: the circuit lengths to cut from the rolls, in the order packed (id).
-- The thin-system design fills id and metros only.
CREATE TABLE MetrosCircuitos (
    id          INTEGER,  -- 1, 2, 3 … in the order written
    metros      REAL,     -- m
    id_cto      INTEGER,  -- id_circuito of Temporal_DatosSR_Local
    localizador TEXT,     -- "planta-local"
    denom_local TEXT
);

-- Rollos_Tubo: one row per circuit as cut from its roll; used and left over are the same
-- in every row of a roll. orden is the packing order, which readers sort by.
CREATE TABLE Rollos_Tubo (
    n_rollo         INTEGER,
    id_circuitos    INTEGER,
    localizador     TEXT,
    denom_local     TEXT,
    longitudes      REAL,  -- m
    suma_longitudes REAL,  -- m used from the roll
    resto           REAL,  -- m left over
    orden           INTEGER
);
