#pragma once
// Qt's own texts (file and print dialogs, standard buttons, context menus) in Czech, and
// Czech number and date formats for whatever Qt formats by the locale.
class QCoreApplication;

// False when Qt's Czech translation is not installed; the program then runs with Qt's
// English texts.
bool nastav_cestinu(QCoreApplication& aplikace);
