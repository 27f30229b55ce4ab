-- Workers, an activity and working-time schedules for the attendance commands: two workers
-- employed in April 2023, one gone in February; a schedule whose February text is short and
-- one with a malformed day.
INSERT INTO OS_KARTY (ID, CISLO, PRIJMENI, JMENO, ZAM_OD, ZAM_DO) VALUES (GEN_ID(GEN1, 1), 1, 'Šťastný', 'Žofie', '2020-01-01', NULL);
INSERT INTO OS_KARTY (ID, CISLO, PRIJMENI, JMENO, ZAM_OD, ZAM_DO) VALUES (GEN_ID(GEN1, 1), 2, 'Novák', 'Jiří', NULL, NULL);
INSERT INTO OS_KARTY (ID, CISLO, PRIJMENI, JMENO, ZAM_OD, ZAM_DO) VALUES (GEN_ID(GEN1, 1), 3, 'Čermáková', 'Růžena', '2019-05-01', '2023-02-28');
INSERT INTO DOCHAZKA_CINNOSTI (ID, CINNOST, NAZEV, HODIN, BARVA) VALUES (GEN_ID(GEN1, 1), 'P', 'Práce', 8, 0);
INSERT INTO RPD (ID, ROK, CISLO, NAZEV, FOND1, FOND2) VALUES (GEN_ID(GEN1, 1), 2023, 1, 'Jednosměnný', '8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00;8:00', '7:30;7:30');
INSERT INTO RPD (ID, ROK, CISLO, NAZEV, FOND1) VALUES (GEN_ID(GEN1, 1), 2023, 2, 'Chybný', '8:00;8.00');
COMMIT;
