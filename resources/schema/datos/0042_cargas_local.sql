-- The extended heat-load inputs of a room: four walls with their windows, the ceiling
-- with its skylight, the floor, the covering and the air changes. One row per room,
-- made the first time the room is shown in the extended-load window. The column order
-- is part of the format: a project duplicate copies the row column by column.

CREATE TABLE Cargas_Local (
    id_local         INTEGER NOT NULL PRIMARY KEY, -- 0 Locales.id_local
    muro1            INTEGER,      -- 1 0 no losses, 1 exterior, 2 interior partition
    tipo_muro1       TEXT,         -- 2
    sup_muro1        REAL,         -- 3 m², l_muro × the room's height
    l_muro1          REAL,         -- 4 m
    k_muro1          REAL,         -- 5 W/m²K
    ventana_muro1    INTEGER,      -- 6 1 the wall has a window
    tipo_vmuro1      TEXT,         -- 7
    sup_vmuro1       REAL,         -- 8 m²
    tlocalcont_muro1 REAL,         -- 9 °C beyond the wall
    orientacion_m1   TEXT,         -- 10
    suplem_m1        INTEGER,      -- 11 %
    muro2            INTEGER,      -- 12 0 no losses, 1 exterior, 2 interior partition
    tipo_muro2       TEXT,         -- 13
    sup_muro2        REAL,         -- 14 m², l_muro × the room's height
    l_muro2          REAL,         -- 15 m
    k_muro2          REAL,         -- 16 W/m²K
    ventana_muro2    INTEGER,      -- 17 1 the wall has a window
    tipo_vmuro2      TEXT,         -- 18
    sup_vmuro2       REAL,         -- 19 m²
    tlocalcont_muro2 REAL,         -- 20 °C beyond the wall
    orientacion_m2   TEXT,         -- 21
    suplem_m2        INTEGER,      -- 22 %
    muro3            INTEGER,      -- 23 0 no losses, 1 exterior, 2 interior partition
    tipo_muro3       TEXT,         -- 24
    sup_muro3        REAL,         -- 25 m², l_muro × the room's height
    l_muro3          REAL,         -- 26 m
    k_muro3          REAL,         -- 27 W/m²K
    ventana_muro3    INTEGER,      -- 28 1 the wall has a window
    tipo_vmuro3      TEXT,         -- 29
    sup_vmuro3       REAL,         -- 30 m²
    tlocalcont_muro3 REAL,         -- 31 °C beyond the wall
    orientacion_m3   TEXT,         -- 32
    suplem_m3        INTEGER,      -- 33 %
    muro4            INTEGER,      -- 34 0 no losses, 1 exterior, 2 interior partition
    tipo_muro4       TEXT,         -- 35
    sup_muro4        REAL,         -- 36 m², l_muro × the room's height
    l_muro4          REAL,         -- 37 m
    k_muro4          REAL,         -- 38 W/m²K
    ventana_muro4    INTEGER,      -- 39 1 the wall has a window
    tipo_vmuro4      TEXT,         -- 40
    sup_vmuro4       REAL,         -- 41 m²
    tlocalcont_muro4 REAL,         -- 42 °C beyond the wall
    orientacion_m4   TEXT,         -- 43
    suplem_m4        INTEGER,      -- 44 %
    pavimento        TEXT,         -- 45
    r_pavimento      REAL,         -- 46 m²K/W, 3 decimals
    tipo_techo       TEXT,         -- 47
    sup_techo        REAL,         -- 48 m²
    localsuperior    INTEGER,      -- 49 0 exterior, 1 unheated, 2 no losses
    claraboya        INTEGER,      -- 50 1 the ceiling has a skylight
    k_claraboya      REAL,         -- 51 W/m²K
    sup_claraboya    REAL,         -- 52 m²
    temp_suelo       REAL,         -- 53 °C of the ground
    tipo_suelo       TEXT,         -- 54
    sup_suelo        REAL,         -- 55 m²
    localinferior    INTEGER,      -- 56 0 ground, 1 unheated, 2 no losses
    renovaciones     REAL          -- 57 air changes per hour, 1 decimal
);
