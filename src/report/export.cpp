/*
 * Writes a dataset to CSV or XLSX, and an item model's display data to a separated text file. Both
 * dataset exports first resolve the requested columns with sloupce_sady and fail before touching
 * any file when a field name is unknown. CSV text is built wholly in memory, encoded to
 * windows-1250 and handed to uloz_soubor. XLSX is written by libxlsxwriter to the path that
 * uloz_soubor_pres supplies, with the library's stderr sent to the log. The XLSX writer keeps the
 * first library error and checks the library's row temp file before closing the workbook.
 */
#include "report/export.h"

#include "core/cisla.h"
#include "core/hlaseni_knihoven.h"
#include "core/soubory.h"

#include <xlsxwriter.h>

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QStringEncoder>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// A chosen output column: the field's index in the dataset and the title written for it.
struct Sloupec {
    int pole;
    QString titulek;
};

// With no columns given, every field is taken in dataset order under its own name. Otherwise the
// given order is kept, an empty title falls back to the field name, and the first unknown field
// aborts with an error. A field may be listed more than once.
Vysledek<QList<Sloupec>> sloupce_sady(const DatovaSada& sada, const QList<SloupecExportu>& sloupce)
{
    QList<Sloupec> vysledek;
    if (sloupce.isEmpty()) {
        for (int i = 0; i < sada.pole().size(); ++i)
            vysledek.append({i, sada.pole()[i].nazev});
        return vysledek;
    }
    for (const SloupecExportu& s : sloupce) {
        const int i = sada.index_pole(s.pole);
        if (i < 0)
            return Chyba{QStringLiteral("Datová sada „%1“ nemá pole %2.").arg(sada.nazev(), s.pole)};
        vysledek.append({i, s.titulek.isEmpty() ? s.pole : s.titulek});
    }
    return vysledek;
}

// Tab, CR and LF are Other_Control too; each is replaced one for one, so the length of the text is
// unchanged.
QString bez_ridicich_znaku(QString text)
{
    for (QChar& z : text)
        if (z.category() == QChar::Other_Control)
            z = QLatin1Char(' ');
    return text;
}

// Each quote inside is doubled before wrapping: a"b with the quote " becomes "a""b".
QString v_uvozovkach(const QString& text, QChar uvozovky)
{
    QString zdvojene = text;
    zdvojene.replace(uvozovky, QString(2, uvozovky));
    return uvozovky + zdvojene + uvozovky;
}

// Decimal values bypass text_hodnoty and are formatted with the false flag; the other kinds use
// the display text with control characters blanked. NULL is an empty field.
QString text_pro_csv(const DatovaSada& sada, qsizetype radek, int pole)
{
    const QVariant& h = sada.hodnota(radek, pole);
    const PoleSady& p = sada.pole()[pole];
    if (h.isNull())
        return {};
    if (p.druh == DruhPole::Desetinne)
        return text_cisla(h.toDouble(), p.desetin, false);
    return bez_ridicich_znaku(text_hodnoty(h, p));
}

// Drops the characters that Excel forbids in a sheet name and cuts to Excel's 31-character limit.
// Trimming comes after the cut, so the result may be shorter, and a name left empty becomes List1.
QString nazev_listu(const QString& nazev)
{
    QString list;
    for (const QChar z : nazev)
        if (!QStringLiteral("[]:*?/\\").contains(z))
            list += z;
    list = list.left(31).trimmed();
    return list.isEmpty() ? QStringLiteral("List1") : list;
}

// Seconds go in as a whole number; milliseconds are dropped.
lxw_datetime datum_xlsx(const QDateTime& cas)
{
    return {cas.date().year(), cas.date().month(), cas.date().day(), cas.time().hour(), cas.time().minute(),
            double(cas.time().second())};
}

// Display text of a model value that is not already a text.
QString text_modelu(const QVariant& hodnota)
{
    switch (hodnota.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // -1 decimals, as for a DOUBLE field of a dataset.
        return text_cisla(hodnota.toDouble(), -1, false);
    case QMetaType::QDate:
        return text_hodnoty(hodnota, {QString(), DruhPole::Datum, 0});
    case QMetaType::QDateTime:
        return text_hodnoty(hodnota, {QString(), DruhPole::DatumCas, 0});
    case QMetaType::Bool:
        return text_hodnoty(hodnota, {QString(), DruhPole::Logicke, 0});
    default:
        return hodnota.isNull() ? QString() : hodnota.toString();
    }
}

} // namespace

Stav uloz_csv(const DatovaSada& sada, const QList<SloupecExportu>& sloupce, const QString& cesta, const VolbyCsv& volby)
{
    const auto vybrane = sloupce_sady(sada, sloupce);
    if (!vybrane)
        return Chyba{vybrane.chyba()};
    // The characters that force quotes around a text when vzdy_uvozovky is off.
    const QString zvlastni = QString(volby.oddelovac) + volby.uvozovky;
    // Only values flagged as text (the titles and Text fields) are ever quoted; numbers, dates and
    // booleans are written bare.
    auto hodnota = [&](const QString& text, bool je_text) {
        const bool uvozovky = je_text && (volby.vzdy_uvozovky
                                          || std::any_of(text.begin(), text.end(), [&](QChar z) { return zvlastni.contains(z); }));
        return uvozovky ? v_uvozovkach(text, volby.uvozovky) : text;
    };
    QString text;
    QStringList radek;
    if (volby.titulky) {
        for (const Sloupec& s : *vybrane)
            radek.append(hodnota(bez_ridicich_znaku(s.titulek), true));
        text += radek.join(volby.oddelovac) + QLatin1String("\r\n");
    }
    for (qsizetype r = 0; r < sada.pocet(); ++r) {
        radek.clear();
        for (const Sloupec& s : *vybrane)
            radek.append(hodnota(text_pro_csv(sada, r, s.pole), sada.pole()[s.pole].druh == DruhPole::Text));
        text += radek.join(volby.oddelovac) + QLatin1String("\r\n");
    }
    // The whole file is encoded in one step after every line has been built.
    QStringEncoder cp1250("windows-1250");
    return uloz_soubor(cesta, cp1250.encode(text));
}

namespace {

// Writes rows in increasing order, which libxlsxwriter's constant_memory mode needs, since it
// streams each row to a temp file.
Stav zapis_xlsx(const DatovaSada& sada, const QList<Sloupec>& vybrane, const QString& cesta, bool titulky)
{
    QByteArray docasna = QDir::tempPath().toUtf8();
    lxw_workbook_options volby{};
    volby.constant_memory = 1;
    // volby keeps a raw pointer into docasna, so docasna must stay alive until the workbook is
    // created.
    volby.tmpdir = docasna.data();
    lxw_workbook* sesit = workbook_new_opt(cesta.toUtf8().constData(), &volby);
    if (!sesit)
        return Chyba{QStringLiteral("Sešit XLSX se nepodařilo založit.")};
    lxw_worksheet* list = workbook_add_worksheet(sesit, nazev_listu(sada.nazev()).toUtf8().constData());
    lxw_format* tucne = workbook_add_format(sesit);
    format_set_bold(tucne);
    lxw_format* datum = workbook_add_format(sesit);
    format_set_num_format(datum, "d.m.yyyy");
    lxw_format* cas = workbook_add_format(sesit);
    format_set_num_format(cas, "d.m.yyyy h:mm");
    // One number format per count of decimals, created on first use and shared by later cells. A
    // negative count gets no format, so the cell shows as a general number.
    QHash<int, lxw_format*> desetinne;
    auto format_cisla = [&](int desetin) {
        if (desetin < 0)
            return static_cast<lxw_format*>(nullptr);
        if (!desetinne.contains(desetin)) {
            lxw_format* f = workbook_add_format(sesit);
            // For example, 2 decimals give "#,##0.00" and 0 give "#,##0".
            const QByteArray vzor = desetin == 0 ? QByteArray("#,##0") : "#,##0." + QByteArray(desetin, '0');
            format_set_num_format(f, vzor.constData());
            desetinne.insert(desetin, f);
        }
        return desetinne.value(desetin);
    };

    // Widths by the longest text of the title and the first rows.
    for (int c = 0; c < vybrane.size(); ++c) {
        const Sloupec& s = vybrane.at(c);
        qsizetype delka = s.titulek.size();
        // Only the first 500 rows are measured, by their display text. The width is the longest
        // text plus 2, clamped to 6..60: a longest text of 10 characters gives 12.
        for (qsizetype r = 0; r < qMin<qsizetype>(sada.pocet(), 500); ++r)
            delka = qMax(delka, sada.text(r, s.pole).size());
        worksheet_set_column(list, lxw_col_t(c), lxw_col_t(c), double(qBound(qsizetype(6), delka + 2, qsizetype(60))), nullptr);
    }
    lxw_error chyba = LXW_NO_ERROR;
    // Keeps only the first error. The row loop stops once any error is set, after finishing the
    // current row.
    auto hlid = [&chyba](lxw_error e) {
        if (chyba == LXW_NO_ERROR)
            chyba = e;
    };
    const int prvni = titulky ? 1 : 0; // the row of the first record
    for (int c = 0; titulky && c < vybrane.size(); ++c)
        hlid(worksheet_write_string(list, 0, lxw_col_t(c), vybrane.at(c).titulek.toUtf8().constData(), tucne));
    for (qsizetype r = 0; r < sada.pocet() && chyba == LXW_NO_ERROR; ++r) {
        const auto radek = lxw_row_t(r + prvni);
        for (int c = 0; c < vybrane.size(); ++c) {
            const int p = vybrane.at(c).pole;
            const QVariant& h = sada.hodnota(r, p);
            // NULL leaves the cell empty rather than writing 0 or an empty string.
            if (h.isNull())
                continue;
            const PoleSady& pole = sada.pole()[p];
            const auto sloupec = lxw_col_t(c);
            switch (pole.druh) {
            case DruhPole::CeleCislo:
                hlid(worksheet_write_number(list, radek, sloupec, h.toDouble(), nullptr));
                break;
            case DruhPole::Desetinne:
                hlid(worksheet_write_number(list, radek, sloupec, h.toDouble(), format_cisla(pole.desetin)));
                break;
            case DruhPole::Datum:
            case DruhPole::DatumCas: {
                const QDateTime hodnota = pole.druh == DruhPole::Datum ? h.toDate().startOfDay() : h.toDateTime();
                // The empty date leaves the cell blank, as text_hodnoty leaves its text empty.
                if (hodnota.date() == QDate(1900, 1, 1))
                    break;
                lxw_datetime d = datum_xlsx(hodnota);
                hlid(worksheet_write_datetime(list, radek, sloupec, &d, pole.druh == DruhPole::Datum ? datum : cas));
                break;
            }
            case DruhPole::Logicke:
                hlid(worksheet_write_boolean(list, radek, sloupec, h.toBool(), nullptr));
                break;
            case DruhPole::Text: {
                // Cut to Excel's 32767-character cell limit; an empty text is not written, so the
                // cell stays blank.
                const QString text = h.toString().left(32767);
                if (!text.isEmpty())
                    hlid(worksheet_write_string(list, radek, sloupec, text.toUtf8().constData(), nullptr));
                break;
            }
            }
        }
    }
    // The filter spans the title row and every data row; with titles the data start at row 1, so
    // the last row index equals pocet().
    if (titulky && !vybrane.isEmpty()) {
        worksheet_freeze_panes(list, 1, 0);
        worksheet_autofilter(list, 0, 0, lxw_row_t(sada.pocet()), lxw_col_t(vybrane.size() - 1));
    }
    // The rows wait in a temporary file the library writes without checking; a full disk there
    // would leave a cut sheet that the library reports as saved.
    const bool radky_zapsany = chyba != LXW_NO_ERROR || !list->optimize_tmpfile
        || (std::fflush(list->optimize_tmpfile) == 0 && !std::ferror(list->optimize_tmpfile));
    // Taken right after fflush and ferror, before workbook_close can overwrite errno.
    const int chyba_disku = errno;
    // Called in every case, so the workbook is freed even when the rows failed.
    const lxw_error zavreni = workbook_close(sesit);
    if (!radky_zapsany) {
        errno = chyba_disku; // told to the user as a full disk when it was one
        return Chyba{QStringLiteral("řádky sešitu se nepodařilo zapsat do dočasného souboru.")};
    }
    // The first write error outranks the one from closing.
    if (chyba == LXW_NO_ERROR)
        chyba = zavreni;
    if (chyba != LXW_NO_ERROR)
        return Chyba{QStringLiteral("Sešit XLSX se nepodařilo zapsat (%1)").arg(QString::fromUtf8(lxw_strerror(chyba)))};
    return hotovo();
}

} // namespace

// Columns are resolved before uloz_soubor_pres is called, so an unknown field creates no temporary
// file. The Stav of zapis_xlsx becomes the lambda's result.
Stav uloz_xlsx(const DatovaSada& sada, const QList<SloupecExportu>& sloupce, const QString& cesta, bool titulky)
{
    const auto vybrane = sloupce_sady(sada, sloupce);
    if (!vybrane)
        return Chyba{vybrane.chyba()};
    return uloz_soubor_pres(cesta, [&](const QString& docasny) {
        Stav zapsano = hotovo();
        stderr_knihovny_do_logu([&] { zapsano = zapis_xlsx(sada, *vybrane, docasny, titulky); });
        return zapsano;
    });
}


// Unlike uloz_csv this always writes a title line, and it quotes every text value whatever it
// contains, since no quoting option exists here.
QByteArray text_mrizky(const QAbstractItemModel& model, const QList<int>& sloupce, QChar oddelovac, QChar uvozovky)
{
    QString text;
    QStringList radek;
    for (int c : sloupce)
        radek.append(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    text += radek.join(oddelovac) + QLatin1String("\r\n");
    for (int r = 0; r < model.rowCount(); ++r) {
        radek.clear();
        for (int c : sloupce) {
            const QModelIndex index = model.index(r, c);
            const QVariant zobrazeni = index.data(Qt::DisplayRole);
            const QVariant upravy = index.data(Qt::EditRole);
            // A model that keeps no edit value shows numbers as texts: those are right-aligned.
            const bool je_text = upravy.isValid()
                                     ? upravy.typeId() == QMetaType::QString
                                     : zobrazeni.typeId() == QMetaType::QString
                                           && !(index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
            // A string display value is kept as shown; any other type is formatted by text_modelu.
            const QString hodnota = zobrazeni.typeId() == QMetaType::QString ? zobrazeni.toString() : text_modelu(zobrazeni);
            radek.append(je_text ? v_uvozovkach(hodnota, uvozovky) : hodnota);
        }
        text += radek.join(oddelovac) + QLatin1String("\r\n");
    }
    QStringEncoder cp1250("windows-1250");
    return cp1250.encode(text);
}

Stav uloz_mrizku(const QAbstractItemModel& model, const QList<int>& sloupce, const QString& cesta, QChar oddelovac,
                 QChar uvozovky)
{
    return uloz_soubor(cesta, text_mrizky(model, sloupce, oddelovac, uvozovky));
}
