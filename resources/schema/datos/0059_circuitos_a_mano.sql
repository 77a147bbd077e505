-- What the user set by hand on a room's circuits in "Modificar circuitos y Recalcular", so
-- that a recalculation of the room (its data changed since) keeps it where it still applies.
-- Every circuit of a room carries the same values; rows of earlier builds hold none.

-- 1 when the circuits' pitch was typed by the user (or kept by the user since).
ALTER TABLE DatosSR_Local ADD COLUMN paso_a_mano INTEGER NOT NULL DEFAULT 0;
-- The circuit count the user typed; NULL when the count is the design's.
ALTER TABLE DatosSR_Local ADD COLUMN circuitos_a_mano INTEGER;
-- 1 when the distance to the collector was typed by the user, with the room's distance at
-- that time: the typed one stands while the room keeps that distance.
ALTER TABLE DatosSR_Local ADD COLUMN distancia_a_mano INTEGER NOT NULL DEFAULT 0;
ALTER TABLE DatosSR_Local ADD COLUMN distancia_local_a_mano REAL;
