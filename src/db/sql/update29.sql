-- The stock movements are listed newest first: a descending index lets the engine walk from the
-- newest row, so a filter typed into the list reads only as many rows as fill the screen.
CREATE DESCENDING INDEX IX_POHYBY_ID_DESC ON POHYBY (ID);

UPDATE VERZE SET VERZE = 29;
COMMIT;
