#pragma once
// "Informace": the company's notebook. Notes with a title, keywords and a text, found by any
// word of the three; the whole note of the current row beside the list.
#include "ui/agenda.h"

class QPlainTextEdit;

PopisAgendy informace();

class TForm80 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm80(QWidget* rodic = nullptr);

    QPlainTextEdit* scPoznamka;
};
