-- What each room's heat loads were computed from, so that a change to any of their inputs
-- (the room's data, the tabulated answers, the extended loads' walls and windows, the
-- project's city) leaves the loads out of date until they are computed again, and a value
-- put back leaves nothing out of date.
--
-- Every load computation writes, for each room of the project, one line per input as
-- "name=value" in SQLite's quote() form: the values as stored in the transaction that
-- writes the loads. Rooms of earlier builds have no row: nothing is known of what their
-- loads were computed from, and they are taken as current. A table of its own, so that
-- a computation leaves the rooms' rows as the rooms window read them.
CREATE TABLE Cargas_Calculadas (
    id_local INTEGER NOT NULL PRIMARY KEY,  -- Locales.id_local
    de       TEXT NOT NULL
);
