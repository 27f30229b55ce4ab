-- The invoice list is read newest number or highest total first: descending indexes let the
-- engine hand over the first screen without sorting every invoice of the year.
CREATE DESCENDING INDEX IX_FAV_CFA ON FAV (CFA);
CREATE DESCENDING INDEX IX_FAV_CELKEM ON FAV (CELKEM);

UPDATE VERZE SET VERZE = 27;
COMMIT;
