// zapis_test.cpp: the drawing written as DXF entities and as PDF content, read back by programs nobody here wrote
// (ezdxf, qpdf, pdftoppm) and by the program's own DXF reader.
#include "common/pliki.h"
#include "dxf/mcDxf.h"
#include "platform/textfile.h"
#include "pomoc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

using testdxf::Sciezka;

namespace {

// Swaps the outer bytes and keeps the middle one: 0xFF0000 becomes 0x0000FF and 0x800000 becomes
// 0x000080, so red ends up in the low byte of the TColor.
TColor Rgb(uint32_t rgb)
{
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// Makes the parent folders first, so a fresh output tree works. A failed open ends only this
// function and marks the test failed, leaving nothing written.
void Zapisz(const QString& sciezka, const QByteArray& dane)
{
    QDir().mkpath(QFileInfo(sciezka).path());
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dane);
}

// Runs a program; its standard output, or a failed assertion with its error output.
QByteArray Uruchom(const QString& program, const QStringList& argumenty, int* kod = nullptr)
{
    QProcess p;
    p.start(program, argumenty);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (kod) {
        *kod = p.exitCode();
    } else {
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    }
    return p.readAllStandardOutput();
}

// The template made by ezdxf with the drawing's entities in its ENTITIES section and the handle seed past them.
QByteArray WDxfSzablonu(GGrafika& g, double ox, double oy)
{
    // The template's lines end in CRLF, so both markers are searched with "\r\n". The counter is
    // set to 0x1000 before writing, so the entities take handles from there on. The seed becomes
    // the counter plus one in upper-case hex: a counter left at 0x1007 writes "1008". This keeps
    // later handles from ezdxf clear of the ones written here.
    QByteArray szablon = WczytajPlik(QString::fromStdString(Sciezka("szablon_r2007.dxf")));
    LicznikUchwytowDXF = 0x1000;
    platform::LineWriter encje;
    g.DopiszDoDXF(encje, ox, oy);
    const QByteArray znacznik = "ENTITIES\r\n";
    const qsizetype poz = szablon.indexOf(znacznik);
    EXPECT_GE(poz, 0);
    // The entities go straight after the marker line, ahead of anything the template already holds
    // in that section.
    szablon.insert(poz + znacznik.size(), encje.data());
    const QByteArray ziarno = "$HANDSEED\r\n  5\r\n";
    const qsizetype z = szablon.indexOf(ziarno) + ziarno.size();
    const qsizetype koniec = szablon.indexOf("\r\n", z);
    szablon.replace(z, koniec - z, QByteArray::number(LicznikUchwytowDXF + 1, 16).toUpper());
    return szablon;
}

// Each test fills its own g through Dodaj and writes it through WDxfSzablonu or DopiszDoPDF.
class ZapisTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // TypyLinii is cleared so no test sees line types left by an earlier one.
        UstawDomyslne(5);
        TypyLinii.clear();
    }

    // The element is zeroed, then given its kind and points, and only then UstalProstokatElementu
    // runs, so it sees the final points. The returned reference stays valid when later calls grow
    // the vector, because the unique_ptr owns the element.
    GElement& Dodaj(uint8_t rodzaj, std::vector<DPunkt> punkty)
    {
        auto e = std::make_unique<GElement>();
        ZerujElement(*e);
        e->Rodzaj = rodzaj;
        e->Punkty.assign(punkty.begin(), punkty.end());
        UstalProstokatElementu(*e);
        g.Elementy.push_back(std::move(e));
        return *g.Elementy.back();
    }

    // One element of each kind the DXF writer handles, at map coordinates (tenths of the DXF unit).
    void RysunekWzorcowy()
    {
        // At offsets (10, 20) this writes from (110, 220) to (310, 420): the map values divided by
        // 10, plus the offsets. Thickness 3 and style 1 are checked later as weight 50 and line
        // type PRZERYWANA.
        GElement& linia = Dodaj(rgLinia, {{1000, 2000}, {3000, 4000}});
        linia.KolorPiora = Rgb(0xFF0000);
        linia.GruboscPiora = 3;
        linia.StylPiora = 1;
        Dodaj(rgLamana, {{0, 0}, {500, 0}, {500, 700}}).KolorPiora = Rgb(0x00FF00);
        Dodaj(rgProstokat, {{100, 100}, {900, 100}, {900, 600}, {100, 600}});
        Dodaj(rgWielokat, {{2000, 0}, {2600, 0}, {2300, 400}}).KolorPiora = Rgb(0x0000FF);
        std::vector<DPunkt> obrys;
        // Sixty samples 6 degrees apart on radii 800 and 400, turned by 30 degrees about (5000,
        // 3000). Srodek, Promienie and Obrot are set to match them.
        for (int j = 0; j < 60; ++j) {
            const double t = j * 6.0 * std::numbers::pi / 180, r = 30 * std::numbers::pi / 180;
            const double x = 800 * std::cos(t), y = 400 * std::sin(t);
            obrys.push_back({5000 + x * std::cos(r) - y * std::sin(r), 3000 + x * std::sin(r) + y * std::cos(r)});
        }
        GElement& elipsa = Dodaj(rgElipsa, obrys);
        elipsa.Srodek = {5000, 3000};
        elipsa.Promienie = {800, 400};
        elipsa.Obrot = 30;
        std::vector<DPunkt> luk;
        // Twenty-one samples from 20 to 160 degrees (20 + 7 × 20), radius 600 about (8000, 1000).
        // Only these samples go in, and the writer is checked for a centre (810, 120), radius 60
        // and both angles.
        for (int j = 0; j <= 20; ++j) {
            const double t = (20 + 7 * j) * std::numbers::pi / 180;
            luk.push_back({8000 + 600 * std::cos(t), 1000 + 600 * std::sin(t)});
        }
        Dodaj(rgLuk, luk).KolorPiora = Rgb(0x800000);
        GElement& tekst = Dodaj(rgTekst, {{1500, 5000}});
        // The dash and the Polish letters check that non-ASCII text comes through an R2007 file
        // intact.
        tekst.Tekst = "Studnia S1 – Zażółć";
        tekst.WysokoscZaokraglona = 50;
        tekst.WagaCzcionki = 800;
    }

    GGrafika g;
};

TEST_F(ZapisTest, EzdxfReadsEveryEntityWithItsGeometryAndAttributes)
{
    RysunekWzorcowy();
    const QString plik = QStringLiteral(KWT_TEST_OUT "/zapis/wzorcowy.dxf");
    Zapisz(plik, WDxfSzablonu(g, 10, 20));
    const QByteArray json = Uruchom(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral(KWT_FIXTURES "/../tools/dxf_odczyt_ezdxf.py"), plik});
    const QJsonObject wynik = QJsonDocument::fromJson(json).object();
    ASSERT_FALSE(wynik.isEmpty()) << json.toStdString();
    EXPECT_EQ(wynik["bledy"].toInt(), 0);
    EXPECT_EQ(wynik["poprawki"].toInt(), 0);
    const QJsonArray encje = wynik["encje"].toArray();
    // Seven entities, one per Dodaj call. The open polyline, the rectangle and the polygon all
    // come back as LWPOLYLINE.
    ASSERT_EQ(encje.size(), 7);
    const char* typy[] = {"LINE", "LWPOLYLINE", "LWPOLYLINE", "LWPOLYLINE", "ELLIPSE", "ARC", "TEXT"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(encje[i]["typ"].toString(), typy[i]) << i;
        EXPECT_EQ(encje[i]["warstwa"].toString(), "0");
    }
    auto pkt = [&](int i, int k, int os) { return encje[i]["punkty"][k][os].toDouble(); };
    // The line: /10 plus the offsets, red, dashed, weight 50.
    EXPECT_DOUBLE_EQ(pkt(0, 0, 0), 110);
    EXPECT_DOUBLE_EQ(pkt(0, 0, 1), 220);
    EXPECT_DOUBLE_EQ(pkt(0, 1, 0), 310);
    EXPECT_DOUBLE_EQ(pkt(0, 1, 1), 420);
    EXPECT_EQ(encje[0]["kolor"].toInt(), 1);
    EXPECT_EQ(encje[0]["typ_linii"].toString(), "PRZERYWANA");
    EXPECT_EQ(encje[0]["waga"].toInt(), 50);
    EXPECT_EQ(encje[1]["kolor"].toInt(), 3);
    EXPECT_EQ(encje[1]["zamknieta"].toBool(), false);
    // The polygon is closed and the open polyline is not. Its third vertex (2300, 400) becomes
    // (230 + 10, 40 + 20) = (240, 60).
    EXPECT_EQ(encje[3]["zamknieta"].toBool(), true);
    EXPECT_EQ(encje[3]["kolor"].toInt(), 5);
    EXPECT_DOUBLE_EQ(pkt(3, 2, 0), 240);
    EXPECT_DOUBLE_EQ(pkt(3, 2, 1), 60);
    // The ellipse: centre with the offsets, major axis along 30 degrees, ratio 0.5.
    EXPECT_NEAR(encje[4]["srodek"][0].toDouble(), 510, 1e-9);
    EXPECT_NEAR(encje[4]["srodek"][1].toDouble(), 320, 1e-9);
    EXPECT_NEAR(encje[4]["os"][0].toDouble(), 80 * std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(encje[4]["os"][1].toDouble(), 80 * std::sin(std::numbers::pi / 6), 1e-9);
    EXPECT_DOUBLE_EQ(encje[4]["stosunek"].toDouble(), 0.5);
    // The arc from its samples: centre, radius and the angles 20 to 160.
    EXPECT_NEAR(encje[5]["srodek"][0].toDouble(), 810, 1e-6);
    EXPECT_NEAR(encje[5]["srodek"][1].toDouble(), 120, 1e-6);
    EXPECT_NEAR(encje[5]["promien"].toDouble(), 60, 1e-6);
    EXPECT_NEAR(encje[5]["katy"][0].toDouble(), 20, 1e-6);
    EXPECT_NEAR(encje[5]["katy"][1].toDouble(), 160, 1e-6);
    EXPECT_EQ(encje[5]["kolor"].toInt(), 16);
    // The text: bold style, Polish letters intact in an R2007 file, height h * 0.06.
    EXPECT_EQ(encje[6]["tekst"].toString(), QStringLiteral("Studnia S1 – Zażółć"));
    EXPECT_EQ(encje[6]["styl"].toString(), "Pogrubiony");
    EXPECT_NEAR(encje[6]["wysokosc"].toDouble(), 3.0, 1e-12);
    // The insertion point is (150 + 10, 500 + 20) = (160, 520) from the offsets alone, and the
    // writer places it one unit higher, at 521.
    EXPECT_NEAR(pkt(6, 0, 0), 160, 1e-9);
    EXPECT_NEAR(pkt(6, 0, 1), 521, 1e-9);
    // Handles above the template's own, unique.
    QSet<QString> uchwyty;
    // Only distinct handles enter the set, so any duplicate handle would bring the count below 7.
    for (const auto& e : encje) {
        uchwyty.insert(e.toObject()["uchwyt"].toString());
    }
    EXPECT_EQ(uchwyty.size(), 7);
}

TEST_F(ZapisTest, EzdxfReadsATallMetafileEllipseUntilted)
{
    // The metafile reader samples an ellipse with 62 points at 0.1 rad: its point 15 lies short of 90 degrees.
    g.CzytajWMF(QStringLiteral(KWT_FIXTURES "/drawing/wmf/elipsa_wysoka.wmf"));
    g.PrzepiszWMF();
    // The metafile holds a single ellipse, and its 62 samples are the case the opening comment
    // describes.
    ASSERT_EQ(g.Elementy.size(), 1u);
    const GElement& e = *g.Elementy[0];
    ASSERT_EQ(e.Punkty.size(), 62u);
    const QString plik = QStringLiteral(KWT_TEST_OUT "/zapis/elipsa_wysoka.dxf");
    Zapisz(plik, WDxfSzablonu(g, 0, 0));
    const QByteArray json = Uruchom(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral(KWT_FIXTURES "/../tools/dxf_odczyt_ezdxf.py"), plik});
    const QJsonArray encje = QJsonDocument::fromJson(json).object()["encje"].toArray();
    ASSERT_EQ(encje.size(), 1) << json.toStdString();
    EXPECT_EQ(encje[0]["typ"].toString(), "ELLIPSE");
    // 200 x 600 metafile units: the major axis straight up, 300 units long, ratio 1/3.
    const double f = 0.23516 / 10;
    // A zero x part puts the major axis exactly vertical, with no tilt taken from the uneven
    // sampling.
    EXPECT_NEAR(encje[0]["os"][0].toDouble(), 0, 1e-9);
    EXPECT_NEAR(encje[0]["os"][1].toDouble(), 300 * f, 1e-9);
    EXPECT_NEAR(encje[0]["stosunek"].toDouble(), 1.0 / 3, 1e-12);
}

// The elements the DXF writer keeps, by kind, in order.
std::multimap<int, const GElement*> Zapisywane(const GGrafika& g)
{
    std::multimap<int, const GElement*> m;
    for (const auto& e : g.ElementyWczytane) {
        const auto r = e->Rodzaj;
        // An arc of no sweep has nothing to show.
        const bool punkt = std::all_of(e->Punkty.begin(), e->Punkty.end(),
                                       [&](const DPunkt& p) { return p.X == e->Punkty[0].X && p.Y == e->Punkty[0].Y; });
        if ((punkt && r != rgTekst) || e->Punkty.empty()) {
            continue;
        }
        if (r == rgLinia || r == rgLamana || r == rgProstokat || r == rgElipsa || r == rgWielokat || r == rgLuk ||
            r == rgTekst) {
            m.insert({r, e.get()});
        }
    }
    return m;
}

// Each point is divided by the count before summing. An empty list returns s as DPunkt builds it.
template <typename Punkty> DPunkt Srednia(const Punkty& p)
{
    DPunkt s;
    for (const auto& q : p) {
        s.X += q.X / p.size();
        s.Y += q.Y / p.size();
    }
    return s;
}

TEST_F(ZapisTest, AnImportedDrawingWrittenBackAndImportedAgainKeepsItsElements)
{
    // Three source files are each imported, written and imported again, and the two imports are
    // compared.
    for (const std::string nazwa : {"f01_r12.dxf", "f03_r2000.dxf", "f04_r2018.dxf"}) {
        SCOPED_TRACE(nazwa);
        GGrafika pierwszy;
        pierwszy.CzytajDXF(Sciezka(nazwa));
        pierwszy.OdpiszOdDXF();
        g.Elementy.clear();
        for (auto& e : pierwszy.ElementyWczytane) {
            // Each ellipse gets UstalSrodek before it is copied, just as the earlier test sets
            // Srodek by hand on the ellipse it writes.
            if (e->Rodzaj == rgElipsa) {
                UstalSrodek(*e);
            }
            auto kopia = std::make_unique<GElement>();
            KopiujElement(*kopia, *e);
            g.Elementy.push_back(std::move(kopia));
        }
        const QString plik = QStringLiteral(KWT_TEST_OUT "/zapis/") + QString::fromStdString(nazwa);
        Zapisz(plik, WDxfSzablonu(g, 0, 0));
        GGrafika drugi;
        drugi.CzytajDXF(plik.toStdString());
        drugi.OdpiszOdDXF();

        const auto przed = Zapisywane(pierwszy);
        const auto po = Zapisywane(drugi);
        // Checking for at least five kept elements stops an empty import from passing by matching
        // nothing.
        ASSERT_GE(przed.size(), 5u);
        for (int rodzaj : {rgLinia, rgLamana, rgProstokat, rgElipsa, rgWielokat, rgLuk, rgTekst}) {
            SCOPED_TRACE(rodzaj);
            auto [a0, a1] = przed.equal_range(rodzaj);
            auto [b0, b1] = po.equal_range(rodzaj);
            ASSERT_EQ(std::distance(a0, a1), std::distance(b0, b1));
            for (; a0 != a1; ++a0, ++b0) {
                const GElement& a = *a0->second;
                const GElement& b = *b0->second;
                EXPECT_EQ(a.KolorPiora, b.KolorPiora);
                if (rodzaj == rgTekst) {
                    // The insertion point moves by a fraction of the height; the text stays.
                    EXPECT_EQ(a.Tekst, b.Tekst);
                    EXPECT_NEAR(a.Punkty[0].X, b.Punkty[0].X, 5.0);
                    EXPECT_NEAR(a.Punkty[0].Y, b.Punkty[0].Y, 5.0);
                    continue;
                }
                // Polylines are written rounded to whole map units; curves are sampled again.
                const bool krzywa = rodzaj == rgLuk || rodzaj == rgElipsa;
                // Rounding to whole units moves a point by at most 0.5, hence the 0.51 tolerance.
                // Resampled curves may change their point count, so only straight kinds must keep
                // it. An ellipse's first sample need not be the same point, and an arc's mean
                // depends on where the samples fall, so each of those checks is skipped for the
                // matching kind.
                const double tol = krzywa ? 2.0 : 0.51;
                if (!krzywa) {
                    ASSERT_EQ(a.Punkty.size(), b.Punkty.size());
                }
                if (rodzaj != rgElipsa) {
                    EXPECT_NEAR(a.Punkty.front().X, b.Punkty.front().X, tol);
                    EXPECT_NEAR(a.Punkty.front().Y, b.Punkty.front().Y, tol);
                    EXPECT_NEAR(a.Punkty.back().X, b.Punkty.back().X, tol);
                    EXPECT_NEAR(a.Punkty.back().Y, b.Punkty.back().Y, tol);
                }
                if (rodzaj != rgLuk) {
                    EXPECT_NEAR(Srednia(a.Punkty).X, Srednia(b.Punkty).X, tol);
                    EXPECT_NEAR(Srednia(a.Punkty).Y, Srednia(b.Punkty).Y, tol);
                }
            }
        }
    }
}

// ---- PDF ----

// A one-page PDF around a content stream: the world units scaled by s and shifted to the page.
QByteArray PdfZTresci(const QByteArray& tresc, int szer, int wys, double s, double tx, double ty)
{
    // The content sits inside q … Q with one cm that scales by s and shifts by (tx, ty). With s =
    // 0.5, a map span of 1000 fills a 500-point page.
    const QByteArray strumien = "q " + QByteArray::number(s) + " 0 0 " + QByteArray::number(s) + " " +
                                QByteArray::number(tx) + " " + QByteArray::number(ty) + " cm\n" + tresc + "Q\n";
    QList<QByteArray> obiekty = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(szer) + " " + QByteArray::number(wys) +
            "] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + QByteArray::number(strumien.size()) + " >>\nstream\n" + strumien + "endstream",
    };
    // The second line holds bytes above 127, so tools treat the file as binary.
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> pozycje;
    for (int i = 0; i < obiekty.size(); ++i) {
        // Each offset is taken before its object is appended, so the xref entry points at "n 0
        // obj". Objects are numbered from 1 in list order, which the references "2 0 R" and "4 0
        // R" rely on.
        pozycje << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + obiekty[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the free head required by the xref table. Size is the object count plus one, 5
    // here.
    pdf += "xref\n0 " + QByteArray::number(obiekty.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : pozycje) {
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(obiekty.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

TEST_F(ZapisTest, PdfContentPassesQpdfAndShowsInkWhereTheElementsAreInTheirColours)
{
    // Map units; the page shows 0..1000 x 0..1000 at 0.5 point a unit.
    GElement& linia = Dodaj(rgLinia, {{100, 100}, {900, 100}});
    linia.KolorPiora = Rgb(0xFF0000);
    linia.GruboscPiora = 6;
    GElement& wielokat = Dodaj(rgWielokat, {{100, 300}, {400, 300}, {400, 600}, {100, 600}});
    wielokat.KolorPiora = Rgb(0x0000FF);
    wielokat.GruboscPiora = 6;
    std::vector<DPunkt> obrys;
    for (int j = 0; j < 60; ++j) {
        obrys.push_back({700 + 150 * std::cos(j * 6 * std::numbers::pi / 180),
                         450 + 150 * std::sin(j * 6 * std::numbers::pi / 180)});
    }
    GElement& elipsa = Dodaj(rgElipsa, obrys);
    elipsa.KolorPiora = Rgb(0x008000);
    elipsa.GruboscPiora = 6;
    GElement& wycinek = Dodaj(rgWycinek, {{600, 700}, {900, 1000}, {900, 850}, {750, 1000}});
    wycinek.GruboscPiora = 6;
    Dodaj(rgTekst, {{500, 500}}).Tekst = "nic";

    platform::LineWriter tresc;
    g.DopiszDoPDF(tresc);
    const QString plik = QStringLiteral(KWT_TEST_OUT "/zapis/tresc.pdf");
    Zapisz(plik, PdfZTresci(tresc.data(), 500, 500, 0.5, 0, 0));
    Uruchom(QStringLiteral("qpdf"), {QStringLiteral("--check"), plik});
    const QString png = QStringLiteral(KWT_TEST_OUT "/zapis/tresc");
    // At 72 dpi one point is one pixel, so the 500-point page renders as 500 × 500 pixels.
    Uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), plik, png});
    QImage obraz(png + ".png");
    ASSERT_EQ(obraz.size(), QSize(500, 500));
    // Map (x, y) is the pixel (x / 2, 500 - y / 2).
    auto kolor = [&](double x, double y) { return obraz.pixelColor(int(x / 2), int(500 - y / 2)); };
    auto jest = [&](double x, double y, int r, int gr, int b) {
        const QColor c = kolor(x, y);
        // Each channel may differ by up to 60, which allows for anti-aliased edges.
        return std::abs(c.red() - r) < 60 && std::abs(c.green() - gr) < 60 && std::abs(c.blue() - b) < 60;
    };
    EXPECT_TRUE(jest(500, 100, 255, 0, 0));
    EXPECT_TRUE(jest(100, 450, 0, 0, 255));
    EXPECT_TRUE(jest(400, 450, 0, 0, 255));
    EXPECT_TRUE(jest(250, 600, 0, 0, 255));
    EXPECT_TRUE(jest(850, 450, 0, 128, 0));
    EXPECT_TRUE(jest(700, 300, 0, 128, 0));
    EXPECT_TRUE(jest(550, 450, 0, 128, 0)) << "the outline closes";
    // The pie's radius to its centre (750, 850), and nothing inside any element: strokes only.
    EXPECT_TRUE(jest(826, 850, 0, 0, 0));
    // These points lie at the polygon's centre, the ellipse's centre and the gap between the line
    // and the polygon, so white there means the shapes were stroked, not filled.
    EXPECT_TRUE(jest(250, 450, 255, 255, 255));
    EXPECT_TRUE(jest(700, 450, 255, 255, 255));
    EXPECT_TRUE(jest(500, 200, 255, 255, 255));
}

} // namespace
