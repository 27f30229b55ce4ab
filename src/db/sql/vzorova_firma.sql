/* Identity and sample codebooks of the sample company, year 2023. Values that change by law
   (VAT rates, ...) are not stored: the dated definitions answer them at every date. */
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_nazev1', 'Vzorová firma', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_nazev2', 'zemědělské družstvo', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_ulice', 'Náměstí 12', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_obec', 'Lhota u Příbramě', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_psc', '26101', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_ic', '12345679', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_dic', 'CZ12345679', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_typ_organizace', '1', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_zapis_v_evidenci', 'Zapsáno v obchodním rejstříku vedeném Městským soudem v Praze, oddíl Dr, vložka 1234', NULL);
INSERT INTO HODNOTY (ID, NAZEV, HODNOTA, PLATI_OD) VALUES (GEN_ID(GEN1, 1), 'fir_ucetni_rok', '2023', NULL);

INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1, 1), 1, 'Správa');
INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1, 1), 2, 'Rostlinná výroba');
INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1, 1), 3, 'Živočišná výroba');
INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1, 1), 4, 'Mechanizace');
INSERT INTO STREDISKA (ID, STRED, TEXT) VALUES (GEN_ID(GEN1, 1), 5, 'Obchod');

INSERT INTO ADRESY (ID, CISLO, ZKRACENY_NAZEV, FIRMA, KONTAKT, ULICE, OBEC, PSC, IC, DIC)
  VALUES (GEN_ID(GEN1, 1), 1, 'AGRO SERVIS', 'Agro servis Benešov s.r.o.', 'Jan Dvořák', 'Tyršova 415', 'Benešov', '25601', '25678906', 'CZ25678906');
INSERT INTO ADRESY (ID, CISLO, ZKRACENY_NAZEV, FIRMA, KONTAKT, ULICE, OBEC, PSC, IC, DIC)
  VALUES (GEN_ID(GEN1, 1), 2, 'MLÉKÁRNA', 'Mlékárna Pohoří a.s.', 'Marie Nováková', 'Pražská 7', 'Pohoří', '39601', '46123458', 'CZ46123458');
INSERT INTO ADRESY (ID, CISLO, ZKRACENY_NAZEV, FIRMA, KONTAKT, ULICE, OBEC, PSC, IC, DIC)
  VALUES (GEN_ID(GEN1, 1), 3, 'OSIVA', 'Osiva a hnojiva Čechy, spol. s r.o.', 'Petr Černý', 'Nádražní 1120/3', 'Čáslav', '28601', '61234567', 'CZ61234567');
INSERT INTO ADRESY (ID, CISLO, ZKRACENY_NAZEV, FIRMA, KONTAKT, ULICE, OBEC, PSC, IC, DIC)
  VALUES (GEN_ID(GEN1, 1), 4, 'NOVÁK', 'Josef Novák', NULL, 'Lhota 27', 'Lhota u Příbramě', '26101', '70123454', NULL);

COMMIT;
