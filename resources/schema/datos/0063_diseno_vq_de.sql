-- What a thin-system design was made from, so that the budget made from it knows when the
-- project no longer matches it, as the radiant floor's circuits do.
--
-- Each room the design wrote keeps its inputs as the design read them (area, furnished
-- area, covering's R, pitch, distance, heat load, supply temperature, collector and count),
-- joined in one text; the project keeps how many rooms the design covered. A design of an
-- earlier build holds neither and is taken as it stands.
ALTER TABLE Locales ADD COLUMN vq_disenado_con TEXT;
ALTER TABLE DatosProyecto ADD COLUMN vq_locales_disenados INTEGER;
