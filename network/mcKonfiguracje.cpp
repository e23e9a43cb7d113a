// mcKonfiguracje.cpp: the configuration member and the contact data file, read into ordered records and written
// back; configuration archives; the prefabricated channel bases and the channel rise.
#include "network/mcKonfiguracje.h"

#include "platform/folders.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/zip.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

using platform::InOutError;

// Configuration members are a few kilobytes; anything near this is not one.
constexpr std::uint64_t LimitCzlonu = std::uint64_t(16) << 20;

const QString KoniecKontrolek = QStringLiteral("EndControls");

int32_t Liczba32(platform::LineReader& r)
{
    // Read as 64 bits first, so a value such as 3000000000, which would wrap in 32 bits, is
    // refused with its line number instead of being stored changed.
    const int64_t v = r.integer();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        throw InOutError("Liczba poza zakresem w wierszu " + std::to_string(r.lineNumber()));
    }
    return static_cast<int32_t>(v);
}

std::optional<RodzajRekordu> RodzajZeSlowa(const QString& slowo)
{
    // Compared with case, so "label" is no keyword. Any other line gives nothing, and
    // ParsujKonfiguracje raises on that.
    for (RodzajRekordu r :
         {RodzajRekordu::Etykieta, RodzajRekordu::Edycja, RodzajRekordu::PoleWyboru, RodzajRekordu::Lista}) {
        if (slowo == SlowoRekordu(r)) {
            return r;
        }
    }
    return std::nullopt;
}

// The fields of a record after its keyword line.
TRekordKontrolki CzytajRekord(platform::LineReader& r, RodzajRekordu rodzaj)
{
    TRekordKontrolki k;
    k.Rodzaj = rodzaj;
    // The fields come in the order ZapiszRekord writes them for each kind. The two must change
    // together, or a saved member no longer parses.
    k.Nazwa = r.line();
    k.Lewo = Liczba32(r);
    k.Gora = Liczba32(r);
    switch (rodzaj) {
    case RodzajRekordu::Etykieta:
        k.Podpis = r.line();
        break;
    case RodzajRekordu::Edycja:
        k.Szerokosc = Liczba32(r);
        k.Tekst = r.line();
        k.Podpis = r.line();
        break;
    case RodzajRekordu::PoleWyboru:
        k.Podpis = r.line();
        k.Stan = r.line();
        break;
    case RodzajRekordu::Lista: {
        k.Szerokosc = Liczba32(r);
        // A negative count gives no items, since the loop then runs zero times.
        const int32_t ile = Liczba32(r);
        // The count is not trusted for allocation: the items are as many as the member holds.
        for (int32_t i = 0; i < ile; ++i) {
            k.Pozycje << r.line();
        }
        k.Tekst = r.line();
        break;
    }
    }
    return k;
}

void ZapiszRekord(platform::LineWriter& w, const TRekordKontrolki& k)
{
    // Every kind starts with its keyword, name and position. The lines of its own kind follow in
    // the order CzytajRekord expects.
    w.line(SlowoRekordu(k.Rodzaj));
    w.line(k.Nazwa);
    w.integer(k.Lewo);
    w.integer(k.Gora);
    switch (k.Rodzaj) {
    case RodzajRekordu::Etykieta:
        w.line(k.Podpis);
        break;
    case RodzajRekordu::Edycja:
        w.integer(k.Szerokosc);
        w.line(k.Tekst);
        w.line(k.Podpis);
        break;
    case RodzajRekordu::PoleWyboru:
        w.line(k.Podpis);
        w.line(k.Stan);
        break;
    case RodzajRekordu::Lista:
        w.integer(k.Szerokosc);
        // The count line comes from the list itself, so it always equals the number of item lines
        // after it.
        w.integer(k.Pozycje.size());
        for (const QString& p : k.Pozycje) {
            w.line(p);
        }
        w.line(k.Tekst);
        break;
    }
}

TRekordKontrolki Rekord(RodzajRekordu rodzaj, const char* nazwa, int32_t lewo, int32_t gora)
{
    TRekordKontrolki k;
    k.Rodzaj = rodzaj;
    k.Nazwa = QString::fromLatin1(nazwa);
    k.Lewo = lewo;
    k.Gora = gora;
    return k;
}

TRekordKontrolki Etykieta(const char* nazwa, int32_t lewo, int32_t gora, const char* podpis)
{
    TRekordKontrolki k = Rekord(RodzajRekordu::Etykieta, nazwa, lewo, gora);
    // Captions go through UTF-8 because they hold Polish letters, while the names in Rekord are
    // Latin-1.
    k.Podpis = QString::fromUtf8(podpis);
    return k;
}

TRekordKontrolki Pole(const char* nazwa, int32_t lewo, int32_t gora, const char* podpis, bool zaznaczone = false)
{
    TRekordKontrolki k = Rekord(RodzajRekordu::PoleWyboru, nazwa, lewo, gora);
    k.Podpis = QString::fromUtf8(podpis);
    // Only two of the three state words are made here. Zaznaczony reads any word but "cbUnchecked"
    // as ticked.
    k.Stan = zaznaczone ? QStringLiteral("cbChecked") : QStringLiteral("cbUnchecked");
    return k;
}

TRekordKontrolki Lista(const char* nazwa, int32_t lewo, int32_t gora, int32_t szerokosc, const QStringList& pozycje,
                       const QString& tekst)
{
    TRekordKontrolki k = Rekord(RodzajRekordu::Lista, nazwa, lewo, gora);
    k.Szerokosc = szerokosc;
    k.Pozycje = pozycje;
    k.Tekst = tekst;
    return k;
}

// Pascal's Copy on the UTF-8 bytes: count bytes from the 1-based position, clamped to the text.
QString Wytnij(const QByteArray& t, qsizetype od, qsizetype ile)
{
    // Empty for a position before the first byte or past the last, or for a length of zero or
    // less. A length running past the end is clamped by mid: "abc" from 2 for 5 gives "bc".
    if (od < 1 || ile <= 0 || od > t.size()) {
        return QString();
    }
    return QString::fromUtf8(t.mid(od - 1, ile));
}

bool NazwaRownaBezWielkosci(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A member's text as UTF-8: a member that is not valid UTF-8 as a whole was written in CP1250 by an older program.
// Decided for the whole text, never line by line: a CP1250 line such as "CZĘŚCI" is valid UTF-8 on its own.
QByteArray JakoUtf8(const QByteArray& bajty)
{
    // The platform helper decides over the whole byte range, and the result is encoded again so
    // the line reader always sees UTF-8.
    return platform::decodeUtf8OrCp1250(std::string_view(bajty.constData(), static_cast<size_t>(bajty.size())))
        .toUtf8();
}

// The first line of a file. Only a file's first bytes are a byte-order mark, and the reader drops them: a text that
// starts with U+FEFF gets a mark before it, so that it keeps its own.
void PierwszyWiersz(platform::LineWriter& w, const QString& tekst)
{
    if (tekst.startsWith(QChar(0xFEFF))) {
        w.line(QChar(0xFEFF) + tekst);
    } else {
        w.line(tekst);
    }
}

// The bytes from the 1-based position up to (not including) the first degree sign.
QString DoStopnia(const QByteArray& t, qsizetype od)
{
    // The degree sign is two bytes in UTF-8. With the +1, the count to cut is the bytes from od up
    // to the sign. For "Przelotowa 160x90°" from 16, the sign starts at byte 18, so 2 bytes give
    // "90". With no sign, or a sign before od, the count is zero or less and Wytnij gives empty.
    const qsizetype stopien = t.indexOf(QByteArray("\xC2\xB0")) + 1; // 1-based, 0 for none
    return Wytnij(t, od, stopien - od);
}

} // namespace

QString SlowoRekordu(RodzajRekordu rodzaj)
{
    switch (rodzaj) {
    case RodzajRekordu::Etykieta:
        return QStringLiteral("LABEL");
    case RodzajRekordu::Edycja:
        return QStringLiteral("LABELEDEDIT");
    case RodzajRekordu::PoleWyboru:
        return QStringLiteral("CHECKBOX");
    case RodzajRekordu::Lista:
        return QStringLiteral("COMBOBOX");
    }
    // Reached only for a value outside the four kinds; the keyword is then empty.
    return QString();
}

// ---- configuration file ----

QStringList KinetyPrefabrykowaneWbudowane()
{
    // The rise comes first. Then each of the two diameters gets nine straight bases, two with a
    // side inlet and two collecting ones. Five larger bases follow: 1 + 2 × 13 + 5 = 32 items.
    QStringList kinety{QStringLiteral("Podniesienie 25")};
    for (const char* dn : {"160", "200"}) {
        const QString d = QString::fromLatin1(dn);
        for (const char* kat : {"90", "120", "135", "150", "180", "210", "225", "240", "270"}) {
            kinety << QStringLiteral("Przelotowa %1x%2°").arg(d, QString::fromLatin1(kat));
        }
        // %1 appears twice and arg fills both, so "160" gives "Przelotowa 160 + 160x90°".
        kinety << QStringLiteral("Przelotowa %1 + %1x90°").arg(d) << QStringLiteral("Przelotowa %1 + %1x270°").arg(d)
               << QStringLiteral("Zbiorcza %1x90°x270°").arg(d) << QStringLiteral("Zbiorcza %1x135°x225°").arg(d);
    }
    kinety << QStringLiteral("Przelotowa 250x180°") << QStringLiteral("Zbiorcza 250x90°x270°")
           << QStringLiteral("Przelotowa 315x180°") << QStringLiteral("Zbiorcza 315x90°x270°")
           << QStringLiteral("Przelotowa 400x180°");
    return kinety;
}

TKonfiguracjaStudni KonfiguracjaWbudowana()
{
    const QStringList rury{QStringLiteral("DN600 jednowarstwowa SN4"), QStringLiteral("DN600 dwuwarstwowa SN4"),
                           QStringLiteral("DN600 dwuwarstwowa SN8")};
    const QStringList teleskopy{QStringLiteral("brak"), QStringLiteral("teleskopowy adapter pod właz żeliwny 770/600"),
                                QStringLiteral("teleskopowy adapter pod właz żeliwny 850/600"),
                                QStringLiteral("właz teleskopowy PP klasa A15")};
    TKonfiguracjaStudni k;
    k.Nazwa = QStringLiteral("Studnia DN600");
    // The pipe list preselects its first item and the telescope list teleskopy[1], the first
    // adapter rather than "brak". The hidden list of bases has no text.
    k.Rekordy = {
        Lista("zCB1", 124, 115, 170, rury, rury[0]),
        Etykieta("Lab2", 20, 118, "RURA TRZONOWA:"),
        Pole("Check1", 20, 150, "Adapter przejściowy do rury trzonowej dwuwarstwowej pod teleskop"),
        Etykieta("Lab3", 20, 188, "TELESKOP:"),
        Lista("CB2", 84, 185, 266, teleskopy, teleskopy[1]),
        Pole("Check2", 20, 220, "Żelbetowy pierścień odciążający 1100/610 H=170"),
        Pole("Check3", 152, 256, "A15"),
        Pole("Check4", 199, 256, "B125"),
        Pole("Check5", 250, 256, "C250"),
        Pole("Check6", 302, 256, "D400"),
        Etykieta("Lab4", 20, 258, "WŁAZ ŻELIWNY KLASA:"),
        Etykieta("Lab1", 20, 83, "KRÓĆCE KINETY: rury gładkościenne KG"),
        Lista("KinetyPrefabrykowane", 400, 385, 73, KinetyPrefabrykowaneWbudowane(), QString()),
    };
    return k;
}

TKonfiguracjaStudni ParsujKonfiguracje(const QByteArray& czlon)
{
    platform::LineReader r = platform::LineReader::fromBytes(JakoUtf8(czlon));
    TKonfiguracjaStudni k;
    k.Nazwa = r.line();
    k.Szablon = r.line();
    // Only the exact "EndControls" line ends the records. Every other line in this place must be
    // one of the four keywords.
    for (QString slowo = r.line(); slowo != KoniecKontrolek; slowo = r.line()) {
        const std::optional<RodzajRekordu> rodzaj = RodzajZeSlowa(slowo);
        if (!rodzaj) {
            throw InOutError("Nieznany rekord w wierszu " + std::to_string(r.lineNumber()));
        }
        k.Rekordy.push_back(CzytajRekord(r, *rodzaj));
    }
    // The note count goes through the same 32-bit check. A negative value gives no notes, and
    // nothing after the notes is read.
    const int32_t uwagi = Liczba32(r);
    for (int32_t i = 0; i < uwagi; ++i) {
        k.Uwagi << r.line();
    }
    return k;
}

QByteArray TekstKonfiguracji(const TKonfiguracjaStudni& konfiguracja)
{
    platform::LineWriter w;
    // Written in the order ParsujKonfiguracje reads. The note count comes from the list, so it
    // matches the note lines.
    PierwszyWiersz(w, konfiguracja.Nazwa);
    w.line(konfiguracja.Szablon);
    for (const TRekordKontrolki& k : konfiguracja.Rekordy) {
        ZapiszRekord(w, k);
    }
    w.line(KoniecKontrolek);
    w.integer(konfiguracja.Uwagi.size());
    for (const QString& u : konfiguracja.Uwagi) {
        w.line(u);
    }
    return w.data();
}

QString NazwaCzlonuKonfiguracji(const QString& sciezkaStp)
{
    // Drops one character whatever the extension's case: "Studnia.STP" gives "Studnia.ST".
    return QFileInfo(sciezkaStp).fileName().chopped(1);
}

bool NazwaKonfiguracjiDozwolona(const QString& nazwa)
{
    if (nazwa.isEmpty() || nazwa == QLatin1String(".") || nazwa == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : nazwa) {
        // Refuses control characters and DEL as well as the separators and reserved characters of
        // Windows file names. The name then holds no folder part when it is joined to a folder.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("<>:\"|?*/\\").contains(c)) {
            return false;
        }
    }
    return true;
}

QByteArray CzytajCzlonPliku(const QString& sciezkaStp)
{
    const QString czlon = NazwaCzlonuKonfiguracji(sciezkaStp);
    try {
        // The member's name as stored: the same letters in any case, the exact spelling first.
        QString znaleziony;
        // The whole listing is checked before any member is read, so one bad entry refuses the
        // archive even when the wanted member is present.
        for (const platform::ZipEntry& e : platform::listZip(sciezkaStp)) {
            // A file from someone else: one entry that is not a plain file of a bare name refuses the whole archive.
            if (e.isDirectory || e.isSymlink || e.isSpecial ||
                !platform::isSafeMemberName(e.name, platform::ExtractPolicy::BareNamesOnly)) {
                throw InOutError("Niedozwolona nazwa w archiwum: " + e.name.toStdString());
            }
            // An exact match replaces an earlier case-aside one, and a later case-aside match
            // never replaces the first. Entries "STUDNIA.st", "studnia.ST", "Studnia.st" wanted as
            // "Studnia.st" give the third; without the third, they give the first.
            if (e.name == czlon || (znaleziony.isEmpty() && NazwaRownaBezWielkosci(e.name, czlon))) {
                znaleziony = e.name;
            }
        }
        if (znaleziony.isEmpty()) {
            throw InOutError("Brak członu " + czlon.toStdString());
        }
        return platform::readZipMember(sciezkaStp, znaleziony, LimitCzlonu);
    } catch (const platform::ZipError& e) {
        // Archive errors leave as InOutError, so callers handle one exception type for every
        // failure to read.
        throw InOutError(e.what());
    }
}

TKonfiguracjaStudni CzytajPlikKonfiguracji(const QString& sciezkaStp)
{
    return ParsujKonfiguracje(CzytajCzlonPliku(sciezkaStp));
}

std::optional<QString> NiezgodnaNazwaKonfiguracji(const QString& sciezkaStp)
{
    const QString plik = QFileInfo(sciezkaStp).fileName();
    // The file name without ".stp" in any case. A name with another extension is compared whole.
    const QString nazwa = plik.endsWith(QLatin1String(".stp"), Qt::CaseInsensitive) ? plik.chopped(4) : plik;
    const QString czlon = NazwaCzlonuKonfiguracji(sciezkaStp);
    try {
        // A file renamed by hand keeps its member's old name: that name is the one to tell.
        QStringList inne;
        bool jest = false;
        for (const platform::ZipEntry& e : platform::listZip(sciezkaStp)) {
            if (e.isDirectory || e.isSymlink || e.isSpecial ||
                !platform::isSafeMemberName(e.name, platform::ExtractPolicy::BareNamesOnly)) {
                throw InOutError("Niedozwolona nazwa w archiwum: " + e.name.toStdString());
            }
            jest = jest || NazwaRownaBezWielkosci(e.name, czlon);
            // Every ".st" entry is collected, the one named after the file too, so "inne" decides
            // only when no entry matches the file.
            if (e.name.endsWith(QLatin1String(".st"), Qt::CaseInsensitive)) {
                inne << e.name.chopped(3);
            }
        }
        // "B.stp" holding only "A.st" gives "A" without reading the member. With no matching entry
        // and no ".st" entry or several, the read below raises for the missing member.
        if (!jest && inne.size() == 1) {
            return inne.front();
        }
    } catch (const platform::ZipError& e) {
        throw InOutError(e.what());
    }
    // The member's first line, compared with the file's name case aside.
    const QString wewnatrz = CzytajPlikKonfiguracji(sciezkaStp).Nazwa;
    if (NazwaRownaBezWielkosci(wewnatrz, nazwa)) {
        return std::nullopt;
    }
    return wewnatrz;
}

QString KomunikatNiezgodnejNazwy(const QString& plik, const QString& nazwa)
{
    return QStringLiteral("Plik ") + plik + QStringLiteral(" zawiera konfigurację ") + nazwa +
           QStringLiteral(": nazwa pliku musi być taka sama jak nazwa konfiguracji.");
}

void ZapiszPlikKonfiguracji(const QString& sciezkaStp, const TKonfiguracjaStudni& konfiguracja)
{
    try {
        // There is one member, named from the target path, so a file saved under a new name also
        // renames its member.
        platform::writeZip(sciezkaStp, {platform::ZipMember::fromBytes(NazwaCzlonuKonfiguracji(sciezkaStp),
                                                                       TekstKonfiguracji(konfiguracja))});
    } catch (const platform::ZipError& e) {
        throw InOutError(e.what());
    }
}

QString ZnajdzPlikKonfiguracji(const QString& folder, const QString& nazwa)
{
    // Refusing the name first keeps a name from data, such as "../x", out of the path built below.
    if (!NazwaKonfiguracjiDozwolona(nazwa)) {
        return QString();
    }
    const QString szukany = nazwa + QStringLiteral(".stp");
    if (QFileInfo(folder + szukany).isFile()) {
        return folder + szukany;
    }
    // A folder of configurations holds a few files: a listing is cheap, and it is sorted, so the choice is stable.
    for (const QString& n : platform::listFiles(folder, QStringLiteral("*.stp"))) {
        if (NazwaRownaBezWielkosci(n, szukany)) {
            return folder + n;
        }
    }
    return QString();
}

QString NazwaZListy(const QStringList& lista, const QString& nazwa)
{
    // The exact spelling wins over a case-aside match: "ab" in the list "AB", "ab" gives "ab".
    // Otherwise the first case-aside match in list order counts.
    if (lista.contains(nazwa)) {
        return nazwa;
    }
    for (const QString& n : lista) {
        if (NazwaRownaBezWielkosci(n, nazwa)) {
            return n;
        }
    }
    return QString();
}

QString NazwaPoZapisie(const QString& nazwa, const QStringList& linieCzlonu)
{
    // Carried "studnia dn600" with first line "Studnia DN600" gives "Studnia DN600". A first line
    // "Inna", or no lines, gives the carried name.
    if (!linieCzlonu.isEmpty() && NazwaRownaBezWielkosci(linieCzlonu.front(), nazwa)) {
        return linieCzlonu.front();
    }
    return nazwa;
}

namespace {

// The member bytes of the configuration named nazwa in folder; nothing when the name is not allowed or the file or
// its member is missing.
std::optional<QByteArray> CzlonKonfiguracji(const QString& folder, const QString& nazwa)
{
    const QString plik = ZnajdzPlikKonfiguracji(folder, nazwa);
    if (plik.isEmpty()) {
        return std::nullopt;
    }
    try {
        bool jest = false;
        // Folder entries are skipped. This check comes before CzytajCzlonPliku so that a missing
        // member gives nothing instead of that call's error, while that call still checks every
        // entry.
        for (const platform::ZipEntry& e : platform::listZip(plik)) {
            jest = jest || (!e.isDirectory && NazwaRownaBezWielkosci(e.name, nazwa + QStringLiteral(".st")));
        }
        if (!jest) {
            return std::nullopt;
        }
    } catch (const platform::ZipError& e) {
        throw InOutError(e.what());
    }
    // The file was found by name case aside, so its member name is nazwa + ".st" case aside too,
    // and CzytajCzlonPliku looks for the same member.
    return CzytajCzlonPliku(plik);
}

} // namespace

std::optional<QStringList> CzytajCzlonKonfiguracji(const QString& folder, const QString& nazwa)
{
    const std::optional<QByteArray> bajty = CzlonKonfiguracji(folder, nazwa);
    if (!bajty) {
        return std::nullopt;
    }
    platform::LineReader r = platform::LineReader::fromBytes(JakoUtf8(*bajty));
    QStringList linie;
    // The lines are taken raw to the end, notes included, and are not parsed, so an unknown
    // keyword raises nothing here.
    while (!r.eof()) {
        linie << r.line();
    }
    return linie;
}

std::optional<TKonfiguracjaStudni> CzytajKonfiguracje(const QString& folder, const QString& nazwa)
{
    const std::optional<QByteArray> bajty = CzlonKonfiguracji(folder, nazwa);
    if (!bajty) {
        return std::nullopt;
    }
    // The raw bytes are passed on, because ParsujKonfiguracje makes its own UTF-8 or CP1250
    // decision.
    return ParsujKonfiguracje(*bajty);
}

// ---- prefabricated channel bases ----

TKinetyKonfiguracji KinetyKonfiguracji(const QStringList& linieCzlonu)
{
    // The number that follows the word, up to the first character that cannot belong to it ("Podniesienie 25 mm").
    static const QRegularExpression podniesienie(QStringLiteral("^\\s*Podniesienie\\s*([-+]?[0-9]+(?:[.,][0-9]+)?)"));
    TKinetyKonfiguracji wynik;
    for (const QString& l : linieCzlonu) {
        // Lines after "EndControls" are notes and never count as bases or as the rise.
        if (l == KoniecKontrolek) {
            break;
        }
        // Tested apart from the rise below, so one line can give both.
        if (l.contains(QStringLiteral("Przelotowa ")) || l.contains(QStringLiteral("Zbiorcza "))) {
            wynik.Kinety << l;
        }
        const QRegularExpressionMatch m = podniesienie.match(l);
        if (m.hasMatch()) {
            // A decimal comma becomes a point first: "Podniesienie 2,5" gives 2.5. When parseReal
            // gives nothing, the earlier value stays. Each later match overwrites, so the last one
            // counts.
            const std::string liczba = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
            if (const std::optional<double> v = platform::parseReal(liczba)) {
                wynik.Podniesienie = *v;
            }
        }
    }
    return wynik;
}

std::optional<TKinetaPrefabr> ParsujKinete(const QString& nazwa)
{
    static const QRegularExpression przelotowa(QStringLiteral("^Przelotowa ([0-9]+)x([0-9]+)°$"));
    static const QRegularExpression zBoczna(QStringLiteral("^Przelotowa ([0-9]+) \\+ ([0-9]+)x([0-9]+)°$"));
    static const QRegularExpression zbiorcza(QStringLiteral("^Zbiorcza ([0-9]+)x([0-9]+)°x([0-9]+)°$"));
    const QByteArray t = nazwa.toUtf8();
    TKinetaPrefabr k;
    // The words may stand anywhere in the name. The order of the tests decides, so a name that
    // holds both words and no "+" reads as a straight base.
    if (nazwa.contains(QStringLiteral("Przelotowa")) && !nazwa.contains(QLatin1Char('+'))) {
        k.rodzaj = TKinetaPrefabr::Rodzaj::Przelotowa;
        if (const QRegularExpressionMatch m = przelotowa.match(nazwa); m.hasMatch()) {
            k.DN = m.captured(1);
            k.Kat1 = m.captured(2);
        } else {
            // The fallback uses fixed byte positions: "Przelotowa " is 11 bytes, so the DN starts
            // at byte 12 and the angle at 16. "Przelotowa 160x90° L" fails the pattern for its
            // tail and still gives "160" and "90".
            k.DN = Wytnij(t, 12, 3);
            k.Kat1 = DoStopnia(t, 16);
        }
        return k;
    }
    if (nazwa.contains(QStringLiteral("Przelotowa"))) {
        k.rodzaj = TKinetaPrefabr::Rodzaj::PrzelotowaZBoczna;
        if (const QRegularExpressionMatch m = zBoczna.match(nazwa); m.hasMatch()) {
            k.DN = m.captured(1);
            k.DNBoczny = m.captured(2);
            k.Kat1 = m.captured(3);
        } else {
            // In "Przelotowa 160 + 160x90°", bytes 12-14 are "160", bytes 18-20 are the side
            // "160", and the angle starts at byte 22.
            k.DN = Wytnij(t, 12, 3);
            k.DNBoczny = Wytnij(t, 18, 3);
            k.Kat1 = DoStopnia(t, 22);
        }
        return k;
    }
    if (nazwa.contains(QStringLiteral("Zbiorcza"))) {
        k.rodzaj = TKinetaPrefabr::Rodzaj::Zbiorcza;
        if (const QRegularExpressionMatch m = zbiorcza.match(nazwa); m.hasMatch()) {
            k.DN = m.captured(1);
            k.Kat1 = m.captured(2);
            k.Kat3 = m.captured(3);
        } else {
            // "Zbiorcza " is 9 bytes, so the DN starts at byte 10. The angles are the second and
            // third pieces split at a lower-case "x", with every degree sign removed.
            k.DN = Wytnij(t, 10, 3);
            const QStringList czesci = nazwa.split(QLatin1Char('x'));
            k.Kat1 = czesci.size() > 1 ? QString(czesci[1]).remove(QStringLiteral("°")) : QString();
            k.Kat3 = czesci.size() > 2 ? QString(czesci[2]).remove(QStringLiteral("°")) : QString();
        }
        return k;
    }
    return std::nullopt;
}

// ---- contact data file ----

namespace {

// The fields of a contact record after its name; false when the file ends before the last of them.
bool DoczytajKontakt(platform::LineReader& r, TRekordKontrolki& k)
{
    // Each read is guarded by eof, so a file ending inside a record returns false before the
    // reader is asked past the end.
    if (r.eof()) {
        return false;
    }
    k.Lewo = Liczba32(r);
    if (r.eof()) {
        return false;
    }
    k.Gora = Liczba32(r);
    // An edit record carries its width and text between the position and the caption, the order
    // ZapiszRekord writes for it.
    if (k.Rodzaj == RodzajRekordu::Edycja) {
        if (r.eof()) {
            return false;
        }
        k.Szerokosc = Liczba32(r);
        if (r.eof()) {
            return false;
        }
        k.Tekst = r.line();
    }
    if (r.eof()) {
        return false;
    }
    k.Podpis = r.line();
    return true;
}

} // namespace

TDaneKontaktowe ParsujDaneKontaktowe(const QByteArray& bajty, const std::function<bool(const QString&)>& znana)
{
    platform::LineReader r = platform::LineReader::fromBytes(JakoUtf8(bajty));
    TDaneKontaktowe d;
    // The defaults are cleared, so an empty file or a one-line file gives an empty header or
    // template instead of the built-in ones.
    d.Naglowek.clear();
    d.Szablon.clear();
    if (r.eof()) {
        return d;
    }
    d.Naglowek = r.line();
    if (r.eof()) {
        return d;
    }
    d.Szablon = r.line();
    // Every read below may meet the end of the file: that ends the reading, and a record cut short is dropped.
    while (!r.eof()) {
        const QString slowo = r.line();
        if (slowo == KoniecKontrolek) {
            break;
        }
        const bool etykieta = slowo == SlowoRekordu(RodzajRekordu::Etykieta);
        if (!etykieta && slowo != SlowoRekordu(RodzajRekordu::Edycja)) {
            // A line that starts no label or edit record, a CHECKBOX keyword too, is skipped
            // alone. Its field lines are then tested as keywords in turn.
            continue;
        }
        TRekordKontrolki k;
        k.Rodzaj = etykieta ? RodzajRekordu::Etykieta : RodzajRekordu::Edycja;
        if (r.eof()) {
            break;
        }
        k.Nazwa = r.line();
        // A refused name ends the record here, and its position and caption lines go through the
        // keyword test. A caption line "LABEL" would then start a record.
        if (znana && !znana(k.Nazwa)) {
            continue;
        }
        if (!DoczytajKontakt(r, k)) {
            break;
        }
        // Only whole records are kept; a break above drops the record being read.
        d.Rekordy.push_back(std::move(k));
    }
    return d;
}

TDaneKontaktowe CzytajDaneKontaktowe(const QString& plik, const std::function<bool(const QString&)>& znana)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        throw InOutError("Nie można otworzyć pliku " + plik.toStdString());
    }
    // Checked before readAll, so a file over the 16 MiB member limit is never read into memory.
    if (f.size() > static_cast<qint64>(LimitCzlonu)) {
        throw InOutError("Plik danych kontaktowych jest zbyt duży: " + plik.toStdString());
    }
    return ParsujDaneKontaktowe(f.readAll(), znana);
}

namespace {

void DopiszDaneKontaktowe(platform::LineWriter& w, const TDaneKontaktowe& dane)
{
    PierwszyWiersz(w, dane.Naglowek);
    w.line(dane.Szablon);
    for (const TRekordKontrolki& k : dane.Rekordy) {
        // Only label and edit records are written, since the parser takes only those. The field
        // lines of other kinds would be read back as keywords.
        if (k.Rodzaj == RodzajRekordu::Etykieta || k.Rodzaj == RodzajRekordu::Edycja) {
            ZapiszRekord(w, k);
        }
    }
    w.line(KoniecKontrolek);
}

} // namespace

QByteArray TekstDanychKontaktowych(const TDaneKontaktowe& dane)
{
    platform::LineWriter w;
    DopiszDaneKontaktowe(w, dane);
    return w.data();
}

void ZapiszDaneKontaktowe(const QString& plik, const TDaneKontaktowe& dane)
{
    platform::LineWriter w(plik);
    DopiszDaneKontaktowe(w, dane);
    w.commit();
}
