// mcDxf_bloki.cpp: block expansion (every INSERT and DIMENSION gets its copy of its block, the copies are placed
// into the top-level lists) and the extents taken from the entities when the header has none.
#include "dxf/mcDxf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

DPunkt XY(const DPunkt& p)
{
    return DPunkt{p.X, p.Y, 0};
}

std::vector<DPunkt> KopiaXY(const std::vector<DPunkt>& w)
{
    std::vector<DPunkt> k;
    k.reserve(w.size());
    for (const auto& p : w) {
        k.push_back(XY(p));
    }
    return k;
}

template <class T> void KopiujWspolne(T& k, const T& o)
{
    k.Warstwa = o.Warstwa;
    k.Kolor = o.Kolor;
    if constexpr (requires { o.TypLinii; }) {
        k.TypLinii = o.TypLinii;
    }
    if constexpr (requires { o.Grubosc; }) {
        k.Grubosc = o.Grubosc;
    }
}

// The copy of a block's entities; handles and line-type scales are not carried.
DEntities KopiaBloku(const DEntities& b, bool zWstawienia)
{
    DEntities k;
    for (const auto& o : b.Punkty) {
        DPoint c;
        KopiujWspolne(c, o);
        c.Punkt = XY(o.Punkt);
        k.Punkty.push_back(std::move(c));
    }
    for (const auto& o : b.Linie) {
        DLine c;
        KopiujWspolne(c, o);
        c.Poczatek = XY(o.Poczatek);
        c.Koniec = XY(o.Koniec);
        k.Linie.push_back(std::move(c));
    }
    auto polilinie = [](auto& lista, const auto& zrodlo, bool flagi) {
        for (const auto& o : zrodlo) {
            std::decay_t<decltype(o)> c;
            KopiujWspolne(c, o);
            c.Wierzcholki = KopiaXY(o.Wierzcholki);
            if constexpr (requires { c.Flagi; }) {
                if (flagi) {
                    c.Flagi = o.Flagi;
                }
            }
            lista.push_back(std::move(c));
        }
    };
    polilinie(k.Polilinie, b.Polilinie, false);
    polilinie(k.LWPolilinie, b.LWPolilinie, zWstawienia);
    polilinie(k.Wypelnienia, b.Wypelnienia, false);
    for (const auto& o : b.Teksty) {
        DText c;
        KopiujWspolne(c, o);
        c.Tekst = o.Tekst;
        c.Punkt = XY(o.Punkt);
        c.Punkt2 = XY(o.Punkt2);
        c.Wysokosc = o.Wysokosc;
        c.Obrot = o.Obrot;
        c.WyrownaniePoziome = o.WyrownaniePoziome;
        c.WyrownaniePionowe = o.WyrownaniePionowe;
        k.Teksty.push_back(std::move(c));
    }
    for (const auto& o : b.MTeksty) {
        DMText c;
        KopiujWspolne(c, o);
        c.Tekst = o.Tekst;
        c.Punkt = XY(o.Punkt);
        c.Kierunek = XY(o.Kierunek);
        c.Wysokosc = o.Wysokosc;
        c.Szerokosc = o.Szerokosc;
        c.Obrot = o.Obrot;
        c.Zaczepienie = o.Zaczepienie;
        k.MTeksty.push_back(std::move(c));
    }
    for (const auto& o : b.Kreskowania) {
        DHatch c;
        KopiujWspolne(c, o);
        c.NazwaWzoru = o.NazwaWzoru;
        c.Styl = o.Styl;
        c.LiczbaGranic = o.LiczbaGranic;
        c.Granice = o.Granice;
        k.Kreskowania.push_back(std::move(c));
    }
    if (!zWstawienia) {
        return k; // a dimension's copy holds only the lists above
    }
    polilinie(k.Odnosniki, b.Odnosniki, false);
    for (const auto& o : b.MLinie) {
        DMLine c;
        KopiujWspolne(c, o);
        c.Skala = o.Skala;
        c.Wierzcholki = KopiaXY(o.Wierzcholki);
        c.KierunkiUkosu = KopiaXY(o.KierunkiUkosu);
        k.MLinie.push_back(std::move(c));
    }
    for (const auto& o : b.Splajny) {
        DSpline c;
        KopiujWspolne(c, o);
        c.Flagi = o.Flagi;
        // Only the fit points that were read; the control points go along for splines drawn from them.
        const size_t n =
            std::min(static_cast<size_t>(std::max(o.LiczbaPunktowDopasowania, 0)), o.PunktyDopasowania.size());
        c.LiczbaPunktowDopasowania = static_cast<int32_t>(n);
        c.PunktyDopasowania.assign(o.PunktyDopasowania.begin(),
                                   o.PunktyDopasowania.begin() + static_cast<std::ptrdiff_t>(n));
        for (auto& p : c.PunktyDopasowania) {
            p.Z = 0;
        }
        c.PunktyKontrolne = KopiaXY(o.PunktyKontrolne);
        k.Splajny.push_back(std::move(c));
    }
    for (const auto& o : b.Luki) {
        DArc c;
        KopiujWspolne(c, o);
        c.Srodek = XY(o.Srodek);
        c.Promien = o.Promien;
        c.KatPoczatkowy = o.KatPoczatkowy;
        c.KatKoncowy = o.KatKoncowy;
        k.Luki.push_back(std::move(c));
    }
    for (const auto& o : b.Okregi) {
        DCircle c;
        KopiujWspolne(c, o);
        c.Srodek = XY(o.Srodek);
        c.Promien = o.Promien;
        k.Okregi.push_back(std::move(c));
    }
    for (const auto& o : b.Elipsy) {
        DEllipse c;
        KopiujWspolne(c, o);
        c.Srodek = XY(o.Srodek);
        c.OsGlowna = XY(o.OsGlowna);
        c.Stosunek = o.Stosunek;
        k.Elipsy.push_back(std::move(c));
    }
    return k;
}

// The placement of an INSERT: scale about the block's base point, turn, move to the insertion point.
struct Umieszczenie {
    double sx, sy, cosA, sinA, px, py, bx, by;
    bool obrot;

    explicit Umieszczenie(const DInsert& w)
        : sx(w.SkalaX), sy(w.SkalaY), cosA(1), sinA(0), px(w.Punkt.X), py(w.Punkt.Y), bx(w.PunktBazowy.X),
          by(w.PunktBazowy.Y), obrot(w.Obrot != 0)
    {
        if (obrot) {
            const double a = w.Obrot * std::numbers::pi / 180.0;
            cosA = std::cos(a);
            sinA = std::sin(a);
        }
    }

    void operator()(DPunkt& p) const
    {
        const double x1 = sx * (p.X - bx);
        const double y1 = sy * (p.Y - by);
        double x2 = x1;
        double y2 = y1;
        if (obrot) {
            x2 = cosA * x1 - sinA * y1;
            y2 = sinA * x1 + cosA * y1;
        }
        p.X = x2 + px;
        p.Y = y2 + py;
    }
};

template <class T> void Dolacz(std::vector<T>& cel, std::vector<T>& zrodlo)
{
    cel.insert(cel.end(), std::make_move_iterator(zrodlo.begin()), std::make_move_iterator(zrodlo.end()));
    zrodlo.clear();
}

template <class F> void DlaList(DEntities& e, F&& f)
{
    f(e.Punkty);
    f(e.Linie);
    f(e.Proste);
    f(e.Polproste);
    f(e.Polilinie);
    f(e.LWPolilinie);
    f(e.Odnosniki);
    f(e.Wypelnienia);
    f(e.MLinie);
    f(e.Splajny);
    f(e.Luki);
    f(e.Okregi);
    f(e.Elipsy);
    f(e.Teksty);
    f(e.MTeksty);
    f(e.Kreskowania);
}

void Umiesc(DEntities& k, const DInsert& w)
{
    const Umieszczenie T(w);
    // Mirrored inserts keep positive radii and heights.
    const double skala = (std::fabs(w.SkalaX) + std::fabs(w.SkalaY)) * 0.5;
    for (auto& o : k.Punkty) {
        T(o.Punkt);
    }
    for (auto& o : k.Linie) {
        T(o.Poczatek);
        T(o.Koniec);
    }
    auto wierzcholki = [&](auto& lista) {
        for (auto& o : lista) {
            for (auto& p : o.Wierzcholki) {
                T(p);
            }
        }
    };
    wierzcholki(k.Polilinie);
    wierzcholki(k.LWPolilinie);
    wierzcholki(k.Odnosniki);
    wierzcholki(k.Wypelnienia);
    wierzcholki(k.MLinie);
    for (auto& o : k.Splajny) {
        for (auto& p : o.PunktyDopasowania) {
            T(p);
        }
        for (auto& p : o.PunktyKontrolne) {
            T(p);
        }
    }
    for (auto& o : k.Luki) {
        T(o.Srodek);
        o.Promien = skala * o.Promien;
        o.KatPoczatkowy += w.Obrot;
        o.KatKoncowy += w.Obrot;
    }
    for (auto& o : k.Okregi) {
        T(o.Srodek);
        o.Promien = skala * o.Promien;
    }
    for (auto& o : k.Elipsy) {
        T(o.Srodek);
        o.OsGlowna.X = w.SkalaX * o.OsGlowna.X;
        o.OsGlowna.Y = w.SkalaY * o.OsGlowna.Y;
    }
    for (auto& o : k.Teksty) {
        T(o.Punkt);
        T(o.Punkt2);
        o.Wysokosc = skala * o.Wysokosc;
    }
    for (auto& o : k.MTeksty) {
        T(o.Punkt);
        o.Wysokosc = skala * o.Wysokosc;
    }
}

} // namespace

namespace {
// An entity and the points it holds.
template <class T> size_t Rozmiar(const T& o)
{
    size_t n = 1;
    if constexpr (requires { o.Wierzcholki; }) {
        n += o.Wierzcholki.size();
    }
    if constexpr (requires { o.KierunkiUkosu; }) {
        n += o.KierunkiUkosu.size();
    }
    if constexpr (requires { o.PunktyKontrolne; }) {
        n += o.PunktyKontrolne.size() + o.PunktyDopasowania.size();
    }
    if constexpr (requires { o.Granice; }) {
        for (const DGranica& g : o.Granice) {
            n += g.Uchwyty.size();
        }
    }
    return n;
}

size_t RozmiarEncji(DEntities& e)
{
    size_t n = 0;
    DlaList(e, [&](auto& l) {
        for (const auto& o : l) {
            n += Rozmiar(o);
        }
    });
    return n;
}

// The points a spline becomes: 10 n + 1 through n fit points, else its control polygon (at most).
size_t PunktySplajnuNajwyzej(const DSpline& o)
{
    return 10 * o.PunktyDopasowania.size() + 1 + o.PunktyKontrolne.size();
}

// What copies become, in points: every drawing element (with its record while it is made) weighs as much as
// WagaElementu points, texts one point for every 8 bytes (the copy's text and the element's).
constexpr size_t WagaElementu = 16;

size_t Tekstu(const std::string& t)
{
    return t.size() / 8;
}

// The points that one mention of each handle adds to a hatch boundary: every top-level entity of that handle
// gives its outline (the copies carry no handles). Only the handles that hatches name are counted.
class PunktyUchwytow {
  public:
    explicit PunktyUchwytow(const DTempDxf& d)
    {
        auto nazwane = [&](const DEntities& e) {
            for (const auto& h : e.Kreskowania) {
                for (const auto& g : h.Granice) {
                    for (const auto& u : g.Uchwyty) {
                        if (!u.empty()) {
                            punkty.try_emplace(u, 0);
                        }
                    }
                }
            }
        };
        nazwane(d.Obiekty);
        for (const auto& b : d.Bloki) {
            nazwane(b.Obiekty);
        }
        if (punkty.empty()) {
            return;
        }
        const DEntities& e = d.Obiekty;
        auto dodaj = [&](const auto& lista, auto&& ile) {
            for (const auto& o : lista) {
                if (o.Uchwyt.empty()) {
                    continue;
                }
                const auto z = punkty.find(o.Uchwyt);
                if (z != punkty.end()) {
                    z->second += ile(o);
                }
            }
        };
        dodaj(e.Linie, [](const DLine&) { return size_t{2}; });
        dodaj(e.Polilinie, [](const DPolyline& o) { return o.Wierzcholki.size(); });
        dodaj(e.LWPolilinie, [](const DLWPolyline& o) { return o.Wierzcholki.size(); });
        dodaj(e.Okregi, [](const DCircle&) { return size_t{62}; });
        dodaj(e.Elipsy, [](const DEllipse&) { return size_t{62}; });
        dodaj(e.Luki, [](const DArc&) { return size_t{64}; });
        dodaj(e.Splajny, [](const DSpline& o) { return PunktySplajnuNajwyzej(o); });
    }

    // A mention: its outline's points and the handle's own record.
    size_t operator()(const std::string& u) const
    {
        const auto z = u.empty() ? punkty.end() : punkty.find(u);
        return 2 + (z == punkty.end() ? 0 : z->second);
    }

  private:
    std::unordered_map<std::string, size_t> punkty; // own keys: the hatches' handles move when trimmed
};

// What an MTEXT copied by an insert can become whatever the insert's scale, which moves the wrap: a line (an element
// of four points with its piece of the text) for every blank and every line break of its text without codes (a tab
// four blanks, any other control byte one), and one more.
size_t WagaMTekstuNajwyzej(const DMText& o)
{
    const std::string t = TekstBezKodowMTekstu(o.Tekst);
    const auto przerwy = std::count_if(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\n'; });
    return (1 + static_cast<size_t>(przerwy)) * (WagaElementu + 4) + Tekstu(t);
}

// What one copy of a block's entities becomes as drawing elements: a circle's 60 points, an MTEXT's line
// elements, a hatch boundary's points for each mention of a handle. Entities that draw nothing weigh their record.
size_t KosztKopii(const DEntities& b, bool zWstawienia, const PunktyUchwytow& uchwyty)
{
    constexpr size_t E = WagaElementu;
    size_t n = 0;
    n += b.Punkty.size() * E;
    n += b.Linie.size() * (E + 2);
    auto wierzcholki = [&](const auto& lista) {
        for (const auto& o : lista) {
            n += E + o.Wierzcholki.size();
        }
    };
    wierzcholki(b.Polilinie);
    wierzcholki(b.LWPolilinie);
    wierzcholki(b.Wypelnienia);
    for (const auto& o : b.Teksty) {
        n += E + 4 + Tekstu(o.Tekst);
    }
    for (const auto& o : b.MTeksty) {
        n += WagaMTekstuNajwyzej(o);
    }
    for (const auto& o : b.Kreskowania) {
        n += E;
        for (const DGranica& g : o.Granice) {
            n += E;
            for (const auto& u : g.Uchwyty) {
                n += uchwyty(u);
            }
        }
    }
    if (!zWstawienia) {
        return n;
    }
    wierzcholki(b.Odnosniki);
    for (const auto& o : b.MLinie) {
        n += 2 * (E + o.Wierzcholki.size()) + o.KierunkiUkosu.size();
    }
    for (const auto& o : b.Splajny) {
        n += E + PunktySplajnuNajwyzej(o);
    }
    n += b.Luki.size() * (E + 64);
    n += b.Okregi.size() * (E + 60);
    n += b.Elipsy.size() * (E + 60);
    return n;
}

// Keeps the mentions of the file's own hatches that fit in what remains of the allowance; true when some are left
// out. A boundary may name a handle any number of times, and each mention copies the outline again.
bool PrzytnijGranice(std::vector<DHatch>& kreskowania, const PunktyUchwytow& uchwyty, size_t limit, size_t& kopie)
{
    bool przycieto = false;
    for (DHatch& h : kreskowania) {
        for (DGranica& g : h.Granice) {
            size_t zostaje = 0;
            for (size_t i = 0; i < g.Uchwyty.size(); ++i) {
                const size_t k = uchwyty(g.Uchwyty[i]);
                if (k > limit - kopie) {
                    przycieto = true;
                    continue;
                }
                kopie += k;
                if (zostaje != i) {
                    g.Uchwyty[zostaje] = std::move(g.Uchwyty[i]);
                }
                ++zostaje;
            }
            g.Uchwyty.resize(zostaje);
        }
    }
    return przycieto;
}

// Lets each top-level MTEXT make the lines that fit; true when some are cut. Its lines are counted as the wrap will
// cut them: one for every 8 bytes of its text (and one more) are its own, as many as a text of words makes, and the
// rest, which blanks in a row and tabs make, take from what remains of the allowance.
bool PrzytnijLinieMTekstow(std::vector<DMText>& mteksty, size_t limit, size_t& kopie)
{
    constexpr size_t Linia = WagaElementu + 4;
    bool przycieto = false;
    for (DMText& o : mteksty) {
        DMText k;
        k.Tekst = o.Tekst;
        k.Wysokosc = o.Wysokosc;
        k.Szerokosc = o.Szerokosc;
        k.Konwertuj();
        size_t linie = 0;
        LinieMTekstu(k, [&](std::string_view) {
            ++linie;
            return true;
        });
        const size_t wlasne = 1 + o.Tekst.size() / 8;
        if (linie <= wlasne) {
            continue;
        }
        const size_t nadmiar = linie - wlasne;
        if (nadmiar <= (limit - kopie) / Linia) {
            kopie += nadmiar * Linia;
            continue;
        }
        const size_t dodane = (limit - kopie) / Linia;
        o.NajwiecejLinii = wlasne + dodane;
        kopie += dodane * Linia;
        przycieto = true;
    }
    return przycieto;
}
} // namespace

void DTempDxf::PrzepiszZBlokow()
{
    // The last block of a name provides the copy.
    std::unordered_map<std::string_view, size_t> poNazwie;
    size_t przeczytane = RozmiarEncji(Obiekty);
    for (size_t i = 0; i < Bloki.size(); ++i) {
        poNazwie[Bloki[i].Nazwa] = i;
        przeczytane += RozmiarEncji(Bloki[i].Obiekty);
    }
    // Copies grow with inserts times block sizes, hatch outlines with the mentions of their handles and an MTEXT's
    // lines with its blanks (a tab makes four): a small file could ask for billions of points. What they become stays
    // proportional to what the file holds; inserts beyond that get no copy, mentions beyond it no outline, and lines
    // beyond it are not made.
    const size_t limit = ZapasKopiiWstawien + 16 * przeczytane;
    size_t kopie = 0;
    PominietoLinie = PrzytnijLinieMTekstow(Obiekty.MTeksty, limit, kopie);
    const PunktyUchwytow uchwyty(*this);
    PominietoGranice = PrzytnijGranice(Obiekty.Kreskowania, uchwyty, limit, kopie);
    // Each block's copy is weighed once for inserts and once for dimensions, when first asked for. The block to copy,
    // or none when the name has no block or its copy no longer fits.
    std::vector<size_t> koszty(Bloki.size(), SIZE_MAX);
    std::vector<size_t> kosztyWymiarow(Bloki.size(), SIZE_MAX);
    const auto blokKopii = [&](const std::string& nazwa, bool zWstawienia) -> const DBlock* {
        const auto b = poNazwie.find(nazwa);
        if (b == poNazwie.end()) {
            return nullptr;
        }
        size_t& koszt = (zWstawienia ? koszty : kosztyWymiarow)[b->second];
        if (koszt == SIZE_MAX) {
            koszt = KosztKopii(Bloki[b->second].Obiekty, zWstawienia, uchwyty);
        }
        if (koszt > limit - kopie) {
            PominietoWstawienia = true;
            return nullptr;
        }
        kopie += koszt;
        return &Bloki[b->second];
    };
    for (auto& w : Wstawienia) {
        const DBlock* blok = blokKopii(w.NazwaBloku, true);
        if (blok == nullptr) {
            continue;
        }
        w.PunktBazowy = XY(blok->PunktBazowy);
        if (w.SkalaX == 0) {
            w.SkalaX = 1.0;
        }
        if (w.SkalaY == 0) {
            w.SkalaY = 1.0;
        }
        w.Obiekty = KopiaBloku(blok->Obiekty, true);
    }
    for (auto& d : Wymiary) {
        if (const DBlock* blok = blokKopii(d.NazwaBloku, false)) {
            d.Obiekty = KopiaBloku(blok->Obiekty, false);
        }
    }
    Bloki.clear();
    Bloki.shrink_to_fit();
}

void DTempDxf::PrzepiszDoObiektow()
{
    // Size every top-level list once.
    std::array<size_t, 16> dodane{};
    auto policz = [&](DEntities& e) {
        size_t i = 0;
        DlaList(e, [&](auto& l) { dodane[i++] += l.size(); });
    };
    for (auto& w : Wstawienia) {
        policz(w.Obiekty);
    }
    for (auto& d : Wymiary) {
        policz(d.Obiekty);
    }
    {
        size_t i = 0;
        DlaList(Obiekty, [&](auto& l) { l.reserve(l.size() + dodane[i++]); });
    }
    for (auto& w : Wstawienia) {
        Umiesc(w.Obiekty, w);
        DoWspolrzednychSwiata(w.Obiekty, &w.Ocs); // an INSERT in a mirrored or tilted system
        Dolacz(Obiekty.Punkty, w.Obiekty.Punkty);
        Dolacz(Obiekty.Linie, w.Obiekty.Linie);
        Dolacz(Obiekty.Polilinie, w.Obiekty.Polilinie);
        Dolacz(Obiekty.LWPolilinie, w.Obiekty.LWPolilinie);
        Dolacz(Obiekty.Odnosniki, w.Obiekty.Odnosniki);
        Dolacz(Obiekty.Wypelnienia, w.Obiekty.Wypelnienia);
        Dolacz(Obiekty.MLinie, w.Obiekty.MLinie);
        Dolacz(Obiekty.Splajny, w.Obiekty.Splajny);
        Dolacz(Obiekty.Luki, w.Obiekty.Luki);
        Dolacz(Obiekty.Okregi, w.Obiekty.Okregi);
        Dolacz(Obiekty.Elipsy, w.Obiekty.Elipsy);
        Dolacz(Obiekty.Teksty, w.Obiekty.Teksty);
        Dolacz(Obiekty.MTeksty, w.Obiekty.MTeksty);
        Dolacz(Obiekty.Kreskowania, w.Obiekty.Kreskowania);
    }
    Wstawienia.clear();
    Wstawienia.shrink_to_fit();
    for (auto& d : Wymiary) {
        // A dimension block is already in drawing coordinates.
        for (auto& o : d.Obiekty.Polilinie) {
            o.Flagi = 0;
        }
        for (auto& o : d.Obiekty.LWPolilinie) {
            o.Flagi = 0;
        }
        for (auto& o : d.Obiekty.Wypelnienia) {
            o.Flagi = 0;
        }
        Dolacz(Obiekty.Punkty, d.Obiekty.Punkty);
        Dolacz(Obiekty.Linie, d.Obiekty.Linie);
        Dolacz(Obiekty.Polilinie, d.Obiekty.Polilinie);
        Dolacz(Obiekty.LWPolilinie, d.Obiekty.LWPolilinie);
        Dolacz(Obiekty.Wypelnienia, d.Obiekty.Wypelnienia);
        Dolacz(Obiekty.Teksty, d.Obiekty.Teksty);
        Dolacz(Obiekty.MTeksty, d.Obiekty.MTeksty);
        Dolacz(Obiekty.Kreskowania, d.Obiekty.Kreskowania);
    }
    Wymiary.clear();
    Wymiary.shrink_to_fit();
}

namespace {

struct Zasieg {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;

    void Dodaj(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return;
        }
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void Dodaj(const DPunkt& p) { Dodaj(p.X, p.Y); }
    void Dodaj(const DPunkt& s, double rx, double ry)
    {
        Dodaj(s.X - rx, s.Y - ry);
        Dodaj(s.X + rx, s.Y + ry);
    }
    bool Pusty() const { return minX > maxX; }
};

bool Poprawny(double v)
{
    return std::isfinite(v) && std::fabs(v) < 1e19;
}

} // namespace

void DTempDxf::UstalZasieg()
{
    if (ZasiegZNaglowka && Poprawny(ExtMin.X) && Poprawny(ExtMin.Y) && Poprawny(ExtMax.X) && Poprawny(ExtMax.Y) &&
        ExtMin.X <= ExtMax.X && ExtMin.Y <= ExtMax.Y) {
        return;
    }
    ZasiegZNaglowka = false;
    Zasieg z;
    const DEntities& e = Obiekty;
    for (const auto& o : e.Punkty) {
        z.Dodaj(o.Punkt);
    }
    for (const auto& o : e.Linie) {
        z.Dodaj(o.Poczatek);
        z.Dodaj(o.Koniec);
    }
    for (const auto& o : e.Proste) {
        z.Dodaj(o.Punkt);
    }
    for (const auto& o : e.Polproste) {
        z.Dodaj(o.Punkt);
    }
    auto wierzcholki = [&](const auto& lista) {
        for (const auto& o : lista) {
            for (const auto& p : o.Wierzcholki) {
                z.Dodaj(p);
            }
        }
    };
    wierzcholki(e.Polilinie);
    wierzcholki(e.LWPolilinie);
    wierzcholki(e.Odnosniki);
    wierzcholki(e.Wypelnienia);
    wierzcholki(e.MLinie);
    for (const auto& o : e.Splajny) {
        for (const auto& p : o.PunktyDopasowania) {
            z.Dodaj(p);
        }
        for (const auto& p : o.PunktyKontrolne) {
            z.Dodaj(p);
        }
    }
    for (const auto& o : e.Luki) {
        z.Dodaj(o.Srodek, std::fabs(o.Promien), std::fabs(o.Promien));
    }
    for (const auto& o : e.Okregi) {
        z.Dodaj(o.Srodek, std::fabs(o.Promien), std::fabs(o.Promien));
    }
    for (const auto& o : e.Elipsy) {
        const double a = std::hypot(o.OsGlowna.X, o.OsGlowna.Y);
        z.Dodaj(o.Srodek, a, a);
    }
    for (const auto& o : e.Teksty) {
        z.Dodaj(o.Punkt);
    }
    for (const auto& o : e.MTeksty) {
        z.Dodaj(o.Punkt);
    }
    if (z.Pusty()) {
        ExtMin = DPunkt{};
        ExtMax = DPunkt{};
        return;
    }
    ExtMin = DPunkt{z.minX, z.minY, 0};
    ExtMax = DPunkt{z.maxX, z.maxY, 0};
}
