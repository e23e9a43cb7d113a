// mcDxf_konwersja.cpp: GGrafika's DXF import: reading a file into DaneDxf and turning its top-level entities into
// drawing elements of the staging list (lines, polylines with bulge arcs, ellipses, splines, arcs, texts, hatches).
#include "dxf/mcDxf.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

using platform::rnd;

// Reads the whole file into a string and hands it to CzytajDXFZDanych. When the read fails,
// DaneDxf is first replaced by a fresh empty DTempDxf carrying Komunikat, so the message can be
// shown through it and the previous import's data is dropped before BladImportuDXF is thrown.
void GGrafika::CzytajDXF(const std::string& NazwaPliku, const std::function<void(std::string_view)>& Komunikat)
{
    std::string dane;
    if (!WczytajPlikDxf(NazwaPliku, dane)) {
        auto dxf = std::make_shared<DTempDxf>();
        dxf->Komunikat = Komunikat;
        DaneDxf = dxf;
        dxf->Pokaz("Błąd przy zliczaniu bloków!");
        throw BladImportuDXF("Błąd przy zliczaniu bloków!");
    }
    CzytajDXFZDanych(std::move(dane), Komunikat);
}

// Takes the text by value so a caller can move it in and this function can release it midway. The
// steps must run in this order: the counting pass over the text, the reading pass, then the steps
// that work on the parsed data alone. DaneDxf is set before parsing, so an exception from any
// later step leaves it pointing at this partly filled object.
void GGrafika::CzytajDXFZDanych(std::string dane, const std::function<void(std::string_view)>& Komunikat)
{
    auto dxf = std::make_shared<DTempDxf>();
    dxf->Komunikat = Komunikat;
    DaneDxf = dxf;
    dxf->ZliczObiekty(std::string_view(dane));
    dxf->OdczytajObiekty(std::string_view(dane));
    std::string().swap(dane); // the text is no longer needed: free it before the copies of the blocks are made
    dxf->PrzepiszZBlokow();
    dxf->PrzepiszDoObiektow();
    dxf->UstalZasieg();
}

// Splits the MTEXT into output lines. Each '\n' ends a line, and a line whose estimated width
// (characters × height × WspolczynnikTekstu) grows past the box width plus 30 is broken at its
// last space. Linia returning false stops the walk.
void LinieMTekstu(const DMText& o, const std::function<bool(std::string_view)>& Linia)
{
    const std::string T = ZamienKodyTekstuDXF(o.Tekst);
    const double h = o.Wysokosc;
    // Uses the length of the raw text, before ZamienKodyTekstuDXF, so formatting codes count
    // toward the default width.
    const double G = o.Szerokosc != 0 ? o.Szerokosc : static_cast<double>(o.Tekst.size()) * h;
    constexpr size_t brak = std::string::npos;
    size_t poczatek = 0;
    size_t spacja = brak;
    const double miara = h * WspolczynnikTekstu;
    for (size_t i = 0; i < T.size(); ++i) {
        if (T[i] == '\n') {
            if (!Linia(std::string_view(T).substr(poczatek, i - poczatek))) {
                return;
            }
            poczatek = i + 1;
            spacja = brak;
            continue;
        }
        // The last character never triggers a wrap; whatever remains after the loop goes out
        // through the final call below.
        if (i + 1 == T.size()) {
            break;
        }
        if (T[i] == ' ') {
            spacja = i;
        }
        // Example: with miara 8 and G 100 the limit is 130, so the test first passes at the 17th
        // character of the line (17 × 8 = 136). The line is then cut at the last space seen since
        // poczatek, and that space is dropped. With no space, a long word is not broken and the
        // line keeps growing.
        if (i >= poczatek && static_cast<double>(i - poczatek + 1) * miara > G + 30 && spacja != brak &&
            spacja >= poczatek) {
            if (!Linia(std::string_view(T).substr(poczatek, spacja - poczatek))) {
                return;
            }
            poczatek = spacja + 1;
            spacja = brak;
        }
    }
    // Sends the remainder, or an empty line when nothing is left: an empty text yields one empty
    // line, and a text ending in '\n' yields a trailing empty line. The return value is not
    // needed, since this is the last call.
    Linia(poczatek < T.size() ? std::string_view(T).substr(poczatek) : std::string_view());
}

// Brings degrees into [0, 360): -90 gives 270, and 720 gives 0.
double KatNormalny(double kat)
{
    double m = std::fmod(kat, 360.0);
    if (m < 0) {
        m += 360.0;
    }
    // Adding 360 to a tiny negative remainder can round to exactly 360.0, which is folded to 0.
    return m >= 360.0 ? 0.0 : m;
}

// Appends the 11 interior points of the arc that a DXF bulge (tan of a quarter of the included
// angle, its sign giving the turn) draws from a to b. Neither end is appended, since the caller
// pushes both vertices. Example: a (0,0), b (2,0), bulge 1 give theta pi, R 1, centre (1,0) and
// start angle pi, and the sixth point lands at (1,-1).
void PunktyWybrzuszenia(const DPunkt& a, const DPunkt& b, double bulge, std::vector<DPunkt>& cel)
{
    const double theta = 4 * std::atan(bulge);
    const double c = Odleglosc(a.X, a.Y, b.X, b.Y);
    const double R = std::fabs((c / 2) / std::sin(theta / 2));
    // Coincident ends, or a radius that is not finite (bulge 0 or NaN), append nothing, so the
    // segment stays straight.
    if (!(c > 0) || !std::isfinite(R)) {
        return;
    }
    const double alfa = std::atan2(b.Y - a.Y, b.X - a.X);
    // beta is the base angle of the isosceles triangle formed by the chord and the centre, (pi -
    // |theta|)/2. gamma turns the chord direction by beta toward the side that the bulge's sign
    // picks.
    const double beta = (std::numbers::pi - 4 * std::atan(std::fabs(bulge))) / 2;
    const double gamma = bulge > 0 ? alfa + beta : alfa - beta;
    const double cx = a.X + R * std::cos(gamma);
    const double cy = a.Y + R * std::sin(gamma);
    const double fi = std::atan2(a.Y - cy, a.X - cx);
    for (int k = 1; k <= 11; ++k) {
        const double t = fi + k * theta / 12;
        cel.push_back(DPunkt{cx + R * std::cos(t), cy + R * std::sin(t), 0});
    }
}

namespace {

// The fill colour that BezWypelnienia writes.
constexpr TColor BrakKoloru = 0x1FFFFFFF;
constexpr double Pi = std::numbers::pi;

// Z is dropped: in polyline vertices it carries the bulge, which must not reach the drawing
// points.
DPunkt P(double x, double y)
{
    return DPunkt{x, y, 0};
}
DPunkt P(const DPunkt& p)
{
    return DPunkt{p.X, p.Y, 0};
}

// Rounds and clamps to 0..65535: -3 gives 0, and 70000.4 gives 65535.
uint16_t Slowo(double v)
{
    return static_cast<uint16_t>(std::clamp(rnd(v), 0, 65535));
}

// An angle in tenths of a degree, rounded and brought into 0..3599.
uint16_t KatTekstu(double obrot)
{
    if (!std::isfinite(obrot)) {
        return 0;
    }
    // Example: -15 gives 3585, and 3599.6 rounds to 3600, which the step below turns into 0.
    double m = std::fmod(obrot, 3600.0);
    if (m < 0) {
        m += 3600.0;
    }
    int32_t k = rnd(m);
    if (k >= 3600) {
        k -= 3600;
    }
    return static_cast<uint16_t>(k);
}

// cos and sin of 2 pi k / 60, k = 0..59: the sampling of circles and ellipses.
struct Okrag60 {
    // Filled once at static initialisation; both Elipsa and the circles in Wykonaj take their 60
    // samples from here.
    double c[60];
    double s[60];
    Okrag60()
    {
        for (int k = 0; k < 60; ++k) {
            const double t = 2 * Pi * k / 60;
            c[k] = std::cos(t);
            s[k] = std::sin(t);
        }
    }
};
const Okrag60 okrag60;

// True when every point's X and Y, both radii and the text height are finite. Z is not checked,
// because P always sets it to 0.
bool Skonczony(const GElement& e)
{
    for (const auto& p : e.Punkty) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            return false;
        }
    }
    return std::isfinite(e.Promienie.X) && std::isfinite(e.Promienie.Y) && std::isfinite(e.WysokoscTekstu);
}

// Converts the entity lists of one DTempDxf into GElement objects appended to Cel, list by list,
// emptying each list after its turn. Colours and line types are resolved through the layer map and
// the line-type cache.
class Konwerter {
  public:
    Konwerter(DTempDxf& d, std::vector<std::unique_ptr<GElement>>& cel) : D(d), E(d.Obiekty), Cel(cel)
    {
        // The first layer of a name gives its colour.
        for (const auto& w : D.Warstwy) {
            // Keys view the names held in D.Warstwy, which must not change while this object
            // lives.
            kolorWarstwy.try_emplace(w.Nazwa, w.Kolor);
        }
    }

    void Wykonaj();

  private:
    DTempDxf& D;
    DEntities& E;
    std::vector<std::unique_ptr<GElement>>& Cel;
    std::unordered_map<std::string_view, int32_t> kolorWarstwy;
    // Keyed by line-type name. A nullopt remembers a name that was not found, so ZnajdzTypLinii
    // runs at most once per name.
    std::unordered_map<std::string, std::optional<std::vector<float>>> typyLinii;

    int32_t KolorWarstwyE(const std::string& w) const
    {
        const auto i = kolorWarstwy.find(w);
        // An unknown layer gives colour 0.
        return i == kolorWarstwy.end() ? 0 : i->second;
    }
    // Colour 0 and 256 (by layer) take the layer's colour.
    TColor Kolor(int32_t kolor, const std::string& warstwa) const
    {
        // Example: colour 256 on a layer of colour 5 gives KolorACI(5); an unknown layer gives
        // KolorACI(0).
        return KolorACI(kolor != 0 && kolor != 256 ? kolor : KolorWarstwyE(warstwa));
    }
    // On a first lookup, ZnajdzTypLinii leaves a found pattern in OstatniWzorLinii, which is
    // copied into the cache. On a cached hit with a pattern, OstatniWzorLinii is set again, so
    // after each found lookup it holds that pattern. The returned reference stays valid after
    // later insertions, as unordered_map does not move its elements.
    const std::optional<std::vector<float>>& TypLinii(const std::string& nazwa)
    {
        auto i = typyLinii.find(nazwa);
        if (i == typyLinii.end()) {
            std::optional<std::vector<float>> wzor;
            if (ZnajdzTypLinii(nazwa)) {
                wzor = OstatniWzorLinii;
            }
            i = typyLinii.emplace(nazwa, std::move(wzor)).first;
        } else if (i->second) {
            OstatniWzorLinii = *i->second;
        }
        return i->second;
    }

    std::unique_ptr<GElement> Nowy(uint8_t rodzaj) const
    {
        auto e = std::make_unique<GElement>();
        e->Rodzaj = rodzaj;
        return e;
    }
    // While doKreskowan is set, elements go to the hatch buffer instead of Cel.
    void Dodaj(std::unique_ptr<GElement> e)
    {
        // Degenerate input never reaches the drawing as NaN or infinity.
        if (Skonczony(*e)) {
            (doKreskowan ? kreskowania : Cel).push_back(std::move(e));
        }
    }
    // An entity list is handed over once converted: each entity is held once at the peak of the import.
    template <class T> static void Zwolnij(std::vector<T>& lista) { std::vector<T>().swap(lista); }

    // Set by Wykonaj only while hatches are converted.
    bool doKreskowan = false;
    std::vector<std::unique_ptr<GElement>> kreskowania;

    template <class T> void Pioro(GElement& e, const T& o, bool skalowac = true)
    {
        // Rounded and cut to the low 8 bits: 300 gives 44, and -1 gives 255.
        e.GruboscPiora = static_cast<uint8_t>(static_cast<uint32_t>(rnd(o.Grubosc)) & 0xFF);
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        const auto& wzor = TypLinii(o.TypLinii);
        // StylPiora 1 marks a patterned pen. Without a pattern the scale fields keep their
        // defaults, as they also do when skalowac is false.
        e.StylPiora = wzor ? 1 : 0;
        if (wzor) {
            e.WzorLinii = *wzor;
            e.WzorTypuLinii = *wzor;
            if (skalowac) {
                e.SkalaWzoru = o.SkalaTypuLinii;
                e.SkalaTypuLinii = o.SkalaTypuLinii;
            }
        }
    }
    static void BezWypelnienia(GElement& e)
    {
        e.KolorWypelnienia = BrakKoloru;
        e.StylPedzla = 1;
    }

    void Proste();
    void Polilinia(const std::vector<DPunkt>& w, GElement& e);
    void Elipsa(DEllipse& o);
    void Luk(DArc& o);
    void Tekst(DText& o);
    void MTekst(DMText& o);
    void Kreskowanie(DHatch& o);
    void IndeksUchwytow();
    void Granica(GElement& e, uint8_t rodzaj, size_t i);

    // Maps each handle named by some hatch boundary to every (kind, index) pair found under it;
    // the kinds are the codes Granica switches on.
    std::unordered_map<std::string_view, std::vector<std::pair<uint8_t, size_t>>> uchwyty;
    // Built lazily by the first hatch handle, so drawings without hatch handles never scan the
    // entity lists.
    bool indeksGotowy = false;
};

// XLINE and RAY entities are infinite, so they are cut to the drawing extents ExtMin..ExtMax: t1
// is the length forward along Kierunek and t2 the length backward. A direction that is exactly
// axis-aligned takes the distance to the box edge; any other takes the distance to the box corner
// in its quadrant. Example: point (0,0), direction (1,0) and extents (-10,-5)..(20,5) give t1 20
// and t2 10, so the segment runs from (20,0) to (-10,0).
void Konwerter::Proste()
{
    const DPunkt mn = D.ExtMin;
    const DPunkt mx = D.ExtMax;
    auto odl = [](const DPunkt& b, double x, double y) { return Odleglosc(b.X, b.Y, x, y); };
    auto dystanse = [&](const DPunkt& b, const DPunkt& d, double& t1, double& t2) {
        if (d.X == 1 && d.Y == 0) {
            t1 = mx.X - b.X;
            t2 = b.X - mn.X;
        } else if (d.X == -1 && d.Y == 0) {
            t1 = b.X - mn.X;
            t2 = mx.X - b.X;
        } else if (d.X == 0 && d.Y == 1) {
            t1 = mx.Y - b.Y;
            t2 = b.Y - mn.Y;
        } else if (d.X == 0 && d.Y == -1) {
            t1 = b.Y - mn.Y;
            t2 = mx.Y - b.Y;
        } else if (d.X > 0 && d.Y > 0) {
            t1 = odl(b, mx.X, mx.Y);
            t2 = odl(b, mn.X, mn.Y);
        } else if (d.X > 0 && d.Y < 0) {
            t1 = odl(b, mx.X, mn.Y);
            t2 = odl(b, mn.X, mx.Y);
        } else if (d.X < 0 && d.Y > 0) {
            t1 = odl(b, mn.X, mx.Y);
            t2 = odl(b, mx.X, mn.Y);
        } else {
            t1 = odl(b, mn.X, mn.Y);
            t2 = odl(b, mx.X, mx.Y);
        }
    };
    for (auto& o : E.Proste) {
        double t1 = 0;
        double t2 = 0;
        dystanse(o.Punkt, o.Kierunek, t1, t2);
        auto e = Nowy(rgLinia);
        Pioro(*e, o);
        e->Punkty = {P(o.Punkt.X + t1 * o.Kierunek.X, o.Punkt.Y + t1 * o.Kierunek.Y),
                     P(o.Punkt.X - t2 * o.Kierunek.X, o.Punkt.Y - t2 * o.Kierunek.Y)};
        Dodaj(std::move(e));
    }
    // A ray runs only forward from its point, so t2 is unused.
    for (auto& o : E.Polproste) {
        double t1 = 0;
        double t2 = 0;
        dystanse(o.Punkt, o.Kierunek, t1, t2);
        auto e = Nowy(rgLinia);
        Pioro(*e, o);
        e->Punkty = {P(o.Punkt), P(o.Punkt.X + t1 * o.Kierunek.X, o.Punkt.Y + t1 * o.Kierunek.Y)};
        Dodaj(std::move(e));
    }
}

// The vertices with the arcs of their bulges (Z): 11 points between a bulged vertex and the next one.
void Konwerter::Polilinia(const std::vector<DPunkt>& w, GElement& e)
{
    // Counts the bulged vertices to reserve exactly: 3 vertices with the first one bulged give 3 +
    // 11 = 14 points. The last vertex's bulge is never used, as no vertex follows it.
    size_t luki = 0;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        luki += w[i].Z != 0 ? 1 : 0;
    }
    e.Punkty.reserve(w.size() + 11 * luki);
    std::vector<DPunkt> luk;
    for (size_t i = 0; i < w.size(); ++i) {
        const DPunkt& a = w[i];
        e.Punkty.push_back(P(a));
        const double bulge = a.Z;
        if (bulge == 0 || i + 1 >= w.size()) {
            continue;
        }
        luk.clear();
        PunktyWybrzuszenia(a, w[i + 1], bulge, luk);
        // Nothing is inserted when PunktyWybrzuszenia rejects the segment.
        e.Punkty.insert(e.Punkty.end(), luk.begin(), luk.end());
    }
}

void Konwerter::Elipsa(DEllipse& o)
{
    auto e = Nowy(rgElipsa);
    Pioro(*e, o);
    BezWypelnienia(*e);
    const DPunkt& v = o.OsGlowna;
    // A zero-length major axis becomes 0.01 so the divisions below stay finite.
    double a = std::hypot(v.X, v.Y);
    if (a == 0) {
        a = 0.01;
    }
    const double b = a * o.Stosunek;
    e->Promienie = P(a, b);
    const double s = std::min(v.Y / a, 1.0);
    const double co = std::clamp(v.X / a, -1.0, 1.0);
    // An ellipse looks the same turned by 180°, so the axis direction is folded into 0..180: axis
    // (1,-1) gives co 0.707 and 180 - 45 = 135.
    const double kat = s >= 0 ? std::acos(co) * 180 / Pi : 180 - std::acos(co) * 180 / Pi;
    e->Obrot = Slowo(kat);
    e->Punkty.reserve(60);
    for (int k = 0; k < 60; ++k) {
        const double ct = okrag60.c[k];
        const double st = okrag60.s[k];
        // Each table point (a cos t, b sin t) is rotated by the axis angle and moved to the
        // centre.
        e->Punkty.push_back(P(o.Srodek.X + a * ct * co - b * st * s, o.Srodek.Y + a * ct * s + b * st * co));
    }
    Dodaj(std::move(e));
}

void Konwerter::Luk(DArc& o)
{
    if (!std::isfinite(o.KatPoczatkowy) || !std::isfinite(o.KatKoncowy)) {
        return;
    }
    auto e = Nowy(rgLuk);
    Pioro(*e, o);
    // Converts degrees to radians with the factor 0.01745, after folding into [0, 360).
    const double s = KatNormalny(o.KatPoczatkowy) * 0.01745;
    const double k = KatNormalny(o.KatKoncowy) * 0.01745;
    // Two angles that differ but name the same direction (0 to 360, 90 to 450) make a full circle.
    const bool pelny = k == s && o.KatPoczatkowy != o.KatKoncowy;
    // Start and end that are exactly equal give an element with no points, which is still added.
    if (k != s || pelny) {
        // The sweep runs counter-clockwise at about 10 points per radian. Example: start 350 and
        // end 10 give w = 20° ≈ 0.349 rad and n = 3, so points fall at 350, about 356.7 and about
        // 3.3, then the end at 10. A full circle gives n 63.
        const double w = pelny ? 2 * Pi : (k > s ? k - s : 2 * Pi - (s - k));
        const int32_t n = rnd(10 * w);
        e->Punkty.reserve(static_cast<size_t>(n) + 1);
        for (int32_t p = 0; p < n; ++p) {
            const double t = s + p * w / n;
            e->Punkty.push_back(P(o.Srodek.X + o.Promien * std::cos(t), o.Srodek.Y + o.Promien * std::sin(t)));
        }
        // A full circle ends at s + 2π, repeating the start point so the ring closes.
        const double koniec = pelny ? s + w : k;
        e->Punkty.push_back(
            P(o.Srodek.X + o.Promien * std::cos(koniec), o.Srodek.Y + o.Promien * std::sin(koniec)));
    }
    Dodaj(std::move(e));
}

// The four corners are the text box: its width is characters × height, taken from the raw text
// length, and its height is 1.3 × height. Only a positive oblique angle gives italics.
void Konwerter::Tekst(DText& o)
{
    auto e = Nowy(rgTekst);
    e->GruboscPiora = 1;
    e->KolorPiora = Kolor(o.Kolor, o.Warstwa);
    e->StylPiora = 0;
    e->Tekst = ZamienKodyTekstuDXF(o.Tekst);
    const double h = o.Wysokosc;
    e->WysokoscTekstu = WspolczynnikTekstu * h;
    e->WysokoscZaokraglona = Slowo(WspolczynnikTekstu * h);
    e->KatTekstu = KatTekstu(o.Obrot);
    e->OrientacjaTekstu = e->KatTekstu;
    e->Kursywa = o.KatPochylenia > 0 ? 1 : 0;
    const double n = static_cast<double>(o.Tekst.size());
    const double x = o.Punkt.X;
    const double y = o.Punkt.Y;
    e->Punkty = {P(x, y), P(x, y + 1.3 * h), P(x + n * h, y + 1.3 * h), P(x + n * h, y)};
    Dodaj(std::move(e));
}

// Each line from LinieMTekstu becomes a text element placed licznik × 1.3 h below the insertion
// point, then moved by the attachment. Attachments 1–3 shift down by h and 4–6 by h/2, and the
// middle and right columns shift left by V/2 or V. The colour is the entity's own when MaKolor is
// set, otherwise the layer's.
void Konwerter::MTekst(DMText& o)
{
    o.Konwertuj();
    const double h = o.Wysokosc;
    const TColor kolor = o.MaKolor ? o.Kolor : KolorACI(KolorWarstwyE(o.Warstwa));
    const uint16_t kat = KatTekstu(o.Obrot);
    int32_t licznik = 0;
    auto linia = [&](std::string_view tekst) {
        auto e = Nowy(rgTekst);
        e->GruboscPiora = 1;
        e->StylPiora = 0;
        e->Tekst.assign(tekst);
        e->KolorPiora = kolor;
        e->WysokoscTekstu = WspolczynnikTekstu * h;
        e->WysokoscZaokraglona = Slowo(WspolczynnikTekstu * h);
        e->KatTekstu = kat;
        e->OrientacjaTekstu = kat;
        const double m = static_cast<double>(tekst.size());
        // V estimates the rendered width: "abcd" at h 2 gives rnd(7.6) = 8, so attachment 5 moves
        // the first line's point to (X - 4, Y - 1).
        const double V = rnd(m * h * 0.95);
        DPunkt p0 = P(o.Punkt.X, o.Punkt.Y - licznik * 1.3 * h);
        ++licznik;
        switch (o.Zaczepienie) {
        case 1:
            p0.Y -= h;
            break;
        case 2:
            p0.Y -= h;
            p0.X -= V / 2;
            break;
        case 3:
            p0.Y -= h;
            p0.X -= V;
            break;
        case 4:
            p0.Y -= h / 2;
            break;
        case 5:
            p0.Y -= h / 2;
            p0.X -= V / 2;
            break;
        case 6:
            p0.Y -= h / 2;
            p0.X -= V;
            break;
        case 8:
            p0.X -= V / 2;
            break;
        case 9:
            p0.X -= V;
            // Only attachment 9 applies the rotation here, turning p0 about (p0.X + 0.95 V, p0.Y +
            // h) by kat tenths of a degree.
            if (kat != 0) {
                const double cx = p0.X + 0.95 * V;
                const double cy = p0.Y + h;
                const double a = kat / 10.0 * Pi / 180;
                const double dx = p0.X - cx;
                const double dy = p0.Y - cy;
                p0 = P(cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a));
            }
            break;
        default:
            break;
        }
        e->Punkty = {p0, P(p0.X, p0.Y + 1.3 * h), P(p0.X + m * h, p0.Y + 1.3 * h), P(p0.X + m * h, p0.Y)};
        Dodaj(std::move(e));
    };
    LinieMTekstu(o, [&](std::string_view tekst) {
        // Once NajwiecejLinii lines are made, the callback returns false, which stops
        // LinieMTekstu; a limit of 0 draws nothing.
        if (static_cast<size_t>(licznik) >= o.NajwiecejLinii) {
            return false;
        }
        linia(tekst);
        return true;
    });
}

// Works in two passes: first it collects the handles named by every hatch boundary, then it scans
// each entity list once. A handle found in several lists keeps every match, and all of them are
// drawn.
void Konwerter::IndeksUchwytow()
{
    // Only the handles that boundaries name are indexed; an empty handle matches nothing.
    for (const auto& h : E.Kreskowania) {
        for (const auto& g : h.Granice) {
            for (const auto& u : g.Uchwyty) {
                if (!u.empty()) {
                    uchwyty.try_emplace(u);
                }
            }
        }
    }
    // Every match in list order: LINE, POLYLINE, LWPOLYLINE, CIRCLE, ELLIPSE, ARC, SPLINE.
    auto dodaj = [&](const auto& lista, uint8_t rodzaj) {
        for (size_t i = 0; i < lista.size(); ++i) {
            if (lista[i].Uchwyt.empty()) {
                continue;
            }
            const auto z = uchwyty.find(lista[i].Uchwyt);
            if (z != uchwyty.end()) {
                z->second.push_back({rodzaj, i});
            }
        }
    };
    dodaj(E.Linie, 1);
    dodaj(E.Polilinie, 4);
    dodaj(E.LWPolilinie, 5);
    dodaj(E.Okregi, 11);
    dodaj(E.Elipsy, 12);
    dodaj(E.Luki, 10);
    dodaj(E.Splajny, 9);
    indeksGotowy = true;
}

// Appends the points of one boundary object to the hatch polygon and takes that object's colour as
// the pen colour, so the last object of a boundary sets it. Circles and arcs are sampled at k/10
// radians.
void Konwerter::Granica(GElement& e, uint8_t rodzaj, size_t i)
{
    auto& pk = e.Punkty;
    auto kolo = [&](const DPunkt& s, double r, int32_t od, int32_t doK) {
        for (int32_t k = od; k <= doK; ++k) {
            pk.push_back(P(s.X + r * std::cos(k / 10.0), s.Y + r * std::sin(k / 10.0)));
        }
    };
    switch (rodzaj) {
    case 1: {
        const DLine& o = E.Linie[i];
        pk.push_back(P(o.Poczatek));
        pk.push_back(P(o.Koniec));
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        break;
    }
    case 4:
    case 5: {
        // Only the vertices are taken; bulges are not expanded here.
        const DPolyline& o = rodzaj == 4 ? E.Polilinie[i] : static_cast<const DPolyline&>(E.LWPolilinie[i]);
        for (const auto& p : o.Wierzcholki) {
            pk.push_back(P(p));
        }
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        break;
    }
    case 11: {
        const DCircle& o = E.Okregi[i];
        // k from 0 to 61 gives 62 points, up to 6.1 radians.
        kolo(o.Srodek, o.Promien, 0, 61);
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        break;
    }
    case 12: {
        const DEllipse& o = E.Elipsy[i];
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        // Unlike Elipsa, both axes are rounded to integers: a major axis of 0.4 gives 0.
        const double a = rnd(std::hypot(o.OsGlowna.X, o.OsGlowna.Y));
        if (a == 0) {
            break; // an axis that rounds to 0 adds no points
        }
        const double b = rnd(a * o.Stosunek);
        const double co = o.OsGlowna.X / a;
        const double s = o.OsGlowna.Y / a;
        for (int k = 0; k <= 61; ++k) {
            const double t = k / 10.0;
            pk.push_back(P(o.Srodek.X + a * std::cos(t) * co - b * std::sin(t) * s,
                           o.Srodek.Y + a * std::cos(t) * s + b * std::sin(t) * co));
        }
        break;
    }
    case 10: {
        const DArc& o = E.Luki[i];
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        if (!std::isfinite(o.KatPoczatkowy) || !std::isfinite(o.KatKoncowy)) {
            break;
        }
        // Converts degrees to tenths of a radian, the step index that kolo takes. Example: start
        // 350 and end 10 give ks 61 and ke 2, so k runs 61..62 and then 0..2; start 0 and end 90
        // give 0..16. Equal indices take the wrapping branch and draw nearly the whole circle.
        const int32_t ks = rnd(KatNormalny(o.KatPoczatkowy) * 0.1745);
        const int32_t ke = rnd(KatNormalny(o.KatKoncowy) * 0.1745);
        if (ks >= ke) {
            if (ks <= 62) {
                kolo(o.Srodek, o.Promien, ks, 62);
            }
            if (ke >= 0) {
                kolo(o.Srodek, o.Promien, 0, ke);
            }
        } else {
            kolo(o.Srodek, o.Promien, ks, ke);
        }
        break;
    }
    case 9: {
        DSpline& o = E.Splajny[i];
        for (const auto& p : PunktySplajnu(o)) {
            pk.push_back(p);
        }
        e.KolorPiora = Kolor(o.Kolor, o.Warstwa);
        break;
    }
    default:
        break;
    }
}

// Maps the pattern code to a brush style (3 for any code not listed) and makes one filled polygon
// per boundary path. Each polygon gathers, in handle order, the points of every object its handles
// name. A boundary whose handles match nothing still yields an empty polygon.
void Konwerter::Kreskowanie(DHatch& o)
{
    o.Konwertuj();
    int32_t styl = 3;
    switch (o.KodWzoru) {
    case 1:
        styl = 0;
        break;
    case 2:
    case 9:
    case 10:
    case 11:
        styl = 2;
        break;
    case 14:
    case 15:
        styl = 5;
        break;
    case 5:
    case 16:
    case 17:
    case 22:
        styl = 6;
        break;
    case 18:
        styl = 7;
        break;
    default:
        break;
    }
    for (const auto& g : o.Granice) {
        auto e = Nowy(rgWielokat);
        e->GruboscPiora = 1;
        e->StylPiora = 0;
        e->KolorWypelnienia = Kolor(o.Kolor, o.Warstwa);
        e->StylPedzla = styl;
        for (const auto& u : g.Uchwyty) {
            if (u.empty()) {
                continue;
            }
            if (!indeksGotowy) {
                IndeksUchwytow();
            }
            const auto z = uchwyty.find(u);
            if (z == uchwyty.end()) {
                continue; // only when a handle was added after the index was built: never
            }
            for (const auto& [rodzaj, i] : z->second) {
                Granica(*e, rodzaj, i);
            }
        }
        Dodaj(std::move(e));
    }
}

void Konwerter::Wykonaj()
{
    // Each MLINE makes two elements, so it is counted twice in the reservation.
    const size_t razem = E.Linie.size() + E.Proste.size() + E.Polproste.size() + E.Polilinie.size() +
                         E.LWPolilinie.size() + E.Odnosniki.size() + E.Wypelnienia.size() + 2 * E.MLinie.size() +
                         E.Elipsy.size() + E.Splajny.size() + E.Okregi.size() + E.Luki.size() + E.Teksty.size() +
                         E.MTeksty.size() + E.Kreskowania.size();
    Cel.reserve(Cel.size() + razem);
    // Hatches come last in the drawing but are made first, while the boundary objects they name still exist.
    doKreskowan = true;
    for (auto& o : E.Kreskowania) {
        Kreskowanie(o);
    }
    doKreskowan = false;
    Zwolnij(E.Kreskowania);
    for (auto& o : E.Linie) {
        auto e = Nowy(rgLinia);
        Pioro(*e, o);
        e->Punkty = {P(o.Poczatek), P(o.Koniec)};
        Dodaj(std::move(e));
    }
    Zwolnij(E.Linie);
    Proste();
    Zwolnij(E.Proste);
    Zwolnij(E.Polproste);
    for (auto& o : E.Polilinie) {
        // Closed is bit 0 of the flags; the dashes of a POLYLINE are not scaled by its line-type scale.
        auto e = Nowy((o.Flagi & 1) != 0 ? rgWielokat : rgLamana);
        Pioro(*e, o, false);
        BezWypelnienia(*e);
        Polilinia(o.Wierzcholki, *e);
        Dodaj(std::move(e));
    }
    Zwolnij(E.Polilinie);
    for (auto& o : E.LWPolilinie) {
        // Closed only when the flags are exactly 1 or 129; flags 3, for example, give an open
        // polyline.
        auto e = Nowy(o.Flagi == 1 || o.Flagi == 129 ? rgWielokat : rgLamana);
        Pioro(*e, o);
        BezWypelnienia(*e);
        Polilinia(o.Wierzcholki, *e);
        Dodaj(std::move(e));
    }
    Zwolnij(E.LWPolilinie);
    // Only the vertices are copied; no fill style is set here.
    for (auto& o : E.Odnosniki) {
        auto e = Nowy(rgLamana);
        Pioro(*e, o);
        for (const auto& p : o.Wierzcholki) {
            e->Punkty.push_back(P(p));
        }
        Dodaj(std::move(e));
    }
    Zwolnij(E.Odnosniki);
    for (auto& o : E.Wypelnienia) {
        auto e = Nowy(rgWielokat);
        Pioro(*e, o);
        BezWypelnienia(*e);
        for (const auto& p : o.Wierzcholki) {
            e->Punkty.push_back(P(p));
        }
        if (e->Punkty.size() == 4) {
            std::swap(e->Punkty[2], e->Punkty[3]); // DXF corner order 1, 2, 4, 3: no bow-tie
        }
        Dodaj(std::move(e));
    }
    Zwolnij(E.Wypelnienia);
    // The second line copies the first element's pen, and its points are moved by -Skala along
    // each vertex's miter direction; a vertex with no direction gets a zero offset. Both lines are
    // added, or neither.
    for (auto& o : E.MLinie) {
        auto e = Nowy(rgLamana);
        Pioro(*e, o);
        auto druga = std::make_unique<GElement>(*e);
        for (const auto& p : o.Wierzcholki) {
            e->Punkty.push_back(P(p));
        }
        for (size_t k = 0; k < o.Wierzcholki.size(); ++k) {
            const DPunkt u = k < o.KierunkiUkosu.size() ? o.KierunkiUkosu[k] : DPunkt{};
            druga->Punkty.push_back(P(o.Wierzcholki[k].X - o.Skala * u.X, o.Wierzcholki[k].Y - o.Skala * u.Y));
        }
        if (Skonczony(*e) && Skonczony(*druga)) {
            Dodaj(std::move(e));
            Dodaj(std::move(druga));
        }
    }
    Zwolnij(E.MLinie);
    for (auto& o : E.Elipsy) {
        Elipsa(o);
    }
    Zwolnij(E.Elipsy);
    for (auto& o : E.Splajny) {
        std::vector<DPunkt> pk = PunktySplajnu(o);
        if (pk.empty()) {
            continue; // a spline without points draws nothing
        }
        auto e = Nowy(rgLamana);
        Pioro(*e, o);
        e->Punkty.assign(pk.begin(), pk.end());
        Dodaj(std::move(e));
    }
    Zwolnij(E.Splajny);
    for (auto& o : E.Okregi) {
        auto e = Nowy(rgElipsa);
        Pioro(*e, o);
        BezWypelnienia(*e);
        e->Promienie = P(o.Promien, o.Promien);
        e->Obrot = 0;
        e->Punkty.reserve(60);
        for (int k = 0; k < 60; ++k) {
            e->Punkty.push_back(P(o.Srodek.X + o.Promien * okrag60.c[k], o.Srodek.Y + o.Promien * okrag60.s[k]));
        }
        Dodaj(std::move(e));
    }
    Zwolnij(E.Okregi);
    for (auto& o : E.Luki) {
        Luk(o);
    }
    Zwolnij(E.Luki);
    for (auto& o : E.Teksty) {
        Tekst(o);
    }
    Zwolnij(E.Teksty);
    for (auto& o : E.MTeksty) {
        MTekst(o);
    }
    Zwolnij(E.MTeksty);
    // Point entities are freed without being drawn.
    Zwolnij(E.Punkty);
    // Hatches are appended after everything else, so they end up last in the drawing.
    for (auto& e : kreskowania) {
        Cel.push_back(std::move(e));
    }
    kreskowania.clear();
}

} // namespace

// Does nothing when no DXF has been read; the elements are appended to ElementyWczytane. Each
// entity list is emptied during conversion, so a second call adds nothing from them.
void GGrafika::OdpiszOdDXF()
{
    if (!DaneDxf) {
        return;
    }
    Konwerter(*DaneDxf, ElementyWczytane).Wykonaj();
}
