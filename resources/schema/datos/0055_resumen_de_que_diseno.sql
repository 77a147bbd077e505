-- The summary mark says which design the summary was generated from: 1 the radiant
-- floor's circuits, 2 the thin system's design (both fill the same summary tables). A
-- mark stored before was of the project's own type.
UPDATE DatosProyecto SET resumen_generado = 2
 WHERE resumen_generado <> 0 AND tipoproyecto = 'PVQ';
