// wsRaport.cpp: the report's parts on the report engine: variables and lines of the clocks, the page plan of the
// clock pages, the memos of control records, the contact page and the configuration pages.
#include "ui/wsRaport.h"

#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/report.h"
#include "platform/textfile.h"
#include "ui/wsLiczby.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Record positions are panel pixels; the report takes x a little wider and y below the page's header.
constexpr double SkalaX = 1.11;
// Added to every record's Gora in DodajObiektyRekordu and in GoraMemo alike, so a label with Gora
// 20 lands at 130, plus its kind's own offset for the other kinds.
constexpr int OdstepGorny = 110;
// The least room between a label's text and a value printed on its row: a panel's label may end where its edit
// begins, which on paper (and in a PDF's text) would run the two together.
constexpr double OdstepWartosci = 8.0;

QString Tekst(const std::string& s)
{
    return QString::fromStdString(s);
}

// Every text object of the records gets this font and size. DodajObiektyRekordow measures label
// widths with a blank Memo's font and padding, so a change here moves both the print and the
// measured clearance.
platform::ReportObject Memo(double x, double y, double w, double h, const QString& tekst)
{
    platform::ReportObject o;
    o.kind = platform::ReportObjectKind::Text;
    o.rect = QRectF(x, y, w, h);
    o.text = tekst;
    o.font.family = QStringLiteral("Arial Narrow");
    o.font.size = 11;
    return o;
}

// Turns LiniaZegara's box into a line object with a 4-unit pen in the report's band. Only a line
// asked for with strzalka carries an arrow, and UstawPrzylaczaZegara asks for it on the outlet
// alone.
void DodajLinie(platform::Report& raport, QPointF srodek, double R, double a, bool strzalka)
{
    const TLiniaZegara l = LiniaZegara(srodek, R, a);
    platform::ReportObject o;
    o.kind = platform::ReportObjectKind::Line;
    o.rect = QRectF(l.Left, l.Top, l.Width, l.Height);
    o.penWidth = 4;
    if (strzalka) {
        o.arrow = {true, 10, 8, true};
    }
    raport.add(PasmoRaportu, std::move(o));
}

} // namespace

// The folder is joined without a separator, so folderRaportow has to end in one.
// DopiszStronyZegarow joins its three fixed template names directly instead of coming through
// here.
QString SciezkaSzablonu(const QString& folderRaportow, const QString& nazwa)
{
    // A separator, a drive colon or a NUL would let the name reach beyond the folder, and "." or
    // ".." name a folder itself. For example, "a/b.fr3" or "C:x.fr3" gives an empty path.
    if (nazwa.isEmpty() || nazwa == QLatin1String(".") || nazwa == QLatin1String("..") || nazwa.contains(u'/') ||
        nazwa.contains(u'\\') || nazwa.contains(u':') || nazwa.contains(QChar(0))) {
        return QString();
    }
    return folderRaportow + nazwa;
}

// ---- clocks ----

TLiniaZegara LiniaZegara(QPointF srodek, double R, double a)
{
    // The factor is the decimal one of the design, not pi/180 in full.
    const double dx = R * std::cos(a * 0.01745329);
    const double dy = R * std::sin(a * 0.01745329);
    if (dy >= 0) {
        // Height stays non-negative, so the box starts at the line's upper end on the page. For dy
        // ≥ 0 that is the tip: a = 45, R = 80 gives Left = x + 56.6, Top = y − 56.6, Width =
        // −56.6, Height = 56.6, running back to the centre.
        return {srodek.x() + dx, srodek.y() - dy, -dx, std::abs(dy)};
    }
    // In the lower half the box starts at the centre and Width keeps dx's sign. The outlet's a =
    // 270 gives Left = x, Top = y, Width near 0 and Height = R, a line straight down.
    return {srodek.x(), srodek.y(), dx, std::abs(dy)};
}

void UstawZmienneStudni(platform::Report& raport, int k, const TWezel& studnia)
{
    // Slot k prefixes every variable, so k = 2 gives S2_ozn through S2_H.
    const QString s = QStringLiteral("S%1_").arg(k);
    raport.setVariable(s + QStringLiteral("ozn"), Tekst(studnia.ozn));
    raport.setVariable(s + QStringLiteral("typ"), Tekst(studnia.typ));
    raport.setVariable(s + QStringLiteral("DN"), Tekst(studnia.DN));
    // An elevation of 0 is one not given: its cell stays empty, and so does the height computed from it.
    raport.setVariable(s + QStringLiteral("rzD"), FormatujPodana(studnia.rzD, "0.00"));
    raport.setVariable(s + QStringLiteral("rzT"), FormatujPodana(studnia.rzT, "0.00"));
    // H is ground minus bottom, set only when both are given: rzT 152.40 and rzD 149.10 give 3.30.
    raport.setVariable(s + QStringLiteral("H"), studnia.rzT != 0 && studnia.rzD != 0
                                                    ? FormatujLiczbe(studnia.rzT - studnia.rzD, "0.00")
                                                    : QString());
}

void UstawPrzylaczaZegara(platform::Report& raport, int k, QPointF srodek, const TWezel& studnia)
{
    // Entry 0 of the chosen set is the outlet and entries 1 to 5 are the inlets. Any RodzajKinety
    // other than 0 or 1 returns before a variable is set or a line is drawn for this slot.
    const std::array<TWloty, 6>* zestaw = nullptr;
    if (studnia.RodzajKinety == 0) {
        zestaw = &studnia.WlotyZegar;
    } else if (studnia.RodzajKinety == 1) {
        zestaw = &studnia.WlotyPrefabr;
    }
    if (zestaw == nullptr) {
        return;
    }
    const TWloty& wylot = (*zestaw)[0];
    const QString wy = QStringLiteral("WY%1_").arg(k);
    raport.setVariable(wy + QStringLiteral("ozn"), Tekst(wylot.ozn));
    raport.setVariable(wy + QStringLiteral("typ"), Tekst(wylot.typ));
    // Each value as given; a number not given (0) prints empty, and so does a height computed from an elevation not
    // given.
    const bool jestWylot = wylot.DN != 0;
    raport.setVariable(wy + QStringLiteral("DN"), FormatujPodana(wylot.DN, "0"));
    raport.setVariable(wy + QStringLiteral("rzD"), FormatujPodana(wylot.rzD, "0.00"));
    for (int j = 1; j <= 5; ++j) {
        const TWloty& w = (*zestaw)[static_cast<size_t>(j)];
        // Slot 2, inlet 3 gives the prefix W23_. Both numbers stay single digits here (k ≤ 3, j ≤
        // 5), which keeps these names apart.
        const QString p = QStringLiteral("W%1%2_").arg(k).arg(j);
        raport.setVariable(p + QStringLiteral("ozn"), Tekst(w.ozn));
        raport.setVariable(p + QStringLiteral("typ"), Tekst(w.typ));
        raport.setVariable(p + QStringLiteral("DN"), FormatujPodana(w.DN, "0"));
        raport.setVariable(p + QStringLiteral("rzD"), FormatujPodana(w.rzD, "0.00"));
        raport.setVariable(p + QStringLiteral("kat"), FormatujPodana(w.kat, "0"));
        // The drop from the inlet's bottom to the outlet's, times 100: inlet rzD 150.25 over
        // outlet rzD 150.10 gives 15.0. An empty elevation on either side leaves the cell empty.
        raport.setVariable(p + QStringLiteral("H"),
                           w.rzD != 0 && wylot.rzD != 0 ? FormatujLiczbe((w.rzD - wylot.rzD) * 100, "0.0") : QString());
    }
    // The outlet points straight down the page; the inlets read clockwise from it.
    if (jestWylot) {
        // The outlet's line is 80 long at 270 degrees. Inlets are 76 long at 270 − kat, so kat 90
        // gives 180, a line to the left of the centre.
        DodajLinie(raport, srodek, 80, 270, true);
    }
    for (size_t j = 1; j <= 5; ++j) {
        const double kat = (*zestaw)[j].kat;
        // An angle of 0 counts as not given, so an inlet at 0 gets its variables set but no line.
        if (kat != 0) {
            DodajLinie(raport, srodek, 76, 270 - kat, false);
        }
    }
}

void DopiszStronyZegarow(platform::Report& raport, const std::vector<const TWezel*>& studnie,
                         const QString& folderRaportow)
{
    const size_t n = studnie.size();
    // Three manholes go on a page and the rest on one smaller page. n = 7 gives pelne 2 and reszta
    // 1: two naStr3 pages for manholes 0–5 and one naStr1 page for manhole 6. n = 0 adds no page.
    const size_t pelne = n / 3;
    const size_t reszta = n - 3 * pelne;
    // Each page loads its template first, because the lines are added to the loaded template's
    // band. It then fills slots 1..ile with manholes od..od + ile − 1, and prepare(false) appends
    // the page after the earlier ones.
    auto strona = [&](const QString& szablon, size_t od, size_t ile) {
        raport.loadTemplate(folderRaportow + szablon);
        for (size_t k = 0; k < ile; ++k) {
            UstawZmienneStudni(raport, static_cast<int>(k) + 1, *studnie[od + k]);
        }
        for (size_t k = 0; k < ile; ++k) {
            // Here k < ile ≤ 3, so SrodkiZegarow[k] stays within its three centres.
            UstawPrzylaczaZegara(raport, static_cast<int>(k) + 1, SrodkiZegarow[k], *studnie[od + k]);
        }
        raport.prepare(false);
    };
    for (size_t p = 0; p < pelne; ++p) {
        strona(QStringLiteral("naStr3.fr3"), 3 * p, 3);
    }
    if (reszta == 2) {
        strona(QStringLiteral("naStr2.fr3"), 3 * pelne, 2);
    } else if (reszta == 1) {
        strona(QStringLiteral("naStr1.fr3"), 3 * pelne, 1);
    }
}

// ---- control records ----

namespace {

// y is the record's panel top plus OdstepGorny plus a per-kind offset (edit 4, list 3, check box
// 8). x comes from the caller, so a value may already be moved clear of its label. Each text memo
// is 600 wide and a check box caption is 300.
void DodajObiektyRekordu(platform::Report& raport, const TRekordRaportu& r, double x)
{
    switch (r.rodzaj) {
    case TRekordRaportu::Rodzaj::Etykieta:
        raport.add(PasmoRaportu, Memo(x, r.Gora + OdstepGorny, 600, 20, r.Tekst));
        break;
    case TRekordRaportu::Rodzaj::Edycja:
        raport.add(PasmoRaportu, Memo(x, r.Gora + OdstepGorny + 4, 600, 20, r.Tekst));
        break;
    case TRekordRaportu::Rodzaj::Lista:
        raport.add(PasmoRaportu, Memo(x, r.Gora + OdstepGorny + 3, 600, 20, r.Tekst));
        break;
    case TRekordRaportu::Rodzaj::PoleWyboru: {
        platform::ReportObject pole;
        pole.kind = platform::ReportObjectKind::CheckBox;
        pole.rect = QRectF(x, r.Gora + OdstepGorny + 8, 12, 12);
        pole.frame = {true, true, true, true, 1.0};
        pole.checked = r.Zaznaczony;
        // The rectangle is copied before the box is moved into the report. The caption goes 16
        // right of the box's left (12 for the box, 4 for the gap) and 4 above its top.
        const QRectF ramka = pole.rect;
        raport.add(PasmoRaportu, std::move(pole));
        raport.add(PasmoRaportu, Memo(ramka.left() + 16, ramka.top() - 4, 300, 20, r.Tekst));
        break;
    }
    }
}

// Gives the memo tops of DodajObiektyRekordu for labels, edits and lists, which the row match
// compares, so these offsets have to change together with those. A check box gets the bare top
// here, not its caption's.
double GoraMemo(const TRekordRaportu& r)
{
    switch (r.rodzaj) {
    case TRekordRaportu::Rodzaj::Edycja:
        return r.Gora + OdstepGorny + 4;
    case TRekordRaportu::Rodzaj::Lista:
        return r.Gora + OdstepGorny + 3;
    default:
        return r.Gora + OdstepGorny;
    }
}

// The memos of the records; a value (edit or list) whose row holds a label on its left starts clear of the label's
// text.
void DodajObiektyRekordow(platform::Report& raport, const std::vector<TRekordRaportu>& rekordy)
{
    // Taken from a blank Memo so widths are measured in the same font and padding the memos print
    // with.
    const platform::ReportFont czcionka = Memo(0, 0, 0, 0, QString()).font;
    const double wciecie = Memo(0, 0, 0, 0, QString()).padding.left();
    for (const TRekordRaportu& r : rekordy) {
        double x = r.Lewo * SkalaX;
        if (r.rodzaj == TRekordRaportu::Rodzaj::Edycja || r.rodzaj == TRekordRaportu::Rodzaj::Lista) {
            for (const TRekordRaportu& e : rekordy) {
                const double lewoEtykiety = e.Lewo * SkalaX;
                // A label counts for this value when it starts to its left, has text, and has a
                // memo top within 16 of the value's. A Gora 20 label at 130 and a Gora 22 edit at
                // 136 share a row.
                if (e.rodzaj != TRekordRaportu::Rodzaj::Etykieta || lewoEtykiety >= x || e.Tekst.isEmpty() ||
                    std::abs(GoraMemo(e) - GoraMemo(r)) >= 16) {
                    continue;
                }
                const double koniec = lewoEtykiety + wciecie + platform::reportTextWidth(e.Tekst, czcionka);
                // The value's text starts at x plus the padding, so it begins OdstepWartosci past
                // the label's text end. A label at 11.1 with text 70 wide and an edit at 66.6 give
                // x = 11.1 + 70 + 8 = 89.1. x only grows, so with several labels the
                // farthest-reaching one wins.
                x = std::max(x, koniec + OdstepWartosci - wciecie);
            }
        }
        DodajObiektyRekordu(raport, r, x);
    }
}

} // namespace

// Places the record at its scaled panel x with no label clearance; the contact and configuration
// pages here use DodajObiektyRekordow instead.
void DodajObiektyRekordu(platform::Report& raport, const TRekordRaportu& r)
{
    DodajObiektyRekordu(raport, r, r.Lewo * SkalaX);
}

void DopiszStroneKontaktow(platform::Report& raport, const QString& szablon, const std::vector<TRekordRaportu>& rekordy,
                           const QString& folderRaportow)
{
    // A template name that SciezkaSzablonu rejects loads the empty path, and the page is still
    // prepared with its records.
    raport.loadTemplate(SciezkaSzablonu(folderRaportow, szablon));
    std::vector<TRekordRaportu> memo;
    // Only labels and edits print on this page; the contact data's check boxes and lists are
    // dropped.
    for (const TRekordRaportu& r : rekordy) {
        if (r.rodzaj == TRekordRaportu::Rodzaj::Etykieta || r.rodzaj == TRekordRaportu::Rodzaj::Edycja) {
            memo.push_back(r);
        }
    }
    DodajObiektyRekordow(raport, memo);
    raport.prepare(false);
}

// ---- configuration pages ----

QStringList KonfiguracjeDoRaportu(const std::vector<const TWezel*>& studnie, const QStringList& listaProjektu)
{
    QStringList wynik;
    for (const TWezel* s : studnie) {
        const QString nazwa = NazwaZListy(listaProjektu, Tekst(s->Konfiguracja));
        // A name that NazwaZListy returns empty gets no page. Searching the result list keeps the
        // names in first-occurrence order.
        if (!nazwa.isEmpty() && !wynik.contains(nazwa)) {
            wynik.append(nazwa);
        }
    }
    return wynik;
}

QString StudnieKonfiguracji(const std::vector<const TWezel*>& studnie, const QString& nazwa,
                            const QStringList& listaProjektu)
{
    QStringList doty;
    for (const TWezel* s : studnie) {
        // Uses the same NazwaZListy mapping as KonfiguracjeDoRaportu, so the labels match the
        // manholes that gave the page its name.
        if (NazwaZListy(listaProjektu, Tekst(s->Konfiguracja)) == nazwa) {
            doty << Tekst(s->ozn);
        }
    }
    return doty.join(QStringLiteral(", "));
}

void DopiszStroneKonfiguracji(platform::Report& raport, const TStronaKonfiguracji& strona, const QString& doty,
                              const QString& folderRaportow)
{
    raport.loadTemplate(SciezkaSzablonu(folderRaportow, strona.Szablon));
    // btyp takes the name read from the configuration's file, not the listed name the page was
    // chosen by.
    raport.setVariable(QStringLiteral("btyp"), strona.Nazwa);
    DodajObiektyRekordow(raport, strona.Rekordy);
    for (int i = 0; i < 3; ++i) {
        // Notes fill bul1 to bul3: any past the third are dropped, and a missing one is set empty.
        raport.setVariable(QStringLiteral("bul%1").arg(i + 1), i < strona.Uwagi.size() ? strona.Uwagi[i] : QString());
    }
    raport.setVariable(QStringLiteral("doty"), doty);
    raport.prepare(false);
}

// ---- the run ----

QStringList StudnieZNiepelnymiDanymi(const std::vector<const TWezel*>& studnie, const TSkladoweRaportu& skladowe,
                                     const QStringList& listaProjektu, const QString& folderTypyStudni)
{
    QStringList wynik;
    QHash<QString, StanKonfiguracji> stany; // many manholes share a configuration
    for (const TWezel* s : studnie) {
        QStringList braki;
        // Elevations matter only to the clock pages. The ground-above-bottom test runs only when
        // both are given, so a manhole with both at 0 lacks two things, not three.
        if (skladowe.Zegary) {
            if (s->rzT == 0) {
                braki << QStringLiteral("brak rzędnej terenu");
            }
            if (s->rzD == 0) {
                braki << QStringLiteral("brak rzędnej dna");
            }
            if (s->rzT != 0 && s->rzD != 0 && s->rzT <= s->rzD) {
                braki << QStringLiteral("rzędna terenu nie wyższa niż rzędna dna");
            }
        }
        if (skladowe.Zegary || skladowe.Konfiguracje) {
            const QString nazwa = Tekst(s->Konfiguracja);
            if (nazwa.isEmpty()) {
                braki << QStringLiteral("brak konfiguracji");
            } else {
                // Cached by the manhole's own name, so SprawdzKonfiguracje, which reads the file,
                // runs once per distinct name. A name off the project's list counts as BrakPliku
                // without touching the folder.
                auto stan = stany.constFind(nazwa);
                if (stan == stany.cend()) {
                    const QString naLiscie = NazwaZListy(listaProjektu, nazwa);
                    stan = stany.insert(nazwa, naLiscie.isEmpty() ? StanKonfiguracji::BrakPliku
                                                                  : SprawdzKonfiguracje(folderTypyStudni, naLiscie));
                }
                if (*stan == StanKonfiguracji::BrakPliku) {
                    braki << QStringLiteral("brak konfiguracji „%1” w projekcie").arg(nazwa);
                } else if (*stan == StanKonfiguracji::Nieuzyteczna) {
                    braki << QStringLiteral("nie można użyć konfiguracji „%1”").arg(nazwa);
                }
            }
        }
        if (!braki.isEmpty()) {
            wynik << Tekst(s->ozn) + QStringLiteral(" (") + braki.join(QStringLiteral(", ")) + u')';
        }
    }
    return wynik;
}

QStringList PrzygotujRaport(platform::Report& raport, const std::vector<const TWezel*>& studnie,
                            const TSkladoweRaportu& skladowe, const TKontaktyRaportu& kontakty,
                            const QStringList& listaProjektu, const QString& folderTypyStudni,
                            const QString& folderRaportow)
{
    // Every run starts from no pages, so a run that prepares nothing never shows an earlier run's pages.
    raport.clearPages();
    // Pages come in this order: contact, configurations, clocks, each part appending to the ones
    // before.
    if (skladowe.Kontakt) {
        DopiszStroneKontaktow(raport, kontakty.Szablon, kontakty.Rekordy, folderRaportow);
    }
    QStringList nazwy;
    if (skladowe.Konfiguracje) {
        // A configuration that cannot be used costs its own page only, never the order: the question before the
        // report named its manholes.
        for (const QString& nazwa : KonfiguracjeDoRaportu(studnie, listaProjektu)) {
            // Checked again here rather than reusing the results of StudnieZNiepelnymiDanymi.
            if (SprawdzKonfiguracje(folderTypyStudni, nazwa) != StanKonfiguracji::Dobra) {
                continue;
            }
            TStronaKonfiguracji strona;
            try {
                strona = CzytajStroneKonfiguracji(folderTypyStudni, nazwa);
            } catch (const platform::InOutError&) {
                continue; // changed since the check
            }
            DopiszStroneKonfiguracji(raport, strona, StudnieKonfiguracji(studnie, nazwa, listaProjektu),
                                     folderRaportow);
            // Only names that got a page are returned; a skipped configuration is absent from the
            // result.
            nazwy << nazwa;
        }
    }
    if (skladowe.Zegary) {
        DopiszStronyZegarow(raport, studnie, folderRaportow);
    }
    return nazwy;
}
