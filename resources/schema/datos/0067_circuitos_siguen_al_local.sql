-- A circuit's copy of its room's number and name (DatosSR_Local.local, denominacion)
-- follows the room in the statement that stores it, whoever stores it: the summary, its
-- reports and the budget name and order every circuit by it. A name that carries the
-- emission mark "()" of its design keeps it.
--
-- The circuit's floor (DatosSR_Local.planta) is not copied: it is the floor whose
-- collector the design put the circuit on, and a room moved to another floor leaves its
-- circuits out of date until they are designed again there (data/hecho_con/circuitos.cpp
-- compares it, naming "planta").

CREATE TRIGGER circuitos_siguen_al_local AFTER UPDATE OF local, denominacion ON Locales
    WHEN OLD.local IS NOT NEW.local OR OLD.denominacion IS NOT NEW.denominacion
BEGIN
    UPDATE DatosSR_Local
       SET local = NEW.local,
           denominacion = NEW.denominacion ||
               CASE WHEN substr(denominacion, -2) = '()' AND denominacion IS NOT OLD.denominacion
                    THEN '()' ELSE '' END
     WHERE id_local = NEW.id_local
       AND (local IS NOT NEW.local
            OR (denominacion IS NOT NEW.denominacion
                AND denominacion IS NOT NEW.denominacion || '()'));
END;

-- A circuit written from a room read before another user renamed or renumbered it.
CREATE TRIGGER circuito_nuevo_sigue_al_local AFTER INSERT ON DatosSR_Local
    WHEN EXISTS (SELECT 1 FROM Locales l WHERE l.id_local = NEW.id_local
                    AND (l.local IS NOT NEW.local
                         OR (l.denominacion IS NOT NEW.denominacion
                             AND l.denominacion || '()' IS NOT NEW.denominacion)))
BEGIN
    UPDATE DatosSR_Local
       SET local = (SELECT l.local FROM Locales l WHERE l.id_local = NEW.id_local),
           denominacion = (SELECT l.denominacion ||
                                  CASE WHEN substr(NEW.denominacion, -2) = '()'
                                            AND NEW.denominacion IS NOT l.denominacion
                                       THEN '()' ELSE '' END
                             FROM Locales l WHERE l.id_local = NEW.id_local)
     WHERE id_circuito = NEW.id_circuito;
END;

-- Copies an earlier build left behind its room's renumbering or renaming (a circuit it
-- wrote without any keeps none).
UPDATE DatosSR_Local
   SET local = (SELECT l.local FROM Locales l WHERE l.id_local = DatosSR_Local.id_local),
       denominacion = (SELECT l.denominacion ||
                              CASE WHEN substr(DatosSR_Local.denominacion, -2) = '()'
                                        AND DatosSR_Local.denominacion IS NOT l.denominacion
                                   THEN '()' ELSE '' END
                         FROM Locales l WHERE l.id_local = DatosSR_Local.id_local)
 WHERE (local IS NOT NULL OR denominacion IS NOT NULL)
   AND EXISTS (SELECT 1 FROM Locales l WHERE l.id_local = DatosSR_Local.id_local
                  AND (l.local IS NOT DatosSR_Local.local
                       OR (l.denominacion IS NOT DatosSR_Local.denominacion
                           AND l.denominacion || '()' IS NOT DatosSR_Local.denominacion)));
