#pragma once
// Service run 1: postings of issued and received invoices once wrote the partner's ID into
// DOD_ODB of the previous version's journal instead of the partner's number. A record is
// corrected only when its value names exactly one invoice of its document and batch and that
// partner has a number; anything else stays, so the run can be repeated without harm.
#include "core/vysledek.h"

#include <QHash>

class DenikT7;
class QSqlDatabase;

// The new DOD_ODB of each journal record to correct, by POCITADLO; nothing is written.
Vysledek<QHash<int, int>> opravy_chodu1(const QSqlDatabase& db, const DenikT7& denik);
// Writes them into the journal (each changed record once, all or none); how many changed.
Vysledek<int> servisni_chod1(const QSqlDatabase& db, const DenikT7& denik);
// "Opraveno n záznamů."
QString zprava_chodu1(int opraveno);
