-- Budget report table: the open project's budget lines as the budget report prints them,
-- emptied and refilled before every report in the report's language. No key.
CREATE TABLE Temporal_Presupuesto (
    id_presupuesto  INTEGER,
    variante        TEXT,
    num_proyecto    TEXT,
    cliente         TEXT,      -- article lines only
    fecha           TEXT,      -- the project's date as the program writes it; article lines
    responsable     TEXT,      -- article lines only
    pos             INTEGER,
    ref_material    TEXT,      -- last ten characters of the reference
    material        TEXT,      -- in the report's language
    cantidad        REAL,
    precio_un       REAL,      -- €
    total_pvp       REAL,      -- €
    dto             REAL,
    texto_dto       TEXT,
    un_venta        TEXT,
    texto_comercial TEXT,      -- in the report's language; "" when the catalogue has none
    nada            TEXT
);
