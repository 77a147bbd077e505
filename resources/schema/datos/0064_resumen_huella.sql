-- What the circuit summary the mark stands for was made from: the fingerprint of the design
-- as read when it was generated, so that any program tells whether that summary is of the
-- design stored now. A mark of an earlier build has none and goes by itself.
ALTER TABLE DatosProyecto ADD COLUMN resumen_huella BLOB;

-- Whatever drops the mark (the circuits' own triggers among them) drops the fingerprint.
CREATE TRIGGER resumen_huella_con_la_marca AFTER UPDATE OF resumen_generado ON DatosProyecto
    WHEN NEW.resumen_generado = 0 AND NEW.resumen_huella IS NOT NULL
BEGIN
    UPDATE DatosProyecto SET resumen_huella = NULL WHERE num_proyecto = NEW.num_proyecto;
END;
