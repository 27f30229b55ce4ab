-- The company header every print reads: each value as wide as the values accept, and the
-- row in force today rather than whichever row was found first.
ALTER VIEW FIRMA (NAZEV1, NAZEV2, ULICE, PSC, OBEC, IC, DIC, TYP_ORGANIZACE, ZAPIS_V_EVIDENCI, UCETNI_ROK) AS
WITH PLATNE AS (
  SELECT LOWER(NAZEV) AS NAZEV, HODNOTA,
    ROW_NUMBER() OVER (PARTITION BY LOWER(NAZEV) ORDER BY PLATI_OD DESC NULLS LAST) AS PORADI
  FROM HODNOTY
  WHERE LOWER(NAZEV) STARTING WITH 'fir_' AND (PLATI_OD IS NULL OR PLATI_OD <= CURRENT_DATE))
SELECT
  MAX(IIF(NAZEV = 'fir_nazev1', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_nazev2', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_ulice', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_psc', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_obec', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_ic', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_dic', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_typ_organizace' AND TRIM(HODNOTA) SIMILAR TO '[0-9]{1,4}', CAST(TRIM(HODNOTA) AS SMALLINT), NULL)),
  MAX(IIF(NAZEV = 'fir_zapis_v_evidenci', HODNOTA, NULL)),
  MAX(IIF(NAZEV = 'fir_ucetni_rok' AND TRIM(HODNOTA) SIMILAR TO '[0-9]{1,4}', CAST(TRIM(HODNOTA) AS SMALLINT), NULL))
FROM PLATNE
WHERE PORADI = 1;

/* Series codes are unique, whatever the letter case (a number is drawn by its code). A code
   that older data holds twice stays with the series drawn from so far (the first), each other
   series gets a free code DUPn and its old code at the head of its description; every series
   keeps its next number and its free numbers. */
SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE V_ID INTEGER;
  DECLARE V_N INTEGER = 0;
  DECLARE V_KOD VARCHAR(6);
BEGIN
  FOR SELECT R.ID FROM RADY R
      WHERE EXISTS (SELECT 1 FROM RADY P WHERE UPPER(P.AGENDA) = UPPER(R.AGENDA) AND P.ID < R.ID)
      ORDER BY R.ID
      INTO :V_ID
  DO BEGIN
    V_N = V_N + 1;
    V_KOD = 'DUP' || V_N;
    WHILE (EXISTS (SELECT 1 FROM RADY WHERE UPPER(AGENDA) = :V_KOD)) DO
    BEGIN
      V_N = V_N + 1;
      V_KOD = 'DUP' || V_N;
    END
    UPDATE RADY SET POPIS = LEFT(TRIM(AGENDA) || ': ' || COALESCE(POPIS, ''), 30), AGENDA = :V_KOD
      WHERE ID = :V_ID;
  END
END^

SET TERM ; ^
COMMIT;

CREATE UNIQUE INDEX UQ_RADY_AGENDA ON RADY COMPUTED BY (UPPER(AGENDA));

UPDATE VERZE SET VERZE = 26;
COMMIT;
