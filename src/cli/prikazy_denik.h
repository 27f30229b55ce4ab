#pragma once
// tarvel-cli denik ...: the previous version's journal listed without a window.
class Volani;

int prikaz_denik(Volani& volani);
