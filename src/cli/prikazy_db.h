#pragma once
// tarvel-cli db ...: create, inspect and upgrade a company database.
class Volani;

int db_vytvor(Volani& volani);
int db_info(Volani& volani);
int db_upgrade(Volani& volani);
