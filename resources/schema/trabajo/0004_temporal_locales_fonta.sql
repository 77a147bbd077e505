-- Plumbing working table: the open project's wet rooms with their branch lengths, copied
-- whole from locales_fonta when the branch-lengths step moves on, and read by the risers
-- summary. Same columns, in the same order, as locales_fonta (readers take them by
-- position); no key. Rows are read in the order they were written (rowid).

CREATE TABLE Temporal_locales_fonta (
    num_proyecto            TEXT,      -- 0
    tipo_edif               TEXT,      -- 1
    id_local                INTEGER,   -- 2
    local                   NUMERIC,   -- 3
    tipo_ch                 TEXT,      -- 4
    cantidad                INTEGER,   -- 5
    distribucion            TEXT,      -- 6
    n_montante              INTEGER,   -- 7
    qt                      REAL,      -- 8 l/s
    qt_af                   REAL,      -- 9 l/s
    qt_acs                  REAL,      -- 10 l/s
    qs                      REAL,      -- 11 l/s
    qs_af                   REAL,      -- 12 l/s
    qs_acs                  REAL,      -- 13 l/s
    diametro_derivacion_af  INTEGER,   -- 14 mm
    diametro_derivacion_acs INTEGER,   -- 15 mm
    m_derivacion            REAL,      -- 16 m
    nada                    TEXT,      -- 17
    equipos                 TEXT       -- 18
);
