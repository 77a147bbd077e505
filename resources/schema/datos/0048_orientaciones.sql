-- The orientations a wall of the extended heat-load method may face. Rows with id > 0
-- are offered; no window writes the table.
--
-- Delivered rows: the eight points of the compass in Spanish abbreviation (N, NE, E, SE,
-- S, SO, O, NO), west written with the letter O as the Spanish norm UNE-EN ISO 6946
-- and the CTE documents name it.

CREATE TABLE Orientaciones (
    id          INTEGER NOT NULL PRIMARY KEY,
    orientacion TEXT    NOT NULL
);

INSERT INTO Orientaciones (id, orientacion) VALUES
    (1, 'N'),
    (2, 'NE'),
    (3, 'E'),
    (4, 'SE'),
    (5, 'S'),
    (6, 'SO'),
    (7, 'O'),
    (8, 'NO');
