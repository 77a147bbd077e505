-- What a room's circuits were designed from, stored with them, in place of a mark that
-- every write set and only a redesign cleared.
--
-- The one writer of a room's circuits stamps each new circuit with the inputs of its
-- design: the room's surface, furnished area, covering and its R, type, interior
-- temperature and bathroom mark (as stored when the circuits are written), the covering
-- and ground of its extended loads, the project's city, and what the design itself used:
-- pipe, board, supply temperature, heat load and the distance the circuit runs at. A room
-- is out of date exactly while one of them differs from the project as it stands now, so
-- a value put back leaves nothing out of date. The current heat load is the one typed
-- for a project of typed loads, otherwise the one stored with the room by the last load
-- computation (Locales.w_carga, so that it is known after a restart and to every user),
-- or this user's working table where no computation stored one yet.
--
-- desfasado keeps its rows: 1 now means out of date whatever the inputs (circuits an
-- earlier build marked, before it stored their inputs). The summary mark drops only when
-- a circuit really changes, so that stamping, visiting or copying a distance a circuit
-- already runs at leaves the summary and the budget standing.

DROP TRIGGER IF EXISTS circuitos_desfasados_por_local;
DROP TRIGGER IF EXISTS circuitos_desfasados_por_distancia;
DROP TRIGGER IF EXISTS circuitos_desfasados_por_cargas;
DROP TRIGGER IF EXISTS circuitos_desfasados_por_proyecto;

ALTER TABLE DatosSR_Local ADD COLUMN entradas_de INTEGER NOT NULL DEFAULT 0;  -- 1 stamped
ALTER TABLE DatosSR_Local ADD COLUMN de_superficie REAL;         -- m²
ALTER TABLE DatosSR_Local ADD COLUMN de_sup_muebles REAL;        -- m²
ALTER TABLE DatosSR_Local ADD COLUMN de_pavimento TEXT;
ALTER TABLE DatosSR_Local ADD COLUMN de_r_pavimento REAL;        -- m²K/W
ALTER TABLE DatosSR_Local ADD COLUMN de_tipo_local TEXT;
ALTER TABLE DatosSR_Local ADD COLUMN de_temp_interior REAL;      -- °C
ALTER TABLE DatosSR_Local ADD COLUMN de_bano INTEGER;            -- 1 designed as a bathroom
ALTER TABLE DatosSR_Local ADD COLUMN de_d_a_colector REAL;       -- m
ALTER TABLE DatosSR_Local ADD COLUMN de_cargas INTEGER;          -- 1 the room had extended loads
ALTER TABLE DatosSR_Local ADD COLUMN de_pavimento_cargas TEXT;
ALTER TABLE DatosSR_Local ADD COLUMN de_r_pavimento_cargas REAL; -- m²K/W
ALTER TABLE DatosSR_Local ADD COLUMN de_temp_suelo REAL;         -- °C
ALTER TABLE DatosSR_Local ADD COLUMN de_tubo TEXT;
ALTER TABLE DatosSR_Local ADD COLUMN de_placa TEXT;
ALTER TABLE DatosSR_Local ADD COLUMN de_situacion TEXT;
ALTER TABLE DatosSR_Local ADD COLUMN de_temp_impulsion REAL;     -- °C
ALTER TABLE DatosSR_Local ADD COLUMN de_w_total REAL;            -- W of the whole room

-- W, the room's heat load as the last load computation left it (empty until one runs).
ALTER TABLE Locales ADD COLUMN w_carga REAL;

-- Only a real change to a circuit makes the summary stale.
DROP TRIGGER IF EXISTS resumen_caduca_al_cambiar_circuito;
CREATE TRIGGER resumen_caduca_al_cambiar_circuito AFTER UPDATE ON DatosSR_Local
    WHEN OLD.num_proyecto IS NOT NEW.num_proyecto OR OLD.anular_unir IS NOT NEW.anular_unir
      OR OLD.id_local IS NOT NEW.id_local OR OLD.planta IS NOT NEW.planta
      OR OLD.local IS NOT NEW.local OR OLD.n_circuito IS NOT NEW.n_circuito
      OR OLD.denominacion IS NOT NEW.denominacion OR OLD.id_circuito IS NOT NEW.id_circuito
      OR OLD.va IS NOT NEW.va OR OLD.m2_circuito IS NOT NEW.m2_circuito
      OR OLD.dist_a_colector IS NOT NEW.dist_a_colector
      OR OLD.n_colector IS NOT NEW.n_colector OR OLD.l_circuito IS NOT NEW.l_circuito
      OR OLD.w_proy_circuito IS NOT NEW.w_proy_circuito
      OR OLD.caudal_proy_circuito IS NOT NEW.caudal_proy_circuito
      OR OLD.w_max_circuito IS NOT NEW.w_max_circuito
      OR OLD.caudal_max_circuito IS NOT NEW.caudal_max_circuito
      OR OLD.dp_circuito IS NOT NEW.dp_circuito OR OLD.w_rest IS NOT NEW.w_rest
      OR OLD.tsuperficie IS NOT NEW.tsuperficie OR OLD.litros IS NOT NEW.litros
      OR OLD.tipo_tubo IS NOT NEW.tipo_tubo OR OLD.temp_impulsion IS NOT NEW.temp_impulsion
      OR OLD.anulado IS NOT NEW.anulado OR OLD.cto_unido IS NOT NEW.cto_unido
      OR OLD.wu IS NOT NEW.wu OR OLD.tipo_placa IS NOT NEW.tipo_placa
BEGIN
    UPDATE DatosProyecto SET resumen_generado = 0
     WHERE num_proyecto IN (OLD.num_proyecto, NEW.num_proyecto) AND resumen_generado <> 0;
END;

-- Circuits an earlier build kept and did not mark were designed from their inputs as
-- they stand: they take them. The load is not known here: such circuits are compared by
-- the share of it each one was designed for. Marked ones stay out of date.
UPDATE DatosSR_Local
   SET entradas_de = 1,
       de_superficie = (SELECT l.superficie FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       de_sup_muebles = (SELECT l.sup_muebles FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       de_pavimento = (SELECT l.pavimento FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       de_r_pavimento = (SELECT l.r_pavimento FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       de_tipo_local = (SELECT l.tipo_local FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       de_temp_interior = (SELECT l.temp_interior FROM Locales l
                            WHERE l.id_local = DatosSR_Local.id_local),
       de_bano = (SELECT CASE WHEN TRIM(COALESCE(l.wc, '')) = '' THEN l.tipo_local IS 'Baño'
                              ELSE TRIM(l.wc) = '1' END
                    FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       de_d_a_colector = COALESCE((SELECT l.d_a_colector FROM Locales l
                                    WHERE l.id_local = DatosSR_Local.id_local), dist_a_colector),
       de_cargas = EXISTS (SELECT 1 FROM Cargas_Local g WHERE g.id_local = DatosSR_Local.id_local),
       de_pavimento_cargas = (SELECT g.pavimento FROM Cargas_Local g
                               WHERE g.id_local = DatosSR_Local.id_local),
       de_r_pavimento_cargas = (SELECT g.r_pavimento FROM Cargas_Local g
                                 WHERE g.id_local = DatosSR_Local.id_local),
       de_temp_suelo = (SELECT g.temp_suelo FROM Cargas_Local g
                         WHERE g.id_local = DatosSR_Local.id_local),
       de_tubo = (SELECT p.tipo_tubo_proy FROM DatosProyecto p
                   WHERE p.num_proyecto = DatosSR_Local.num_proyecto),
       de_placa = (SELECT p.tipo_placa FROM DatosProyecto p
                    WHERE p.num_proyecto = DatosSR_Local.num_proyecto),
       de_situacion = (SELECT p.situacion FROM DatosProyecto p
                        WHERE p.num_proyecto = DatosSR_Local.num_proyecto),
       de_temp_impulsion = (SELECT p.temp_impulsion_proy FROM DatosProyecto p
                             WHERE p.num_proyecto = DatosSR_Local.num_proyecto)
 WHERE desfasado = 0;
