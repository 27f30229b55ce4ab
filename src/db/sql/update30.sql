-- The property registers are listed by their numbers, and every item names its room by number:
-- with these indexes a filter typed into a list reads only as many rows as fill the screen.
CREATE INDEX IX_DHIM_CISLO ON DHIM (CISLO);
CREATE INDEX IX_HIM_INV_CISLO ON HIM (INV_CISLO);
CREATE INDEX IX_MISTNOST_CISLO ON MISTNOST (CISLO);

UPDATE VERZE SET VERZE = 30;
COMMIT;
