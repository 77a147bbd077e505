-- The room's heat load per m² as the last load computation left it, beside its load
-- (w_carga): the circuit summary picks the most unfavourable room from the rooms as stored,
-- whoever computed the loads. Rooms of an earlier build have none until the loads are
-- computed again, and are taken by their load over their free floor.
ALTER TABLE Locales ADD COLUMN wm2_carga REAL;
