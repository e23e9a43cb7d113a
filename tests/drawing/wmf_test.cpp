// wmf_test.cpp: metafiles made by tests/tools/wmf_fixtures.py read into elements, checked against libwmf's
// wmf2svg as an outside reader, moved into map units, and damaged files refused without harm.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TColor Rgb(uint32_t rgb)
{
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QString Metaplik(const char* nazwa)
{
    return QStringLiteral(KWT_FIXTURES "/drawing/wmf/") + QString::fromLatin1(nazwa);
}

class WmfTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        LicznikWMF = 0;
    }

    void Czytaj(const char* nazwa)
    {
        komunikaty.clear();
        g.CzytajWMF(Metaplik(nazwa), [this](std::string_view t) { komunikaty.emplace_back(t); });
    }

    const GElement& E(size_t i) const { return *g.ElementyWczytane.at(i); }

    GGrafika g;
    std::vector<std::string> komunikaty;
};

TEST_F(WmfTest, EveryRecordKindBecomesItsElementWithTheCurrentObjects)
{
    Czytaj("wzorcowy.wmf");
    ASSERT_TRUE(komunikaty.empty());
    const std::vector<int> rodzaje = {rgLinia, rgWielokat, rgLamana,  rgProstokat, rgElipsa, rgZaokraglonyProstokat,
                                      rgLuk,   rgWycinek,  rgCieciwa, rgTekst,     rgTekst,  rgPunkt};
    ASSERT_EQ(g.ElementyWczytane.size(), rodzaje.size());
    EXPECT_EQ(LicznikWMF, rodzaje.size());
    for (size_t i = 0; i < rodzaje.size(); ++i) {
        EXPECT_EQ(E(i).Rodzaj, rodzaje[i]) << i;
    }
    EXPECT_EQ(g.Wysokosc, 800);
    EXPECT_EQ(g.Szerokosc, 1000);
    // The line from the moved-to position, y flipped against the window extent; the red pen of width 3.
    EXPECT_EQ(E(0).Punkty[0].X, 50);
    EXPECT_EQ(E(0).Punkty[0].Y, 700);
    EXPECT_EQ(E(0).Punkty[1].X, 450);
    EXPECT_EQ(E(0).GruboscPiora, 3);
    EXPECT_EQ(E(0).KolorPiora, Rgb(0xFF0000));
    // The polygon with the hatched green brush (backward diagonal).
    EXPECT_EQ(E(1).KolorWypelnienia, Rgb(0x008000));
    EXPECT_EQ(E(1).StylPedzla, 5);
    EXPECT_EQ(E(1).Punkty.size(), 3u);
    EXPECT_EQ(E(1).Punkty[2].Y, 450);
    // The dashed blue pen; a polyline takes no brush.
    EXPECT_EQ(E(2).StylPiora, 1);
    EXPECT_EQ(E(2).GruboscPiora, 2);
    EXPECT_EQ(E(2).StylPedzla, 0);
    // Boxes: point 0 the left top, point 1 the right bottom; the round rectangle adds its corner size unflipped.
    EXPECT_EQ(E(3).Punkty[0].X, 100);
    EXPECT_EQ(E(3).Punkty[0].Y, 400);
    EXPECT_EQ(E(3).Punkty[1].Y, 300);
    EXPECT_EQ(E(4).KolorWypelnienia, Rgb(0xFFFF00));
    EXPECT_EQ(E(4).StylPedzla, 0);
    EXPECT_EQ(E(5).Punkty.size(), 3u);
    EXPECT_EQ(E(5).Punkty[2].X, 30);
    EXPECT_EQ(E(5).Punkty[2].Y, 20);
    // Arcs: box, start and end points.
    EXPECT_EQ(E(6).Punkty.size(), 4u);
    EXPECT_EQ(E(6).Punkty[2].X, 950);
    EXPECT_EQ(E(6).Punkty[2].Y, 150);
    // Texts: height round(11 * 1.2), frame round(n * h / 1.8) wide, the text colour, CP1250 decoded.
    EXPECT_EQ(E(9).Tekst, "Studnia");
    EXPECT_EQ(E(9).WysokoscZaokraglona, 13);
    EXPECT_EQ(E(9).KolorPiora, Rgb(0x000080));
    EXPECT_EQ(E(9).NazwaCzcionki, "Arial");
    EXPECT_EQ(E(9).ZestawZnakow, 0) << "the font's character set (238) is not kept";
    EXPECT_EQ(E(9).Punkty[0].X, 100);
    EXPECT_EQ(E(9).Punkty[0].Y, 40);
    EXPECT_EQ(E(9).Punkty[2].X, 100 + 51);
    EXPECT_EQ(E(9).Punkty[2].Y, 53);
    EXPECT_EQ(E(10).Tekst, "Zażółć gęślą");
    EXPECT_EQ(E(10).Punkty[0].X, 400);
    EXPECT_EQ(E(10).Punkty[3].X, 400 + std::lround(12 * 13 / 1.8));
    EXPECT_EQ(E(11).KolorPiora, Rgb(0xFF00FF));
    EXPECT_EQ(E(11).Punkty[0].Y, 10);

    // The same records without the placeable header.
    GGrafika bez;
    bez.CzytajWMF(Metaplik("bez_klucza.wmf"));
    ASSERT_EQ(bez.ElementyWczytane.size(), rodzaje.size());
    EXPECT_EQ(bez.ElementyWczytane[3]->Punkty[1].X, 400);
}

// The shapes libwmf's wmf2svg draws: tag, a colour and the first coordinates, in drawing order.
struct KsztaltSvg {
    QString znacznik;
    QString kolor;
    std::vector<double> liczby;
    QString czcionka;
};

std::vector<KsztaltSvg> CzytajSvg(QByteArray svg)
{
    // wmf2svg writes the texts' bytes as they are and names an outside DTD: neither matters here.
    const qsizetype dtd = svg.indexOf("<!DOCTYPE");
    if (dtd >= 0) {
        svg.remove(dtd, svg.indexOf('>', dtd) + 1 - dtd);
    }
    svg = QString::fromLatin1(svg).toUtf8();
    std::vector<KsztaltSvg> k;
    QXmlStreamReader r(svg);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() == QLatin1String("svg") ||
            r.name() == QLatin1String("desc")) {
            continue;
        }
        KsztaltSvg s;
        s.znacznik = r.name().toString();
        const QString styl = r.attributes().value(QLatin1String("style")).toString();
        for (const QString& cecha : styl.split(';')) {
            const auto para = cecha.split(':');
            if (para.size() == 2 && para[0].trimmed() == QLatin1String("font-family")) {
                s.czcionka = para[1].trimmed();
            }
            if (para.size() == 2 &&
                para[0].trimmed() == (s.znacznik == "polyline" || s.znacznik == "line" ? QLatin1String("stroke")
                                                                                       : QLatin1String("fill"))) {
                s.kolor = para[1].trimmed();
            }
        }
        auto liczba = [&](const char* nazwa) { s.liczby.push_back(r.attributes().value(nazwa).toDouble()); };
        if (s.znacznik == "line") {
            liczba("x1"), liczba("y1"), liczba("x2"), liczba("y2");
        } else if (s.znacznik == "rect") {
            liczba("x"), liczba("y"), liczba("width"), liczba("height");
        } else if (s.znacznik == "ellipse") {
            liczba("cx"), liczba("cy"), liczba("rx"), liczba("ry");
        } else if (s.znacznik == "polygon" || s.znacznik == "polyline") {
            for (const QString& p : r.attributes().value(QLatin1String("points")).toString().simplified().split(' ')) {
                for (const QString& v : p.split(',')) {
                    s.liczby.push_back(v.toDouble());
                }
            }
        } else if (s.znacznik == "text") {
            const QString m = r.attributes().value(QLatin1String("transform")).toString();
            const auto pola = m.mid(m.indexOf('(') + 1).chopped(1).split(' ');
            s.liczby = {pola.value(4).toDouble(), pola.value(5).toDouble()};
        }
        k.push_back(s);
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return k;
}

// The shapes wmf2svg draws from the fixture; empty when it fails.
std::vector<KsztaltSvg> Libwmf(const char* nazwa)
{
    const QString svg = QStringLiteral(KWT_TEST_OUT "/wmf/") + QString::fromLatin1(nazwa) + QStringLiteral(".svg");
    QDir().mkpath(QFileInfo(svg).path());
    QProcess p;
    p.start(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), svg, Metaplik(nazwa)});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile plik(svg);
    if (p.exitCode() != 0 || !plik.open(QIODevice::ReadOnly)) {
        return {};
    }
    return CzytajSvg(plik.readAll());
}

TEST_F(WmfTest, LibwmfDrawsTheSameKindsPlacesAndColours)
{
    const auto ksztalty = Libwmf("wzorcowy.wmf");
    Czytaj("wzorcowy.wmf");
    // wmf2svg draws arcs, pies and chords as paths, the pixel as a tiny rectangle.
    const QStringList znaczniki = {"line", "polygon", "polyline", "rect", "ellipse", "rect",
                                   "path", "path",    "path",     "text", "text",    "rect"};
    ASSERT_EQ(ksztalty.size(), size_t(znaczniki.size()));
    for (size_t i = 0; i < ksztalty.size(); ++i) {
        EXPECT_EQ(ksztalty[i].znacznik, znaczniki[int(i)]) << i;
    }
    // wmf2svg scales the window (1000 x 800) to 640 x 512 with y down: ours is y up against the extent.
    const double s = 0.64;
    auto x = [&](double v) { return v * s; };
    auto y = [&](double v) { return (800 - v) * s; };
    const QStringList kolory = {"red", "green", "blue", "green", "yellow", "yellow",
                                "",    "",      "",     "navy",  "navy",   "fuchsia"};
    const TColor wartosci[] = {
        Rgb(0xFF0000), Rgb(0x008000), Rgb(0x0000FF), Rgb(0x008000), Rgb(0xFFFF00), Rgb(0xFFFF00), 0, 0, 0,
        Rgb(0x000080), Rgb(0x000080), Rgb(0xFF00FF)};
    for (size_t i = 0; i < ksztalty.size(); ++i) {
        if (kolory[int(i)].isEmpty()) {
            continue;
        }
        EXPECT_EQ(ksztalty[i].kolor, kolory[int(i)]) << i;
        const GElement& el = E(i);
        const bool wypelnienie = el.Rodzaj == rgWielokat || el.Rodzaj == rgProstokat || el.Rodzaj == rgElipsa ||
                                 el.Rodzaj == rgZaokraglonyProstokat;
        EXPECT_EQ(wypelnienie ? el.KolorWypelnienia : el.KolorPiora, wartosci[i]) << i;
    }
    const auto& l = ksztalty[0].liczby;
    EXPECT_NEAR(l[0], x(E(0).Punkty[0].X), 1e-3);
    EXPECT_NEAR(l[1], y(E(0).Punkty[0].Y), 1e-3);
    EXPECT_NEAR(l[2], x(E(0).Punkty[1].X), 1e-3);
    for (int w : {1, 2}) {
        const auto& p = ksztalty[size_t(w)].liczby;
        ASSERT_EQ(p.size(), 2 * E(w).Punkty.size());
        for (size_t k = 0; k < E(w).Punkty.size(); ++k) {
            EXPECT_NEAR(p[2 * k], x(E(w).Punkty[k].X), 1e-3);
            EXPECT_NEAR(p[2 * k + 1], y(E(w).Punkty[k].Y), 1e-3);
        }
    }
    const auto& r = ksztalty[3].liczby;
    EXPECT_NEAR(r[0], x(E(3).Punkty[0].X), 1e-3);
    EXPECT_NEAR(r[1], y(E(3).Punkty[0].Y), 1e-3);
    EXPECT_NEAR(r[2], x(E(3).Punkty[1].X - E(3).Punkty[0].X), 1e-3);
    EXPECT_NEAR(r[3], s * (E(3).Punkty[0].Y - E(3).Punkty[1].Y), 1e-3);
    const auto& e = ksztalty[4].liczby;
    EXPECT_NEAR(e[0], x((E(4).Punkty[0].X + E(4).Punkty[1].X) / 2), 1e-3);
    EXPECT_NEAR(e[1], y((E(4).Punkty[0].Y + E(4).Punkty[1].Y) / 2), 1e-3);
    EXPECT_NEAR(e[2], x(std::abs(E(4).Punkty[1].X - E(4).Punkty[0].X) / 2), 1e-3);
    for (int t : {9, 10}) {
        EXPECT_NEAR(ksztalty[size_t(t)].liczby[0], x(E(t).Punkty[0].X), 1e-3);
    }
}

TEST_F(WmfTest, FontRecordSizedToItsFaceNameImportsAsLibwmfDrawsIt)
{
    // "Courier New" and its zero end the record, 14 bytes short of the 32-byte field.
    const auto ksztalty = Libwmf("krotka_nazwa_czcionki.wmf");
    ASSERT_EQ(ksztalty.size(), 2u);
    ASSERT_EQ(ksztalty[1].znacznik, "text");
    EXPECT_EQ(ksztalty[1].czcionka, "Courier") << "libwmf's stand-in for Courier New";
    Czytaj("krotka_nazwa_czcionki.wmf");
    EXPECT_TRUE(komunikaty.empty());
    ASSERT_EQ(g.ElementyWczytane.size(), 2u);
    const GElement& t = E(1);
    EXPECT_EQ(t.Rodzaj, rgTekst);
    EXPECT_EQ(t.Tekst, "Studnia");
    EXPECT_EQ(t.NazwaCzcionki, "Courier New");
    EXPECT_EQ(t.WysokoscZaokraglona, 47); // round(39 * 1.2)
    EXPECT_EQ(t.KolorPiora, Rgb(0x000080));
    // libwmf puts the text where we do: x 100 of the 1000-unit frame it drew.
    const auto& ramka = ksztalty[0].liczby;
    EXPECT_NEAR((ksztalty[1].liczby[0] - ramka[0]) / ramka[2] * 1000, t.Punkty[0].X, 0.5);
    EXPECT_EQ(t.Punkty[0].Y, 400);
}

TEST_F(WmfTest, DamagedMetafilesKeepWhatWasReadBeforeTheDamageAndGiveTheMessage)
{
    struct Przypadek {
        const char* plik;
        int elementy; // kept in the staging list; -1: the list stays as it was
        int32_t wysokosc;
    };
    // A missing file or one cut inside its header reads nothing; a damaged record keeps the elements before it, and
    // a window extent read before it stays. A record's 6-byte head cut by the end of the file (the EOF record's
    // here) is such a damaged record.
    const Przypadek przypadki[] = {
        {"brak.wmf", -1, 123},
        {"naglowek_obciety.wmf", 12, 800},
        {"dziesiec_linii_eof_obciety.wmf", 10, 800},
        {"linie_i_obcieta_lamana.wmf", 3, 123},
        {"obciety.wmf", 10, 800},
        {"rozmiar_zero.wmf", 0, 800},
        {"licznik_poza_rekordem.wmf", 0, 123},
        {"tekst_poza_rekordem.wmf", 0, 123},
        {"rekord_poza_plikiem.wmf", 1, 123},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.plik);
        Czytaj("wzorcowy.wmf");
        const size_t przed = g.ElementyWczytane.size();
        g.Wysokosc = 123;
        Czytaj(p.plik);
        EXPECT_EQ(komunikaty, std::vector<std::string>{"Błąd odczytu pliku .wmf!"});
        const size_t zostalo = p.elementy < 0 ? przed : size_t(p.elementy);
        EXPECT_EQ(g.ElementyWczytane.size(), zostalo);
        EXPECT_EQ(LicznikWMF, zostalo);
        EXPECT_EQ(g.Wysokosc, p.wysokosc);
    }
    Czytaj("dziesiec_linii_eof_obciety.wmf");
    EXPECT_EQ(E(9).Punkty[0].X, 180);
    EXPECT_EQ(E(9).Punkty[1].X, 200);
    EXPECT_EQ(E(9).Punkty[1].Y, 700);
    // The three lines move into the drawing.
    Czytaj("linie_i_obcieta_lamana.wmf");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(E(i).Rodzaj, rgLinia);
    }
    EXPECT_EQ(E(2).Punkty[0].X, 200);
    EXPECT_EQ(E(2).Punkty[1].X, 100);
    g.PrzepiszWMF();
    EXPECT_EQ(g.Elementy.size(), 3u);
}

TEST_F(WmfTest, MoveScalesToMapUnitsSamplesArcsAndKeepsCentresWithTheShift)
{
    auto dodaj = [&](uint8_t rodzaj, std::vector<DPunkt> punkty) -> GElement& {
        g.ElementyWczytane.push_back(std::make_unique<GElement>());
        GElement& el = *g.ElementyWczytane.back();
        el.Rodzaj = rodzaj;
        el.Punkty.assign(punkty.begin(), punkty.end());
        return el;
    };
    dodaj(rgProstokat, {{0, 0}, {100, 50}});
    dodaj(rgElipsa, {{200, 100}, {400, 0}}).KolorWypelnienia = 5;
    // An arc in box form: the whole box, from the right (0 rad) to the top (pi / 2).
    dodaj(rgLuk, {{500, 200}, {700, 0}, {800, 100}, {600, 300}});
    GElement& t = dodaj(rgTekst, {{0, 0}, {0, 13}, {36, 13}, {36, 0}});
    t.WysokoscZaokraglona = 13;
    t.OrientacjaTekstu = 900;
    t.NazwaCzcionki = "Arial";
    LicznikWMF = 4;
    g.PrzepiszWMF();
    ASSERT_EQ(g.Elementy.size(), 4u);
    EXPECT_TRUE(g.ElementyWczytane.empty());
    const double f = 0.23516;
    const GElement& p = *g.Elementy[0];
    ASSERT_EQ(p.Punkty.size(), 4u);
    EXPECT_NEAR(p.Punkty[2].X, 100 * f, 1e-12);
    EXPECT_NEAR(p.Punkty[2].Y, 50 * f, 1e-12);
    EXPECT_NEAR(p.Punkty[3].X, 0, 1e-12);
    const GElement& e = *g.Elementy[1];
    ASSERT_EQ(e.Punkty.size(), 62u);
    EXPECT_NEAR(e.Promienie.X, 100 * f, 1e-12);
    EXPECT_NEAR(e.Srodek.X, 300 * f, 1e-12);
    EXPECT_NEAR(e.Punkty[0].X, 400 * f, 1e-12);
    EXPECT_NEAR(e.Punkty[61].Y, 50 * f + 50 * f * std::sin(6.1), 1e-12);
    // The arc: a curve on its circle from the start to the end point, counter-clockwise.
    const GElement& l = *g.Elementy[2];
    ASSERT_GE(l.Punkty.size(), 10u);
    for (const DPunktXY& q : l.Punkty) {
        EXPECT_NEAR(std::hypot(q.X - 600 * f, q.Y - 100 * f), 100 * f, 1e-9);
        EXPECT_GE(q.X, 600 * f - 1e-9);
        EXPECT_GE(q.Y, 100 * f - 1e-9);
    }
    EXPECT_NEAR(l.Punkty.front().X, 700 * f, 1e-9);
    EXPECT_NEAR(l.Punkty.back().Y, 200 * f, 1e-9);
    const GElement& tx = *g.Elementy[3];
    EXPECT_EQ(tx.TrybTekstu, 1);
    EXPECT_NEAR(tx.WysokoscTekstu, 13 * f, 1e-12);
    EXPECT_EQ(tx.WysokoscZaokraglona, 3);
    EXPECT_NEAR(tx.Punkty[3].X, 0, 1e-9) << "turned by 90 degrees about point 0";
    EXPECT_NEAR(tx.Punkty[3].Y, 36 * f, 1e-9);

    // A drawing away from the origin is moved to it, centres along.
    g.ElementyWczytane.clear();
    dodaj(rgElipsa, {{1000, 1000}, {1200, 900}});
    dodaj(rgWielokat, {{1000, 1000}, {1100, 1000}, {1050, 1100}});
    LicznikWMF = 2;
    g.PrzepiszWMF();
    const GElement& e2 = *g.Elementy[0];
    EXPECT_NEAR(e2.Srodek.X, 100 * f, 1e-9);
    EXPECT_NEAR(e2.Srodek.Y, 50 * f, 0.01); // the sampled outline misses its lowest point by a hair
    EXPECT_NEAR(e2.Punkty[0].X, 200 * f, 1e-9);
    EXPECT_NEAR(g.Elementy[1]->Srodek.X, (1050 - 1000) * f, 1e-9);
}

} // namespace
