-- Issued invoice FV00012023 posted as document 15, batch 7 of the previous version's journal by
-- the old fault: its partner's ID 1007 went into DOD_ODB instead of the partner's number 77.
INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (1007, 77, 'Zemědělské družstvo Úžice');
UPDATE FAV SET UCT_DOKLAD = 15, UCT_DAVKA = 7, ID_ADR = 1007 WHERE CFA = 'FV00012023';
