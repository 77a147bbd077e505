-- The project's circuits in the order the circuit summary copies them (by floor, room and
-- circuit; the key last), so that its read walks an index instead of sorting every
-- circuit it copies.
CREATE INDEX DatosSR_Local_en_orden
    ON DatosSR_Local (num_proyecto, planta, local, id_local, n_circuito);
