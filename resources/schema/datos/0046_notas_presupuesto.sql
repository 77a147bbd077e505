-- Reusable budget notes shared by every project; a project keeps a copy of the one it
-- prints in DatosProyecto.nota_presup1.
CREATE TABLE Notas_Presupuesto (
    id_nota INTEGER PRIMARY KEY,
    nota    TEXT
);
