-- A circuit summary marked with what it was made from stands while the design stored is
-- that one: its fingerprint decides, so a redesign that writes the same circuits again
-- under new keys, or a change put back, leaves it standing. The database drops only the
-- marks no fingerprint can judge: one stored without (an earlier build's) and the thin
-- system's, whose fingerprint reads neither the circuits nor the roll length. A budget
-- stored without a fingerprint of its own (an earlier build's, a copied one) cannot tell
-- a change put back either: any change of the circuits or the roll length marks it, as
-- the dropped summary mark did.

-- The circuits by room and circuit number, the order the design's fingerprint reads them in.
CREATE INDEX DatosSR_Local_diseno ON DatosSR_Local (num_proyecto, id_local, n_circuito);

DROP TRIGGER IF EXISTS resumen_caduca_al_anadir_circuito;
CREATE TRIGGER resumen_caduca_al_anadir_circuito AFTER INSERT ON DatosSR_Local
BEGIN
    UPDATE DatosProyecto
       SET resumen_generado = CASE WHEN resumen_generado = 1 AND resumen_huella IS NOT NULL
                                   THEN 1 ELSE 0 END,
           presupuesto_desfasado = CASE WHEN presupuesto_huella IS NULL THEN 1
                                        ELSE presupuesto_desfasado END
     WHERE num_proyecto = NEW.num_proyecto AND resumen_generado <> 0
       AND (resumen_generado <> 1 OR resumen_huella IS NULL
            OR (presupuesto_huella IS NULL AND presupuesto_desfasado = 0));
END;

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
    UPDATE DatosProyecto
       SET resumen_generado = CASE WHEN resumen_generado = 1 AND resumen_huella IS NOT NULL
                                   THEN 1 ELSE 0 END,
           presupuesto_desfasado = CASE WHEN presupuesto_huella IS NULL THEN 1
                                        ELSE presupuesto_desfasado END
     WHERE num_proyecto IN (OLD.num_proyecto, NEW.num_proyecto) AND resumen_generado <> 0
       AND (resumen_generado <> 1 OR resumen_huella IS NULL
            OR (presupuesto_huella IS NULL AND presupuesto_desfasado = 0));
END;

DROP TRIGGER IF EXISTS resumen_caduca_al_borrar_circuito;
CREATE TRIGGER resumen_caduca_al_borrar_circuito AFTER DELETE ON DatosSR_Local
BEGIN
    UPDATE DatosProyecto
       SET resumen_generado = CASE WHEN resumen_generado = 1 AND resumen_huella IS NOT NULL
                                   THEN 1 ELSE 0 END,
           presupuesto_desfasado = CASE WHEN presupuesto_huella IS NULL THEN 1
                                        ELSE presupuesto_desfasado END
     WHERE num_proyecto = OLD.num_proyecto AND resumen_generado <> 0
       AND (resumen_generado <> 1 OR resumen_huella IS NULL
            OR (presupuesto_huella IS NULL AND presupuesto_desfasado = 0));
END;

DROP TRIGGER IF EXISTS resumen_caduca_con_otro_rollo;
CREATE TRIGGER resumen_caduca_con_otro_rollo AFTER UPDATE OF tipo_rollo_tubo ON DatosProyecto
    WHEN OLD.tipo_rollo_tubo IS NOT NEW.tipo_rollo_tubo AND NEW.resumen_generado <> 0
BEGIN
    UPDATE DatosProyecto
       SET resumen_generado = CASE WHEN resumen_generado = 1 AND resumen_huella IS NOT NULL
                                   THEN 1 ELSE 0 END,
           presupuesto_desfasado = CASE WHEN presupuesto_huella IS NULL THEN 1
                                        ELSE presupuesto_desfasado END
     WHERE num_proyecto = NEW.num_proyecto;
END;
