#pragma once
// tarvel-cli faktura ...: issued invoices of a company, listed, copied, their QR payment text, printed and as e-invoices;
// tarvel-cli faktura-prijata ...: received invoices listed and taken in from a supplier's e-invoice.
class Volani;

int faktura_seznam(Volani& volani);
int faktura_qr(Volani& volani);
int faktura_kopie(Volani& volani);
int faktura_isdoc(Volani& volani);
int faktura_pdf(Volani& volani);
int faktura_prijata_seznam(Volani& volani);
int faktura_prijata_import(Volani& volani);
