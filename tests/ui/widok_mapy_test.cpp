// widok_mapy_test.cpp: the full redraw of an imported DXF site map (tests/tools/dxf_mapa_syntetyczna.py, 1 MB on a
// 2 km sheet, as dense as the 100 MB benchmark map) against reference pictures of the plain painters: fitted to the
// window, at 100 % and at 800 %, after a scroll, and with an element under the cursor.
#include "common/picture_check.h"
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "dxf/mcDxf.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/textwidth.h"
#include "ui/wsObrot.h"
#include "ui/wsWidok.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sched.h>

namespace {

// A fixture map read as the import reads it, with the texts measured.
std::unique_ptr<GGrafika> MapaZPliku(const char* plik)
{
    MiernikTekstu = platform::textWidthUtf8;
    std::unique_ptr<GGrafika> g = CzytajMapeDXF(plik);
    MiernikTekstu = nullptr;
    return g;
}

class WidokMapy : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Mapa = MapaZPliku(KWT_FIXTURES "/ui/mapa_osiedla.dxf").release(); }
    static void TearDownTestSuite()
    {
        delete Mapa;
        Mapa = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(Mapa, nullptr);
        ASSERT_GT(Mapa->Elementy.size(), 3000u);
        UstawDomyslne(5);
        InicjujObiekty(5);
        UtworzGrafiki(5);
        ZerujGrafiki(5);
        RamkaWidoczna = 0;
        PodkladMapy->Wektor.reset(Mapa);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Pokaz = 1;
        UtworzBuforWidoku(800, 600);
        UstalZasieg();
    }

    void TearDown() override
    {
        // The map is shared by the cases: hand it back before the objects go.
        Mapa = PodkladMapy->Wektor.release();
        for (const auto& el : Mapa->Elementy) {
            el->Stan = 0;
        }
    }

    // "Dopasuj do okna": the zoom from the extent, the map horizontally centred, its bottom on the panel's bottom.
    static void Dopasuj()
    {
        const double kx = static_cast<double>(SzerokoscPanelu) / ZasiegOknaX;
        const double ky = static_cast<double>(WysokoscPanelu) / ZasiegOknaY;
        WspPowiekszenia = kx <= ky ? kx : ky;
        PrzesuniecieX = platform::rnd(SzerokoscPanelu * WspolczynnikSkali * 0.5) -
                        platform::rnd(ZasiegOknaX * WspolczynnikSkali * WspPowiekszenia * 0.5);
        PrzesuniecieY = 0;
    }

    // A zoom with the middle of the map in the middle of the window.
    static void NaSrodku(double powiekszenie)
    {
        WspPowiekszenia = powiekszenie;
        PrzesuniecieX = SzerokoscOkna / 2 - platform::rnd(powiekszenie * ZasiegX / 2.0);
        PrzesuniecieY = WysokoscOkna / 2 - platform::rnd(powiekszenie * ZasiegY / 2.0);
    }

    static int Narysowane()
    {
        int n = 0;
        for (const auto& el : PodkladMapy->Wektor->Elementy) {
            n += el->Narysowany;
        }
        return n;
    }

    // The full colours of the map's pens and brushes, of the highlight and of the move cross.
    static std::vector<QRgb> PelneKolory()
    {
        const auto rgb = [](uint32_t k) { return qRgb(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF); };
        std::vector<QRgb> kolory{rgb(0), rgb(255), rgb(0x808080), rgb(0xA4A0A0), rgb(0xC0DCC0)};
        for (const auto& el : PodkladMapy->Wektor->Elementy) {
            for (const uint32_t k :
                 {static_cast<uint32_t>(el->KolorPiora), static_cast<uint32_t>(el->KolorWypelnienia)}) {
                if (std::find(kolory.begin(), kolory.end(), rgb(k)) == kolory.end()) {
                    kolory.push_back(rgb(k));
                }
            }
        }
        return kolory;
    }

    void Porownaj(const char* nazwa)
    {
        NarysujMapeBitmapa();
        // Anti-aliased edges may differ by a few levels between machines, and polylines lose vertices closer than
        // half a pixel to the last one kept.
        PictureCheck check(KWT_FIXTURES "/ui/pictures", KWT_TEST_OUT);
        check.tolerance(8).edges(PelneKolory());
        EXPECT_TRUE(check.compare(ObrazPanelu().copy(), nazwa)) << check.report();
    }

    static GGrafika* Mapa;
};

GGrafika* WidokMapy::Mapa = nullptr;

TEST_F(WidokMapy, FittedToTheWindow)
{
    Dopasuj();
    Porownaj("mapa_dopasowana");
    EXPECT_GT(Narysowane(), 1000) << Narysowane();
}

TEST_F(WidokMapy, AtNaturalSizeWithTexts)
{
    NaSrodku(1.0);
    Porownaj("mapa_100");
    EXPECT_GT(Narysowane(), 20);
}

TEST_F(WidokMapy, AtEightTimes)
{
    // Centred on the elevation text nearest the middle of the map, so that the window is not empty.
    const GElement* tekst = nullptr;
    double najblizej = 1e300;
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        if (el->Rodzaj != rgTekst) {
            continue;
        }
        const double dx = 0.5 * (el->Ramka.Left + el->Ramka.Right) - ZasiegX / 2.0;
        const double dy = 0.5 * (el->Ramka.Top + el->Ramka.Bottom) - ZasiegY / 2.0;
        if (dx * dx + dy * dy < najblizej) {
            najblizej = dx * dx + dy * dy;
            tekst = el.get();
        }
    }
    ASSERT_NE(tekst, nullptr);
    WspPowiekszenia = 8.0;
    PrzesuniecieX = SzerokoscOkna / 2 - platform::rnd(4.0 * (tekst->Ramka.Left + tekst->Ramka.Right));
    PrzesuniecieY = WysokoscOkna / 2 - platform::rnd(4.0 * (tekst->Ramka.Top + tekst->Ramka.Bottom));
    Porownaj("mapa_800");
    EXPECT_GT(Narysowane(), 3);
}

TEST_F(WidokMapy, ScrolledByATenthOfTheWindow)
{
    Dopasuj();
    const double dopasowanie = WspPowiekszenia;
    NaSrodku(4.0 * dopasowanie);
    PrzesuniecieX -= SzerokoscOkna / 10;
    Porownaj("mapa_przewinieta");
}

// A dense district map from the same generator (0.3 MB on a 250 m sheet): fitted to the window its parcels are
// outlines over a hundred rows tall. The redraw still shares the rows out among bands (taller ones), and its
// picture is the one painted in order on a single processor.
TEST_F(WidokMapy, DenseMapWithTallOutlinesIsPaintedByBandsAsInOrder)
{
    std::unique_ptr<GGrafika> gesta = MapaZPliku(KWT_FIXTURES "/ui/mapa_gesta.dxf");
    ASSERT_NE(gesta, nullptr);
    std::swap(PodkladMapy->Wektor, gesta);
    UstalZasieg();
    Dopasuj();
    int najwyzszy = 0;
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        if (el->Rodzaj == rgWielokat || el->Rodzaj == rgLamana) {
            najwyzszy = std::max(najwyzszy, platform::rnd(WspPowiekszenia * (el->Ramka.Bottom - el->Ramka.Top)));
        }
    }
    EXPECT_GT(najwyzszy, 120) << "no outline taller than the rows a band used to spare";

    // Painted on the processors given, the bands of the map's batch.
    const auto rysuj = [](bool jeden, unsigned& pasy) {
        cpu_set_t wszystkie;
        sched_getaffinity(0, sizeof wszystkie, &wszystkie);
        if (jeden) {
            cpu_set_t pierwszy;
            CPU_ZERO(&pierwszy);
            for (int i = 0; i < CPU_SETSIZE; ++i) {
                if (CPU_ISSET(i, &wszystkie)) {
                    CPU_SET(i, &pierwszy);
                    break;
                }
            }
            sched_setaffinity(0, sizeof pierwszy, &pierwszy);
        }
        UniewaznijWarstweMapy();
        NarysujMapeBitmapa();
        pasy = platform::PainterCanvas::lastBatchBands();
        sched_setaffinity(0, sizeof wszystkie, &wszystkie);
        return ObrazPanelu().copy();
    };
    unsigned pasyPoKolei = 0;
    unsigned pasy = 0;
    const QImage poKolei = rysuj(true, pasyPoKolei);
    const QImage pasami = rysuj(false, pasy);
    EXPECT_EQ(pasyPoKolei, 1u);
    if (platform::usableProcessors() >= 2) {
        EXPECT_GT(pasy, 1u);
    }
    int rozne = 0;
    for (int y = 0; y < poKolei.height(); ++y) {
        for (int x = 0; x < poKolei.width(); ++x) {
            rozne += poKolei.pixel(x, y) != pasami.pixel(x, y);
        }
    }
    EXPECT_EQ(rozne, 0);
    EXPECT_GT(Narysowane(), 500) << Narysowane();
    std::swap(PodkladMapy->Wektor, gesta);
    UstalZasieg();
}

// The highlight of recognition paints one element over the others in its own state.
TEST_F(WidokMapy, ElementUnderTheCursor)
{
    NaSrodku(0.5);
    int wskazany = -1;
    for (size_t i = 0; i < PodkladMapy->Wektor->Elementy.size(); ++i) {
        GElement& el = *PodkladMapy->Wektor->Elementy[i];
        if (el.Rodzaj == rgLamana && el.Punkty.size() > 10) {
            const TRect& r = el.Ramka;
            const double x = 0.5 * (r.Left + r.Right) * WspPowiekszenia + PrzesuniecieX;
            const double y = 0.5 * (r.Top + r.Bottom) * WspPowiekszenia + PrzesuniecieY;
            if (x > 0 && x < SzerokoscOkna && y > 0 && y < WysokoscOkna) {
                el.Stan = 5;
                TrafionyPunkt1 = el.Punkty[2];
                TrafionyPunkt2 = el.Punkty[3];
                wskazany = static_cast<int>(i);
                break;
            }
        }
    }
    ASSERT_GE(wskazany, 0);
    Porownaj("mapa_wskazana");
}

// Pixels in which two pictures differ.
int Rozne(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return n;
}

// Pixels in which the map the kept layer gives differs from the map painted afresh.
int RozneOdPelnego()
{
    NarysujMapeBitmapa();
    const QImage zachowana = ObrazPanelu().copy();
    UniewaznijWarstweMapy();
    NarysujMapeBitmapa();
    return Rozne(zachowana, ObrazPanelu());
}

// The redraws that keep the painted map layer give, after every step of a session (hovers over circles and
// polylines, the hit side moving along a polyline, zooms, scrolls, a turn, a selection of many elements, Esc, a
// manhole), the picture of a redraw that paints everything anew; a hover does not paint the whole map again.
TEST_F(WidokMapy, KeptLayerGivesTheFullRedrawsPictureAfterEveryStep)
{
    // A map of its own: the turn changes it.
    std::unique_ptr<GGrafika> mapa = MapaZPliku(KWT_FIXTURES "/ui/mapa_osiedla.dxf");
    ASSERT_NE(mapa, nullptr);
    std::swap(PodkladMapy->Wektor, mapa);
    UniewaznijWarstweMapy();
    UstalZasieg();
    Dopasuj();
    NarysujMapeBitmapa();
    auto& el = PodkladMapy->Wektor->Elementy;
    // Painted circles or polygons and polylines, spread over the list.
    std::vector<GElement*> okregi;
    std::vector<GElement*> lamane;
    for (const auto& e : el) {
        if (e->Narysowany == 1 && (e->Rodzaj == rgElipsa || e->Rodzaj == rgWielokat) && okregi.size() < 6) {
            okregi.push_back(e.get());
        }
        if (e->Narysowany == 1 && e->Rodzaj == rgLamana && e->Punkty.size() > 4 && lamane.size() < 3) {
            lamane.push_back(e.get());
        }
    }
    ASSERT_EQ(okregi.size(), 6u);
    ASSERT_EQ(lamane.size(), 3u);

    int krok = 0;
    const auto sprawdz = [&](const char* co) {
        ++krok;
        EXPECT_EQ(RozneOdPelnego(), 0) << "step " << krok << ": " << co;
    };
    const auto wskaz = [](GElement* poprzedni, GElement* nowy) {
        if (poprzedni && poprzedni->Stan == 5) {
            poprzedni->Stan = 0;
        }
        nowy->Stan = 5;
    };

    const uint64_t przed = MalowaniaWarstwy();
    wskaz(nullptr, okregi[0]);
    NarysujMapeBitmapa();
    wskaz(okregi[0], okregi[1]);
    NarysujMapeBitmapa();
    EXPECT_EQ(MalowaniaWarstwy(), przed) << "a hover painted the whole map again";
    sprawdz("hover from one circle to another");
    wskaz(okregi[1], lamane[0]);
    TrafionyPunkt1 = lamane[0]->Punkty[1];
    TrafionyPunkt2 = lamane[0]->Punkty[2];
    sprawdz("hover onto a polyline");
    TrafionyPunkt1 = lamane[0]->Punkty[3];
    TrafionyPunkt2 = lamane[0]->Punkty[4];
    sprawdz("the hit side moves along the polyline");
    wskaz(lamane[0], okregi[2]);
    WspPowiekszenia *= 1.5;
    sprawdz("zoom in with a hover");
    wskaz(okregi[2], okregi[3]);
    sprawdz("hover after the zoom");
    PrzesuniecieX -= SzerokoscOkna / 10;
    sprawdz("scroll");
    wskaz(okregi[3], okregi[4]);
    sprawdz("hover after the scroll");
    ZerujPodswietlenieMapy();
    ObrocMapeOStopien(1);
    sprawdz("a degree's turn");
    wskaz(nullptr, okregi[5]);
    sprawdz("hover after the turn");
    // More elements selected at once than are painted again one by one.
    for (size_t i = 0; i < el.size(); i += 7) {
        el[i]->Stan = 1;
    }
    sprawdz("many elements selected");
    ZerujPodswietlenieMapy();
    sprawdz("every highlight ended");
    auto studnia = std::make_unique<TWezel>();
    studnia->Punkt = okregi[0]->Srodek;
    studnia->X = platform::rnd(studnia->Punkt.X);
    studnia->Y = platform::rnd(studnia->Punkt.Y);
    TablicaStudni.push_back(std::move(studnia));
    wskaz(nullptr, okregi[1]);
    sprawdz("a manhole over the map, hover");
    PodkladMapy->Pokaz = 0;
    sprawdz("map hidden");
    PodkladMapy->Pokaz = 1;
    sprawdz("map shown again");

    TablicaStudni.clear();
    for (const auto& e : el) {
        e->Stan = 0;
    }
    std::swap(PodkladMapy->Wektor, mapa);
    UniewaznijWarstweMapy();
    UstalZasieg();
}

// An element of a kind through the given world points.
std::unique_ptr<GElement> Element(uint8_t rodzaj, std::vector<DPunkt> punkty, uint8_t pioro)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rodzaj;
    el->Punkty.assign(punkty.begin(), punkty.end());
    el->GruboscPiora = pioro;
    el->StylPedzla = 1;
    UstalProstokatElementu(*el);
    return el;
}

// Columns of the panel with a pixel other than white.
std::pair<int, int> Kolumny(const QImage& obraz)
{
    int od = obraz.width();
    int doo = -1;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            if (obraz.pixel(x, y) != qRgb(255, 255, 255)) {
                od = std::min(od, x);
                doo = std::max(doo, x);
            }
        }
    }
    return {od, doo};
}

// Thick outlines with sharp corners, whose miters reach far past their points, and thick lines: the highlight put
// on and taken off each of them, and moved between them, leaves the picture of a full redraw, with the elements
// around painted again in their order.
TEST_F(WidokMapy, KeptLayerRepaintsAllAThickOutlinesCornersReach)
{
    // A spike to the right: its tip turns by under five degrees.
    const auto kolec = [] { return Element(rgWielokat, {{200, 500, 0}, {1400, 540, 0}, {200, 580, 0}}, 4); };
    WspPowiekszenia = 1.0;
    PrzesuniecieX = 0;
    PrzesuniecieY = 0;
    auto mapa = std::make_unique<GGrafika>();
    mapa->Elementy.push_back(kolec());
    std::swap(PodkladMapy->Wektor, mapa);

    // The spike's thick outline reaches far past what a thin one covers (more than five pens): the miter is
    // cut at ten.
    PodkladMapy->Wektor->Elementy[0]->GruboscPiora = 0;
    UniewaznijWarstweMapy();
    NarysujMapeBitmapa();
    const int cienki = Kolumny(ObrazPanelu()).second;
    PodkladMapy->Wektor->Elementy[0]->GruboscPiora = 4;
    UniewaznijWarstweMapy();
    NarysujMapeBitmapa();
    const int gruby = Kolumny(ObrazPanelu()).second;
    EXPECT_GT(gruby - cienki, 30) << "thin to " << cienki << ", thick to " << gruby;

    auto& el = PodkladMapy->Wektor->Elementy;
    // Elements over the tip's miter, before and after the spike in the list.
    el.insert(el.begin(), Element(rgLinia, {{1420, 400, 0}, {1420, 700, 0}}, 1));
    el.push_back(Element(rgWielokat, {{1430, 520, 0}, {1480, 520, 0}, {1480, 560, 0}, {1430, 560, 0}}, 0));
    el.back()->StylPedzla = 0;
    el.back()->KolorWypelnienia = 0x00C000;
    // A thick square, a thick polyline and a thick line close by.
    el.push_back(Element(rgWielokat, {{600, 700, 0}, {800, 700, 0}, {800, 900, 0}, {600, 900, 0}}, 6));
    el.push_back(Element(rgLamana, {{900, 700, 0}, {1000, 800, 0}, {1100, 700, 0}, {1200, 800, 0}}, 5));
    el.push_back(Element(rgLinia, {{300, 300, 0}, {1300, 320, 0}}, 7));
    UniewaznijWarstweMapy();
    NarysujMapeBitmapa();
    GElement* ostrze = el[1].get();

    int krok = 0;
    const auto sprawdz = [&](const char* co) {
        ++krok;
        EXPECT_EQ(RozneOdPelnego(), 0) << "step " << krok << ": " << co;
    };
    const uint64_t przed = MalowaniaWarstwy();
    ostrze->Stan = 5;
    sprawdz("the spike highlighted");
    ostrze->Stan = 0;
    sprawdz("the spike's highlight ended");
    ostrze->Stan = 5;
    NarysujMapeBitmapa();
    ostrze->Stan = 0;
    el[3]->Stan = 5;
    sprawdz("from the spike to the thick square");
    el[3]->Stan = 0;
    el[4]->Stan = 5;
    TrafionyPunkt1 = el[4]->Punkty[1];
    TrafionyPunkt2 = el[4]->Punkty[2];
    sprawdz("from the square to the thick polyline");
    el[4]->Stan = 0;
    el[5]->Stan = 5;
    sprawdz("from the polyline to the thick line");
    el[5]->Stan = 0;
    el[0]->Stan = 5;
    sprawdz("onto the thin line over the spike's tip");
    el[0]->Stan = 0;
    for (GElement* e : {ostrze, el[3].get()}) {
        e->Stan = 1;
        sprawdz("selected");
        e->Stan = 0;
        sprawdz("selection ended");
    }
    EXPECT_EQ(MalowaniaWarstwy(), przed + static_cast<uint64_t>(krok)) << "a change painted the whole map again";

    std::swap(PodkladMapy->Wektor, mapa);
    UniewaznijWarstweMapy();
}

// Hovers over many circles, polygons, lines and polylines of the fixture map, spread over its list, at fit and
// zoomed in, each moved from the one before: every picture of the kept layer is the full redraw's.
TEST_F(WidokMapy, KeptLayerGivesTheFullRedrawsPictureForHoversAllOverTheMap)
{
    auto& el = PodkladMapy->Wektor->Elementy;
    for (const double powiekszenie : {1.0, 4.0}) {
        Dopasuj();
        WspPowiekszenia *= powiekszenie;
        UniewaznijWarstweMapy();
        NarysujMapeBitmapa();
        std::vector<GElement*> wskazane;
        for (size_t i = 0; i < el.size() && wskazane.size() < 48; i += 5) {
            GElement* e = el[i].get();
            if (e->Narysowany == 1 && e->Rodzaj != rgTekst && e->Punkty.size() >= 2) {
                wskazane.push_back(e);
            }
        }
        ASSERT_GE(wskazane.size(), 24u);
        GElement* poprzedni = nullptr;
        for (GElement* e : wskazane) {
            if (poprzedni) {
                poprzedni->Stan = 0;
            }
            e->Stan = 5;
            TrafionyPunkt1 = e->Punkty[0];
            TrafionyPunkt2 = e->Punkty[1];
            EXPECT_EQ(RozneOdPelnego(), 0)
                << "zoom " << powiekszenie << ", kind " << int{e->Rodzaj} << ", pen " << int{e->GruboscPiora};
            poprzedni = e;
        }
        poprzedni->Stan = 0;
    }
}

} // namespace
