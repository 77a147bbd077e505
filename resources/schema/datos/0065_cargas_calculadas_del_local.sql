-- A room's record of what its loads were computed from goes with the room: a room
-- deleted by any way takes its record along, so that a new room given the same id starts
-- with no loads computed rather than with the deleted room's.
--
-- Records left behind by earlier builds, of rooms no longer stored, go now.
DELETE FROM Cargas_Calculadas
WHERE NOT EXISTS (SELECT 1 FROM Locales l WHERE l.id_local = Cargas_Calculadas.id_local);

CREATE TRIGGER cargas_calculadas_con_su_local AFTER DELETE ON Locales
BEGIN
    DELETE FROM Cargas_Calculadas WHERE id_local = OLD.id_local;
END;
