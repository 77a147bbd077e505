-- Budget lines, and the mark of a generated circuit summary.
--
-- Column order of Presupuestos is part of the format: the budget grid lays it out by
-- position. One budget id covers the lines of one budget; id and pos find a line.
CREATE TABLE Presupuestos (
    id_presupuesto      INTEGER,
    num_proyecto        TEXT,
    pos                 INTEGER,            -- 10, 20, 30 ...
    referencia_material TEXT,               -- Materiales.ref_material; empty for a free line
    material            TEXT,
    cantidad            REAL,               -- in sale units
    un_venta            TEXT,
    precio_un           REAL,               -- €
    total_pvp           REAL,               -- €
    variante            TEXT,
    texto_dto           TEXT,
    dto                 REAL
);
CREATE INDEX Presupuestos_proyecto ON Presupuestos (num_proyecto, pos);

-- 1 once the circuit summary of the project has been generated from its circuits as they
-- are; any change to the circuits, or another roll length, makes it stale.
ALTER TABLE DatosProyecto ADD COLUMN resumen_generado INTEGER NOT NULL DEFAULT 0;

CREATE TRIGGER resumen_caduca_al_anadir_circuito AFTER INSERT ON DatosSR_Local
BEGIN
    UPDATE DatosProyecto SET resumen_generado = 0
     WHERE num_proyecto = NEW.num_proyecto AND resumen_generado <> 0;
END;

CREATE TRIGGER resumen_caduca_al_cambiar_circuito AFTER UPDATE ON DatosSR_Local
BEGIN
    UPDATE DatosProyecto SET resumen_generado = 0
     WHERE num_proyecto IN (OLD.num_proyecto, NEW.num_proyecto) AND resumen_generado <> 0;
END;

CREATE TRIGGER resumen_caduca_al_borrar_circuito AFTER DELETE ON DatosSR_Local
BEGIN
    UPDATE DatosProyecto SET resumen_generado = 0
     WHERE num_proyecto = OLD.num_proyecto AND resumen_generado <> 0;
END;

CREATE TRIGGER resumen_caduca_con_otro_rollo AFTER UPDATE OF tipo_rollo_tubo ON DatosProyecto
    WHEN OLD.tipo_rollo_tubo IS NOT NEW.tipo_rollo_tubo
BEGIN
    UPDATE DatosProyecto SET resumen_generado = 0 WHERE num_proyecto = NEW.num_proyecto;
END;
