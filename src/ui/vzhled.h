#pragma once
// The common look and behaviour given to every form when it is shown:
// usage log line, colours, hints, Enter to the next field.
class QWidget;

void uprav_vzhled(QWidget* formular);
