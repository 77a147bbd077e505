-- K, the thermal step the user typed for a room's circuits in "Modificar circuitos y
-- Recalcular"; NULL when the circuits run at the design's own. Every circuit of the room
-- carries the same value, and a recalculation of the room keeps it.
ALTER TABLE DatosSR_Local ADD COLUMN salto_a_mano REAL;
