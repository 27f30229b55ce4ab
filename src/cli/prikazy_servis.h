#pragma once
// tarvel-cli servis chod1: the service run over the previous version's journal of a company.
class Volani;

int prikaz_servis_chod1(Volani& volani);
