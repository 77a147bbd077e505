-- Circuits designed from an earlier state of their inputs, and budgets made from an
-- earlier design. The database marks both itself, so that every writer of a room, of the
-- project's pipe, board or city, or of a circuit is covered.

-- 1 when an input of the circuit changed after it was designed: the room's surface,
-- furnished area, covering, type, temperature or distance to its collector, the ground
-- below it, or the project's pipe, board or city. A redesign writes new rows, at 0.
-- The room's heat load is compared where it is known (the working table Temporal).
ALTER TABLE DatosSR_Local ADD COLUMN desfasado INTEGER NOT NULL DEFAULT 0;

-- 1 when the design changed after the project's budget was made from its summary: set
-- whenever the summary mark drops, cleared when the budget is made again.
ALTER TABLE DatosProyecto ADD COLUMN presupuesto_desfasado INTEGER NOT NULL DEFAULT 0;

CREATE TRIGGER circuitos_desfasados_por_local
    AFTER UPDATE OF superficie, sup_muebles, pavimento, r_pavimento, tipo_local,
                    temp_interior, wc ON Locales
    WHEN OLD.superficie IS NOT NEW.superficie
      OR OLD.sup_muebles IS NOT NEW.sup_muebles
      OR OLD.pavimento IS NOT NEW.pavimento
      OR OLD.r_pavimento IS NOT NEW.r_pavimento
      OR OLD.tipo_local IS NOT NEW.tipo_local
      OR OLD.temp_interior IS NOT NEW.temp_interior
      -- An empty bathroom mark is completed from the type the design already read.
      OR (TRIM(COALESCE(OLD.wc, '')) <> '' AND OLD.wc IS NOT NEW.wc)
BEGIN
    UPDATE DatosSR_Local SET desfasado = 1 WHERE id_local = NEW.id_local AND desfasado = 0;
END;

-- The circuits take the distance from their room: a circuit that already runs at the
-- room's new distance (a gap filled from it) is not out of date.
CREATE TRIGGER circuitos_desfasados_por_distancia AFTER UPDATE OF d_a_colector ON Locales
    WHEN OLD.d_a_colector IS NOT NEW.d_a_colector
BEGIN
    UPDATE DatosSR_Local SET desfasado = 1
     WHERE id_local = NEW.id_local AND desfasado = 0
       AND dist_a_colector IS NOT NEW.d_a_colector;
END;

CREATE TRIGGER circuitos_desfasados_por_cargas
    AFTER UPDATE OF pavimento, r_pavimento, temp_suelo ON Cargas_Local
    WHEN OLD.pavimento IS NOT NEW.pavimento
      OR OLD.r_pavimento IS NOT NEW.r_pavimento
      OR OLD.temp_suelo IS NOT NEW.temp_suelo
BEGIN
    UPDATE DatosSR_Local SET desfasado = 1 WHERE id_local = NEW.id_local AND desfasado = 0;
END;

CREATE TRIGGER circuitos_desfasados_por_proyecto
    AFTER UPDATE OF tipo_tubo_proy, tipo_placa, situacion ON DatosProyecto
    WHEN OLD.tipo_tubo_proy IS NOT NEW.tipo_tubo_proy
      OR OLD.tipo_placa IS NOT NEW.tipo_placa
      OR OLD.situacion IS NOT NEW.situacion
BEGIN
    UPDATE DatosSR_Local SET desfasado = 1
     WHERE num_proyecto = NEW.num_proyecto AND desfasado = 0;
END;

-- A dropped summary mark means the design changed since the summary the budget was made from.
CREATE TRIGGER presupuesto_desfasado_sin_resumen AFTER UPDATE OF resumen_generado ON DatosProyecto
    WHEN OLD.resumen_generado <> 0 AND NEW.resumen_generado = 0
BEGIN
    UPDATE DatosProyecto SET presupuesto_desfasado = 1
     WHERE num_proyecto = NEW.num_proyecto AND presupuesto_desfasado = 0;
END;

-- Circuits stored by an earlier build under a pipe or board the project no longer has.
UPDATE DatosSR_Local SET desfasado = 1
 WHERE EXISTS (SELECT 1 FROM DatosProyecto p WHERE p.num_proyecto = DatosSR_Local.num_proyecto
                  AND ((TRIM(COALESCE(DatosSR_Local.tipo_tubo, '')) <> ''
                        AND DatosSR_Local.tipo_tubo IS NOT p.tipo_tubo_proy)
                       OR (TRIM(COALESCE(DatosSR_Local.tipo_placa, '')) <> ''
                           AND DatosSR_Local.tipo_placa IS NOT p.tipo_placa)));
