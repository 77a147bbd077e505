-- Project records and the settings row.
-- Column order is part of the format: some readers take columns by position.

CREATE TABLE DatosProyecto (
    num_proyecto        TEXT NOT NULL PRIMARY KEY,
    fecha               TEXT,            -- ISO date, yyyy-mm-dd, so it sorts by day
    referencia          TEXT,
    cliente             TEXT,
    situacion           TEXT,            -- DatosClimatologicos.ciudad
    observaciones       TEXT,
    aislada             INTEGER,
    acristalada         INTEGER,
    orientacion         INTEGER,
    tipo_placa          TEXT,
    temp_impulsion_proy REAL,
    tipo_tubo_proy      TEXT,
    tipo_calculo_cargas INTEGER,         -- empty until the method is chosen
    tipo_rollo_tubo     INTEGER,
    evoh                INTEGER,
    proyectista         TEXT,
    nota_presup1        TEXT,
    nota_presup2        TEXT,
    nota_presup3        TEXT,
    tipoproyecto        TEXT             -- PSR, PVQ, PFONTA or V
);

CREATE TABLE Datospordefecto (
    id                 INTEGER NOT NULL PRIMARY KEY,
    muroext_pd         TEXT,
    muroint_pd         TEXT,
    suelo_pd           TEXT,
    techo_pd           TEXT,
    tipo_ventana_pd    TEXT,
    pav_salones_pd     TEXT,
    pav_cocinas_pd     TEXT,
    pav_dormitorios_pd TEXT,
    tlocalcont_pd      REAL,             -- °C
    lmax_tubo20        REAL,             -- m
    lmax_tubo16        REAL,             -- m
    dpmax              REAL,             -- mbar
    logo_cliente       TEXT,
    empresa_cliente    TEXT,
    direccion_cliente  TEXT,
    poblacion_cliente  TEXT,
    provincia_cliente  TEXT,
    telefono_cliente   TEXT,
    version            TEXT
);

-- Delivered settings. The circuit limits follow common EN 1264 practice: 120 m of
-- 20 mm pipe, 100 m of 16 mm pipe and 250 mbar per circuit. The catalogue names are
-- filled in when their catalogues are delivered.
INSERT INTO Datospordefecto VALUES (1, '', '', '', '', '', '', '', '', 10, 120, 100, 250,
                                    '', '', '', '', '', '', '1.0');
