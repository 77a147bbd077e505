-- The design limits a project is designed with: the maximum circuit length for 20 mm and
-- 16 mm pipe (m) and the maximum pressure drop of a circuit (mbar). A project takes the
-- defaults' limits when it is made and keeps them, so that limits changed in the defaults
-- window apply to new projects only, as that window says; every redesign and union check
-- of a project reads its own.
ALTER TABLE DatosProyecto ADD COLUMN lmax_tubo20_proy REAL;
ALTER TABLE DatosProyecto ADD COLUMN lmax_tubo16_proy REAL;
ALTER TABLE DatosProyecto ADD COLUMN dpmax_proy REAL;

-- Projects of earlier builds were designed with the defaults as they stand.
UPDATE DatosProyecto
   SET lmax_tubo20_proy = (SELECT d.lmax_tubo20 FROM Datospordefecto d WHERE d.id = 1),
       lmax_tubo16_proy = (SELECT d.lmax_tubo16 FROM Datospordefecto d WHERE d.id = 1),
       dpmax_proy = (SELECT d.dpmax FROM Datospordefecto d WHERE d.id = 1);

-- Every way a project is made (new, copied, imported) gives it the defaults' limits unless
-- it brings its own.
CREATE TRIGGER limites_de_proyecto_nuevo AFTER INSERT ON DatosProyecto
BEGIN
    UPDATE DatosProyecto
       SET lmax_tubo20_proy = COALESCE(lmax_tubo20_proy,
                                       (SELECT d.lmax_tubo20 FROM Datospordefecto d WHERE d.id = 1)),
           lmax_tubo16_proy = COALESCE(lmax_tubo16_proy,
                                       (SELECT d.lmax_tubo16 FROM Datospordefecto d WHERE d.id = 1)),
           dpmax_proy = COALESCE(dpmax_proy,
                                 (SELECT d.dpmax FROM Datospordefecto d WHERE d.id = 1))
     WHERE rowid = NEW.rowid;
END;
