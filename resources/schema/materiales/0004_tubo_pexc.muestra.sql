-- The PE-Xc pipes of the radiant-floor design ("Tubo ZORV PE-Xc 16mm." and "20mm.") in the
-- SAMPLE catalogue, in the rolls and with or without the oxygen barrier that the roll step
-- offers for them; the take-off prices the project's pipe from them. The references are
-- ours, like the dilatation profile's. Names, texts and translations are ours; PRICES ARE
-- SAMPLE PRICES, as in the rest of the sample catalogue. Sample rows (".muestra"): only a
-- catalogue the program creates gets them.

-- Sample prices (see above).
INSERT INTO Materiales VALUES
    ('900000000101', 'TUBO ZORV PE-Xc 16X2,0 MM ROLLO 200 M', 0.85, 'Tubo de polietileno reticulado PE-Xc, 16 x 2,0 mm, para suelo radiante. Rollo de 200 m.', 'Tubo', '2024', NULL, 200, 'M'),
    ('900000000102', 'TUBO ZORV PE-Xc 16X2,0 MM ROLLO 600 M', 0.85, 'Tubo de polietileno reticulado PE-Xc, 16 x 2,0 mm, para suelo radiante. Rollo de 600 m.', 'Tubo', '2024', NULL, 600, 'M'),
    ('900000000103', 'TUBO ZORV PE-Xc EVOH 16X2,0 MM ROLLO 200 M', 0.98, 'Tubo de polietileno reticulado PE-Xc con barrera antidifusión de oxígeno EVOH, 16 x 2,0 mm, para suelo radiante. Rollo de 200 m.', 'Tubo', '2024', NULL, 200, 'M'),
    ('900000000104', 'TUBO ZORV PE-Xc EVOH 16X2,0 MM ROLLO 600 M', 0.98, 'Tubo de polietileno reticulado PE-Xc con barrera antidifusión de oxígeno EVOH, 16 x 2,0 mm, para suelo radiante. Rollo de 600 m.', 'Tubo', '2024', NULL, 600, 'M'),
    ('900000000105', 'TUBO ZORV PE-Xc 20X2,0 MM ROLLO 200 M', 1.12, 'Tubo de polietileno reticulado PE-Xc, 20 x 2,0 mm, para suelo radiante. Rollo de 200 m.', 'Tubo', '2024', NULL, 200, 'M'),
    ('900000000106', 'TUBO ZORV PE-Xc 20X2,0 MM ROLLO 600 M', 1.12, 'Tubo de polietileno reticulado PE-Xc, 20 x 2,0 mm, para suelo radiante. Rollo de 600 m.', 'Tubo', '2024', NULL, 600, 'M'),
    ('900000000107', 'TUBO ZORV PE-Xc EVOH 20X2,0 MM ROLLO 200 M', 1.29, 'Tubo de polietileno reticulado PE-Xc con barrera antidifusión de oxígeno EVOH, 20 x 2,0 mm, para suelo radiante. Rollo de 200 m.', 'Tubo', '2024', NULL, 200, 'M'),
    ('900000000108', 'TUBO ZORV PE-Xc EVOH 20X2,0 MM ROLLO 600 M', 1.29, 'Tubo de polietileno reticulado PE-Xc con barrera antidifusión de oxígeno EVOH, 20 x 2,0 mm, para suelo radiante. Rollo de 600 m.', 'Tubo', '2024', NULL, 600, 'M');

INSERT INTO Materiales_Portugues VALUES
    ('900000000101', 'TUBO ZORV PE-Xc 16X2,0 MM ROLO 200 M', 'Tubo de polietileno reticulado PE-Xc, 16 x 2,0 mm, para piso radiante. Rolo de 200 m.'),
    ('900000000102', 'TUBO ZORV PE-Xc 16X2,0 MM ROLO 600 M', 'Tubo de polietileno reticulado PE-Xc, 16 x 2,0 mm, para piso radiante. Rolo de 600 m.'),
    ('900000000103', 'TUBO ZORV PE-Xc EVOH 16X2,0 MM ROLO 200 M', 'Tubo de polietileno reticulado PE-Xc com barreira anti-difusão de oxigénio EVOH, 16 x 2,0 mm, para piso radiante. Rolo de 200 m.'),
    ('900000000104', 'TUBO ZORV PE-Xc EVOH 16X2,0 MM ROLO 600 M', 'Tubo de polietileno reticulado PE-Xc com barreira anti-difusão de oxigénio EVOH, 16 x 2,0 mm, para piso radiante. Rolo de 600 m.'),
    ('900000000105', 'TUBO ZORV PE-Xc 20X2,0 MM ROLO 200 M', 'Tubo de polietileno reticulado PE-Xc, 20 x 2,0 mm, para piso radiante. Rolo de 200 m.'),
    ('900000000106', 'TUBO ZORV PE-Xc 20X2,0 MM ROLO 600 M', 'Tubo de polietileno reticulado PE-Xc, 20 x 2,0 mm, para piso radiante. Rolo de 600 m.'),
    ('900000000107', 'TUBO ZORV PE-Xc EVOH 20X2,0 MM ROLO 200 M', 'Tubo de polietileno reticulado PE-Xc com barreira anti-difusão de oxigénio EVOH, 20 x 2,0 mm, para piso radiante. Rolo de 200 m.'),
    ('900000000108', 'TUBO ZORV PE-Xc EVOH 20X2,0 MM ROLO 600 M', 'Tubo de polietileno reticulado PE-Xc com barreira anti-difusão de oxigénio EVOH, 20 x 2,0 mm, para piso radiante. Rolo de 600 m.');

INSERT INTO Materiales_Frances VALUES
    ('900000000101', 'TUBE ZORV PE-Xc 16X2,0 MM COURONNE 200 M', 'Tube en polyéthylène réticulé PE-Xc, 16 x 2,0 mm, pour plancher chauffant. Couronne de 200 m.'),
    ('900000000102', 'TUBE ZORV PE-Xc 16X2,0 MM COURONNE 600 M', 'Tube en polyéthylène réticulé PE-Xc, 16 x 2,0 mm, pour plancher chauffant. Couronne de 600 m.'),
    ('900000000103', 'TUBE ZORV PE-Xc EVOH 16X2,0 MM COURONNE 200 M', 'Tube en polyéthylène réticulé PE-Xc avec barrière anti-diffusion d''oxygène EVOH, 16 x 2,0 mm, pour plancher chauffant. Couronne de 200 m.'),
    ('900000000104', 'TUBE ZORV PE-Xc EVOH 16X2,0 MM COURONNE 600 M', 'Tube en polyéthylène réticulé PE-Xc avec barrière anti-diffusion d''oxygène EVOH, 16 x 2,0 mm, pour plancher chauffant. Couronne de 600 m.'),
    ('900000000105', 'TUBE ZORV PE-Xc 20X2,0 MM COURONNE 200 M', 'Tube en polyéthylène réticulé PE-Xc, 20 x 2,0 mm, pour plancher chauffant. Couronne de 200 m.'),
    ('900000000106', 'TUBE ZORV PE-Xc 20X2,0 MM COURONNE 600 M', 'Tube en polyéthylène réticulé PE-Xc, 20 x 2,0 mm, pour plancher chauffant. Couronne de 600 m.'),
    ('900000000107', 'TUBE ZORV PE-Xc EVOH 20X2,0 MM COURONNE 200 M', 'Tube en polyéthylène réticulé PE-Xc avec barrière anti-diffusion d''oxygène EVOH, 20 x 2,0 mm, pour plancher chauffant. Couronne de 200 m.'),
    ('900000000108', 'TUBE ZORV PE-Xc EVOH 20X2,0 MM COURONNE 600 M', 'Tube en polyéthylène réticulé PE-Xc avec barrière anti-diffusion d''oxygène EVOH, 20 x 2,0 mm, pour plancher chauffant. Couronne de 600 m.');
