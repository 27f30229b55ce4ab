/*
 * Reads a Paradox table through pxlib alone and returns its field names, pxlib type codes, DOS
 * code page and each record as a QVariantList. If the open fails, the result is empty with ok
 * false. If a record cannot be retrieved, reading stops with ok false, and the records read before
 * it are kept.
 */
#include "pxlib_primo.h"

#include <QDate>
#include <QFile>

extern "C" {
#include <paradox.h>
}

namespace {
// Error handler given to PX_new2. It drops every pxlib message, so failures show only through
// return values.
void mlc(pxdoc_t*, int, const char*, void*) {}
} // namespace

TabulkaPrimo precti_primo(const QString& soubor)
{
    TabulkaPrimo t;
    pxdoc_t* doc = PX_new2(mlc, nullptr, nullptr, nullptr);
    // On failure the document is deleted before returning, and ok stays false.
    if (PX_open_file(doc, QFile::encodeName(soubor).constData()) < 0) {
        PX_delete(doc);
        return t;
    }
    const int pocet_poli = PX_get_num_fields(doc);
    for (int i = 0; i < pocet_poli; ++i) {
        const pxfield_t* f = PX_get_field(doc, i);
        t.pole.append(QString::fromLatin1(f->px_fname));
        t.typy.append(f->px_ftype);
    }
    t.kodova_stranka = doc->px_head->px_doscodepage;
    const int pocet = PX_get_num_records(doc);
    for (int r = 0; r < pocet; ++r) {
        pxval_t** hodnoty = PX_retrieve_record(doc, r);
        // A record that cannot be retrieved ends the read with ok still false.
        if (!hodnoty) {
            PX_delete(doc);
            return t;
        }
        QVariantList zaznam;
        for (int i = 0; i < pocet_poli; ++i) {
            const pxval_t* h = hodnoty[i];
            QVariant v;
            if (!h->isnull) {
                switch (t.typy.at(i)) {
                case pxfAlpha: v = QByteArray(h->value.str.val, h->value.str.len); break;
                case pxfDate:
                    // The lowest long value marks an empty date, which stays null. Any other value
                    // is shifted by the fixed offset into a Julian day for QDate.
                    if (h->value.lval != -2147483648L)
                        v = QDate::fromJulianDay(h->value.lval + 1721425);
                    break;
                case pxfNumber:
                case pxfCurrency:
                case pxfTimestamp: v = h->value.dval; break;
                // pxlib may take an empty long integer for the lowest value
                default:
                    if (h->value.lval != -2147483648L)
                        v = static_cast<qlonglong>(h->value.lval);
                    break;
                }
            }
            zaznam.append(v);
            // Alpha values own a separate string buffer, which is freed before the value itself.
            // The QByteArray above already holds its own copy of the bytes.
            if (t.typy.at(i) == pxfAlpha && h->value.str.val)
                doc->free(doc, h->value.str.val);
            doc->free(doc, hodnoty[i]);
        }
        doc->free(doc, hodnoty);
        t.zaznamy.append(zaznam);
    }
    PX_delete(doc);
    t.ok = true;
    return t;
}
