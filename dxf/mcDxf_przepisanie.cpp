// mcDxf_przepisanie.cpp: the transfer of the converted DXF elements into the drawing's element list (moved to the
// DXF minimum, pens clamped, dash patterns scaled to the pen width, ellipses resampled, texts with their boxes) and
// the whole map import chain.
#include "dxf/mcDxf.h"

#include "platform/numbers.h"

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

using platform::rnd;

namespace {

// Entries other than exactly 1 are scaled to the pen width; nothing ends below 1.
void SkalujWzor(MalyWektor<float>& wzor, double skala, uint8_t grubosc)
{
    for (float& e : wzor) {
        if (e != 1.0f) {
            e = static_cast<float>(rnd(e * skala / grubosc));
        }
        if (e < 1.0f) {
            e = 1.0f;
        }
    }
}

void RegulaPiora(GElement& e, GElement& s)
{
    e.GruboscPiora = s.GruboscPiora == 0 ? 1 : (s.GruboscPiora > 10 ? 10 : s.GruboscPiora);
    e.KolorPiora = s.KolorPiora;
    e.StylPiora = s.StylPiora;
    if (e.StylPiora != 0) {
        e.WzorLinii = std::move(s.WzorLinii);
        e.WzorTypuLinii = std::move(s.WzorTypuLinii);
        e.SkalaWzoru = s.SkalaWzoru == 0.0 ? 1.0 : s.SkalaWzoru;
        e.SkalaTypuLinii = s.SkalaTypuLinii == 0.0 ? 1.0 : s.SkalaTypuLinii;
        SkalujWzor(e.WzorLinii, e.SkalaWzoru, e.GruboscPiora);
        SkalujWzor(e.WzorTypuLinii, e.SkalaTypuLinii, e.GruboscPiora);
    }
}

// The box of a text: the unrotated box, or the upright box of a text running upwards from its turned point 1.
void RamkaTekstu(GElement& e)
{
    if (e.OrientacjaTekstu == 0) {
        UstalRamkeTekstu(e);
        return;
    }
    if (e.Punkty.empty()) {
        return;
    }
    if (e.Punkty.size() < 4) {
        e.Punkty.resize(4, e.Punkty[0]);
    }
    std::vector<DPunktXY>& p = e.Punkty;
    const double h = e.WysokoscZaokraglona;
    const double w =
        SzerokoscTekstu(e.Tekst, e.NazwaCzcionki, e.WysokoscZaokraglona, e.OrientacjaTekstu, e.WagaCzcionki, e.Kursywa);
    const double a = e.OrientacjaTekstu / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (size_t i = 1; i < 4; ++i) {
        const double dx = p[i].X - p[0].X;
        const double dy = p[i].Y - p[0].Y;
        p[i] = DPunkt{p[0].X + dx * c - dy * s, p[0].Y + dx * s + dy * c, 0.0};
    }
    p[0] = DPunkt{p[1].X + h, p[1].Y, 0.0};
    p[2] = DPunkt{p[1].X, p[0].Y + w, 0.0};
    p[3] = DPunkt{p[0].X, p[2].Y, 0.0};
}

uint16_t Slowo(double v)
{
    const int32_t r = rnd(v);
    return static_cast<uint16_t>(r < 0 ? 0 : (r > 65535 ? 65535 : r));
}

// While it lives, MiernikTekstu answers a long text measured before from its memory: the widths of one import. A
// short text costs less to measure again than to keep (a dense map holds hundreds of thousands of labels).
class ZmierzoneTeksty {
  public:
    ZmierzoneTeksty() : wlasciwy(MiernikTekstu)
    {
        if (!wlasciwy) {
            return; // no measurer: SzerokoscTekstu says so
        }
        MiernikTekstu = [this](const std::string& tekst, const std::string& czcionka, int32_t wysokosc,
                               int32_t orientacja, bool pogrubiona, bool kursywa) {
            if (tekst.size() < DlugiTekst) {
                return wlasciwy(tekst, czcionka, wysokosc, orientacja, pogrubiona, kursywa);
            }
            const Klucz k{tekst, czcionka, wysokosc, orientacja, pogrubiona, kursywa};
            const auto z = szerokosci.find(k);
            if (z != szerokosci.end()) {
                return z->second;
            }
            const int32_t w = wlasciwy(tekst, czcionka, wysokosc, orientacja, pogrubiona, kursywa);
            szerokosci.emplace(k, w);
            return w;
        };
    }
    ~ZmierzoneTeksty()
    {
        if (wlasciwy) {
            MiernikTekstu = std::move(wlasciwy);
        }
    }
    ZmierzoneTeksty(const ZmierzoneTeksty&) = delete;
    ZmierzoneTeksty& operator=(const ZmierzoneTeksty&) = delete;

  private:
    static constexpr size_t DlugiTekst = 256;
    using Klucz = std::tuple<std::string, std::string, int32_t, int32_t, bool, bool>;
    struct Skrot {
        size_t operator()(const Klucz& k) const
        {
            size_t h = std::hash<std::string>()(std::get<0>(k));
            h = h * 31 + std::hash<std::string>()(std::get<1>(k));
            h = h * 31 + static_cast<size_t>(static_cast<uint32_t>(std::get<2>(k)));
            h = h * 31 + static_cast<size_t>(static_cast<uint32_t>(std::get<3>(k)));
            return h * 4 + (std::get<4>(k) ? 2u : 0u) + (std::get<5>(k) ? 1u : 0u);
        }
    };
    TMiernikTekstu wlasciwy;
    std::unordered_map<Klucz, int32_t, Skrot> szerokosci;
};

} // namespace

void GGrafika::PrzepiszDXF()
{
    const DPunkt minimum = DaneDxf ? DaneDxf->ExtMin : DPunkt{};
    // Every staging element becomes its map element in place: no second element is made, so the two lists never
    // take memory together, and the elements are independent, so the big part of a map goes in parallel.
    const auto przepisz = [&minimum](GElement& s) {
        GElement nowy;
        GElement* e = &nowy;
        e->Rodzaj = s.Rodzaj;
        e->Promienie = DPunkt{std::abs(s.Promienie.X), std::abs(s.Promienie.Y), 0.0};
        e->Obrot = s.Obrot;
        // The staging element is not used afterwards: its point storage is taken over and moved in place.
        e->Punkty = std::move(s.Punkty);
        double sx = 0.0;
        double sy = 0.0;
        for (DPunktXY& p : e->Punkty) {
            p = DPunkt{p.X - minimum.X, p.Y - minimum.Y, 0.0};
            sx += p.X;
            sy += p.Y;
        }
        if (!e->Punkty.empty()) {
            const double n = static_cast<double>(e->Punkty.size());
            e->Srodek = DPunkt{sx / n, sy / n, 0.0};
        }
        switch (e->Rodzaj) {
        case rgLinia:
        case rgLamana:
        case rgLuk:
            RegulaPiora(*e, s);
            e->StylPedzla = 1;
            break;
        case rgProstokat:
        case rgElipsa:
        case rgWielokat:
            RegulaPiora(*e, s);
            e->KolorWypelnienia = s.KolorWypelnienia;
            e->StylPedzla = s.StylPedzla;
            e->SkalaKreskowania = 100;
            if (e->Rodzaj == rgElipsa && !e->Punkty.empty()) {
                OdbudujElipse(*e);
            }
            break;
        case rgTekst:
            e->KolorPiora = s.KolorPiora;
            e->StylPedzla = 1;
            e->KatTekstu = s.KatTekstu;
            e->OrientacjaTekstu = s.OrientacjaTekstu;
            e->WysokoscTekstu = WspolczynnikSkali * s.WysokoscTekstu;
            e->WysokoscZaokraglona = Slowo(e->WysokoscTekstu);
            e->SzerokoscZnaku = Slowo(s.SzerokoscZnaku * WspolczynnikSkali);
            e->WagaCzcionki = 200;
            e->Podkreslenie = s.Podkreslenie;
            e->Przekreslenie = s.Przekreslenie;
            e->Kursywa = s.Kursywa;
            e->ZestawZnakow = 0;
            e->TrybTekstu = 1;
            e->NazwaCzcionki = "Arial Narrow";
            e->Tekst = std::move(s.Tekst);
            RamkaTekstu(*e);
            break;
        default:
            break;
        }
        UstalProstokatElementu(*e);
        s = std::move(nowy);
    };
    // Texts are measured with the fonts, on this thread.
    PoCzesciach(ElementyWczytane.size(), [&](size_t od, size_t doElementu) {
        for (size_t i = od; i < doElementu; ++i) {
            if (ElementyWczytane[i]->Rodzaj != rgTekst) {
                przepisz(*ElementyWczytane[i]);
            }
        }
    });
    {
        // The copies of a block repeat its texts: each text is measured once.
        ZmierzoneTeksty zmierzone;
        for (const std::unique_ptr<GElement>& s : ElementyWczytane) {
            if (s->Rodzaj == rgTekst) {
                przepisz(*s);
            }
        }
    }
    Elementy = std::move(ElementyWczytane);
    DaneDxf.reset();
    ElementyWczytane.clear();
    UstalMinMax();
}

bool MaElementyDoRysowania(const GGrafika& Grafika)
{
    for (const auto& e : Grafika.Elementy) {
        if (!e->Punkty.empty()) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<GGrafika> CzytajMapeDXF(const std::string& NazwaPliku, const KomunikatDxf& Komunikat,
                                        WynikImportuDXF* Wynik)
{
    auto wektor = std::make_unique<GGrafika>();
    wektor->Inicjuj();
    // The file is read once for its line types and its entities.
    std::string dane;
    if (WczytajPlikDxf(NazwaPliku, dane)) {
        CzytajTypyLiniiZDanych(dane);
        wektor->CzytajDXFZDanych(std::move(dane), Komunikat);
    } else {
        CzytajTypyLinii(NazwaPliku, Komunikat);
        wektor->CzytajDXF(NazwaPliku, Komunikat);
    }
    if (Wynik != nullptr) {
        Wynik->PominietoWstawienia = wektor->DaneDxf && wektor->DaneDxf->PominietoWstawienia;
        Wynik->PominietoGranice = wektor->DaneDxf && wektor->DaneDxf->PominietoGranice;
        Wynik->PominietoLinie = wektor->DaneDxf && wektor->DaneDxf->PominietoLinie;
        Wynik->Niekompletny = wektor->DaneDxf && wektor->DaneDxf->Niekompletny;
    }
    wektor->OdpiszOdDXF();
    // The transfer ends by finding the extents.
    wektor->PrzepiszDXF();
    if (!MaElementyDoRysowania(*wektor)) {
        // Nothing to draw: zero extents, never the start values of the search.
        wektor->Minimum = DPunkt{};
        wektor->Maksimum = DPunkt{};
        wektor->Srodek = DPunkt{};
        wektor->Szerokosc = 0;
        wektor->Wysokosc = 0;
        return wektor;
    }
    // The lower-left corner goes to the origin whatever its sign: a part below zero would lie outside the scroll
    // range.
    const double dx = wektor->Minimum.X;
    const double dy = wektor->Minimum.Y;
    if (dx != 0.0 || dy != 0.0) {
        wektor->Obetnij(dx, dy);
        wektor->UstalMinMax();
    }
    PoCzesciach(wektor->Elementy.size(), [&](size_t od, size_t doElementu) {
        for (size_t i = od; i < doElementu; ++i) {
            UstalSrodek(*wektor->Elementy[i]);
        }
    });
    return wektor;
}
