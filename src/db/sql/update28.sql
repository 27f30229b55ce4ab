-- The cash desk numbers its documents from the series POK1; a company that has none gets it.
INSERT INTO RADY (ID, AGENDA, POPIS, PREFIX, DALSI, DELKA, SUFIX, VOLNE)
  SELECT GEN_ID(GEN1, 1), 'POK1', 'Pokladní doklady 1', 'POK', 1, 4, 'RRRR', '' FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM RADY WHERE UPPER(AGENDA) = 'POK1');

UPDATE VERZE SET VERZE = 28;
COMMIT;
