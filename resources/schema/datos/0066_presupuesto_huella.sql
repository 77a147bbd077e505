-- What the project's budget was made from: the fingerprint of the design its summary was
-- made from, so that a budget stands while the design stored is that one (a redesign that
-- gives the same circuits, or a change put back, leaves it standing). A budget of an
-- earlier build, a copied one or a thin project's has none and goes by
-- presupuesto_desfasado.
ALTER TABLE DatosProyecto ADD COLUMN presupuesto_huella BLOB;
