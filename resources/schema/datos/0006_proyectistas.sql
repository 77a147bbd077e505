-- Designers who sign projects. Projects keep their own copy of the name.
CREATE TABLE proyectistas (
    nombre TEXT NOT NULL COLLATE ES_NOCASE
);
