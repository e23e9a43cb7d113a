// odczyt_test.cpp: the count and read passes and the block expansion against files and oracles made by ezdxf,
// the group-code setters, and malformed files.
#include "pomoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace testdxf;

namespace {

// Compares each entity kind of one scope with the oracle's count for it. A kind the oracle lacks
// reads as 0 through QJsonValue::toInt, so it is expected to be empty; kinds only in the oracle
// are not checked.
void SprawdzLiczby(const DEntities& e, const QJsonObject& wzor, const std::string& gdzie)
{
    for (const auto& [rodzaj, n] : Liczby(e)) {
        // The trailing text names the scope and kind, so a failure inside a loop over blocks shows
        // which list is off.
        EXPECT_EQ(n, static_cast<size_t>(wzor.value(rodzaj).toInt())) << gdzie << " " << rodzaj;
    }
}

// Counts per kind at top level and per block, layers and texts, as ezdxf reads the same file.
void SprawdzZWyrocznia(const std::string& plik, const std::string& wyrocznia)
{
    // Every expectation below runs for one file, and the trace tags its failures with that file's
    // name.
    SCOPED_TRACE(plik);
    const QJsonObject o = Wyrocznia(wyrocznia);
    Odczyt r;
    r.CzytajPlik(plik);
    // A well-formed fixture must read without any message, before any count is compared.
    EXPECT_TRUE(r.komunikaty.empty());
    const QJsonObject top = o.value("top").toObject();
    SprawdzLiczby(r.dxf.Obiekty, top, "top");
    // Dimensions and inserts are kept in their own lists on the drawing, not in Obiekty, so they
    // are compared apart from the other kinds.
    EXPECT_EQ(r.dxf.Wymiary.size(), static_cast<size_t>(top.value("DIMENSION").toInt()));
    EXPECT_EQ(r.dxf.Wstawienia.size(), static_cast<size_t>(top.value("INSERT").toInt()));

    const QJsonObject bloki = o.value("blocks").toObject();
    // ASSERT rather than EXPECT: a different block count would make the lookups below fail once
    // per block, so the test stops here.
    ASSERT_EQ(r.dxf.Bloki.size(), static_cast<size_t>(o.value("block_records").toInt()));
    for (const auto& b : r.dxf.Bloki) {
        // R12 names the layout blocks $MODEL_SPACE and $PAPER_SPACE, ezdxf *Model_Space and *Paper_Space.
        QString nazwa = QString::fromStdString(b.Nazwa);
        if (nazwa.startsWith('$')) {
            // Worked example: "$MODEL_SPACE" lowers to "$model_space", the '$' becomes
            // "*model_space", "_s" becomes "*model_Space" and "*m" becomes "*Model_Space". Names
            // without '$' are left as read.
            nazwa = nazwa.toLower().replace('$', '*').replace("_s", "_S").replace("*m", "*M").replace("*p", "*P");
        }
        // Each block we read must exist among the oracle's blocks; the count assert above makes
        // the two sets the same size.
        ASSERT_TRUE(bloki.contains(nazwa)) << b.Nazwa;
        SprawdzLiczby(b.Obiekty, bloki.value(nazwa).toObject(), b.Nazwa);
    }
    // Layers are compared in file order, as name and colour pairs taken from each two-element
    // array of the oracle.
    const QJsonArray warstwy = o.value("layers").toArray();
    ASSERT_EQ(r.dxf.Warstwy.size(), static_cast<size_t>(warstwy.size()));
    for (qsizetype i = 0; i < warstwy.size(); ++i) {
        EXPECT_EQ(r.dxf.Warstwy[i].Nazwa, warstwy[i].toArray()[0].toString().toStdString());
        EXPECT_EQ(r.dxf.Warstwy[i].Kolor, warstwy[i].toArray()[1].toInt());
    }
    // Only texts the oracle lists are compared, by index from the start of the top-level list;
    // extra texts of ours are not checked here.
    const QJsonArray teksty = o.value("texts").toArray();
    for (qsizetype i = 0; i < teksty.size(); ++i) {
        EXPECT_EQ(r.dxf.Obiekty.Teksty[i].Tekst, teksty[i].toString().toStdString());
    }
    const QJsonArray mteksty = o.value("mtexts").toArray();
    for (qsizetype i = 0; i < mteksty.size(); ++i) {
        EXPECT_EQ(r.dxf.Obiekty.MTeksty[i].Tekst, mteksty[i].toString().toStdString());
    }
}

} // namespace

// One oracle serves three files: the CRLF and unpadded variants must read exactly as f01 does.
TEST(OdczytDxf, ListsAndTextsMatchEzdxf)
{
    SprawdzZWyrocznia("f01_r12.dxf", "f01_r12");
    SprawdzZWyrocznia("f06_crlf.dxf", "f01_r12");
    SprawdzZWyrocznia("f07_unpadded.dxf", "f01_r12");
    SprawdzZWyrocznia("f02_r12min.dxf", "f02_r12min");
    SprawdzZWyrocznia("f03_r2000.dxf", "f03_r2000");
    SprawdzZWyrocznia("f04_r2018.dxf", "f04_r2018");
}

TEST(OdczytDxf, ValueBlockUnderOtherCodeEnlargesCountOnly)
{
    // f01 has a layer named BLOCK: one more value line "BLOCK" than group-0 blocks.
    Odczyt r;
    r.dxf.ZliczObiekty(Sciezka("f01_r12.dxf"));
    // ZliczObiekty alone fills Bloki from the count pass, so the block list and LiczbaBlokow are
    // compared before any read pass runs.
    EXPECT_EQ(r.dxf.Stan.LiczbaBlokow, static_cast<int32_t>(r.dxf.Bloki.size()) + 1);
}

// Expands inserts with Rozwin and checks, insert by insert, that the copies appended to the
// top-level lists sit where ezdxf puts its virtual entities.
TEST(OdczytDxf, InsertExpansionMatchesEzdxfVirtualEntities)
{
    for (const std::string nazwa : {"f01_r12", "f03_r2000"}) {
        SCOPED_TRACE(nazwa);
        const QJsonObject o = Wyrocznia(nazwa);
        Odczyt r;
        r.CzytajPlik(nazwa + ".dxf");
        // Name to block lookup. With duplicate names the later block overwrites the earlier entry.
        std::map<std::string, const DBlock*> bloki;
        for (const auto& b : r.dxf.Bloki) {
            bloki[b.Nazwa] = &b;
        }
        const QJsonObject top = o.value("top").toObject();
        std::vector<std::array<size_t, 4>> naWstawienie; // LINE, CIRCLE, ARC, TEXT copies of each INSERT
        // Records how many lines, circles, arcs and texts each insert will add. This must happen
        // before Rozwin, which empties Bloki, and it skips inserts of unknown blocks because they
        // add nothing.
        for (const auto& w : r.dxf.Wstawienia) {
            const auto b = bloki.find(w.NazwaBloku);
            if (b == bloki.end()) {
                continue;
            }
            const DEntities& e = b->second->Obiekty;
            naWstawienie.push_back({e.Linie.size(), e.Okregi.size(), e.Luki.size(), e.Teksty.size()});
        }
        // Copies are appended after the file's own top-level entities. The cursors below therefore
        // start at the oracle's top-level counts and move through the copies in insert order.
        r.Rozwin();
        const DEntities& e = r.dxf.Obiekty;
        size_t linia = top.value("LINE").toInt();
        size_t okrag = top.value("CIRCLE").toInt();
        size_t luk = top.value("ARC").toInt();
        size_t tekst = top.value("TEXT").toInt();
        const QJsonArray wstawienia = o.value("inserts").toArray();
        ASSERT_EQ(naWstawienie.size(), static_cast<size_t>(wstawienia.size()));
        // Coordinates come out of the reader ten times the file values (the setters test reads
        // group 10 "1" as 10), so oracle values are scaled to match.
        const double f = 10.0;
        for (qsizetype i = 0; i < wstawienia.size(); ++i) {
            const QJsonObject v = wstawienia[i].toObject();
            // Only an insert with equal X and Y scales is compared point by point.
            const bool rownomierna = v.value("sx").toDouble() == v.value("sy").toDouble();
            // A non-uniform insert is not checked; its copies are skipped by moving each cursor
            // forward by the block's counts recorded above.
            if (!rownomierna) {
                // ezdxf turns non-uniformly scaled arcs into ellipses, bulged polylines into lines and arcs, and
                // mirrors texts through their extrusion.
                linia += naWstawienie[i][0];
                okrag += naWstawienie[i][1];
                luk += naWstawienie[i][2];
                tekst += naWstawienie[i][3];
            }
            // For a non-uniform insert this loops over an empty array, so the cursor only moves by
            // the skip above.
            for (const auto& l : rownomierna ? v.value("LINE").toArray() : QJsonArray()) {
                const QJsonArray a = l.toArray();
                ASSERT_LT(linia, e.Linie.size());
                EXPECT_NEAR(e.Linie[linia].Poczatek.X, a[0].toDouble() * f, 1e-6);
                EXPECT_NEAR(e.Linie[linia].Poczatek.Y, a[1].toDouble() * f, 1e-6);
                EXPECT_NEAR(e.Linie[linia].Koniec.X, a[2].toDouble() * f, 1e-6);
                EXPECT_NEAR(e.Linie[linia].Koniec.Y, a[3].toDouble() * f, 1e-6);
                ++linia;
            }
            if (rownomierna) {
                for (const auto& c : v.value("CIRCLE").toArray()) {
                    const QJsonArray a = c.toArray();
                    EXPECT_NEAR(e.Okregi[okrag].Srodek.X, a[0].toDouble() * f, 1e-6);
                    EXPECT_NEAR(e.Okregi[okrag].Srodek.Y, a[1].toDouble() * f, 1e-6);
                    EXPECT_NEAR(e.Okregi[okrag].Promien, a[2].toDouble() * f, 1e-6);
                    ++okrag;
                }
                for (const auto& c : v.value("ARC").toArray()) {
                    const QJsonArray a = c.toArray();
                    const DArc& l = e.Luki[luk];
                    EXPECT_NEAR(l.Srodek.X, a[0].toDouble() * f, 1e-6);
                    EXPECT_NEAR(l.Srodek.Y, a[1].toDouble() * f, 1e-6);
                    EXPECT_NEAR(l.Promien, a[2].toDouble() * f, 1e-6);
                    // Angles are not scaled. Both sides are brought into [0, 360) for any angle
                    // above -360, so for example -90 and 270 compare equal.
                    EXPECT_NEAR(std::fmod(l.KatPoczatkowy + 360.0, 360.0), a[3].toDouble(), 1e-6);
                    EXPECT_NEAR(std::fmod(l.KatKoncowy + 360.0, 360.0), a[4].toDouble(), 1e-6);
                    ++luk;
                }
            }
            for (const auto& t : rownomierna ? v.value("TEXT").toArray() : QJsonArray()) {
                const QJsonArray a = t.toArray();
                EXPECT_NEAR(e.Teksty[tekst].Punkt.X, a[0].toDouble() * f, 1e-6);
                EXPECT_NEAR(e.Teksty[tekst].Punkt.Y, a[1].toDouble() * f, 1e-6);
                ++tekst;
            }
        }
    }
}

// Texts must decode to UTF-8 both at top level and after being copied out of a block. The R12 file
// and the R2018 file test the two encodings the reader handles.
TEST(OdczytDxf, BlockTextsAreDecodedInBothScopes)
{
    Odczyt r12;
    r12.CzytajPlik("f01_r12.dxf");
    r12.Rozwin();
    const auto& t = r12.dxf.Obiekty.Teksty;
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const DText& x) { return x.Tekst == "Świetlik"; }));
    Odczyt r18;
    r18.CzytajPlik("f04_r2018.dxf");
    // AC1032 is the version string of the R2018 fixture; the text check that follows relies on the
    // file having been read as that version.
    EXPECT_EQ(r18.dxf.WersjaAcad, "AC1032");
    r18.Rozwin();
    // Rozwin appends the copies after the file's own texts, so the last text is a block copy.
    EXPECT_EQ(r18.dxf.Obiekty.Teksty.back().Tekst, "żuraw"); // UTF-8 inside a block
}

// Checks where the drawing extents come from: the header when it holds real values, otherwise the
// entities after Rozwin.
TEST(OdczytDxf, ExtentsFromHeaderOrFromEntities)
{
    // f03 carries real header extents; the others carry ezdxf's unset 1e+20 and get them from the entities.
    for (const std::string nazwa : {"f01_r12", "f02_r12min", "f03_r2000", "f04_r2018"}) {
        SCOPED_TRACE(nazwa);
        const QJsonObject o = Wyrocznia(nazwa);
        Odczyt r;
        r.CzytajPlik(nazwa + ".dxf");
        r.Rozwin();
        // ZasiegZNaglowka records which of the two sources was used, and only f03 is expected to
        // use the header.
        const bool zNaglowka = nazwa == "f03_r2000";
        EXPECT_EQ(r.dxf.ZasiegZNaglowka, zNaglowka);
        const QJsonArray z = o.value(zNaglowka ? "header_extents" : "extents").toArray();
        // f02 has no inserts, so extents built from its entities equal ezdxf's box exactly.
        if (zNaglowka || nazwa == "f02_r12min") {
            EXPECT_NEAR(r.dxf.ExtMin.X, z[0].toDouble() * 10, 1e-6);
            EXPECT_NEAR(r.dxf.ExtMin.Y, z[1].toDouble() * 10, 1e-6);
            EXPECT_NEAR(r.dxf.ExtMax.X, z[2].toDouble() * 10, 1e-6);
            EXPECT_NEAR(r.dxf.ExtMax.Y, z[3].toDouble() * 10, 1e-6);
        } else {
            // Inserted blocks widen our extents beyond ezdxf's model-space box; the box must lie inside them.
            EXPECT_LE(r.dxf.ExtMin.X, z[0].toDouble() * 10 + 1e-6);
            EXPECT_LE(r.dxf.ExtMin.Y, z[1].toDouble() * 10 + 1e-6);
            EXPECT_GE(r.dxf.ExtMax.X, z[2].toDouble() * 10 - 1e-6);
            EXPECT_GE(r.dxf.ExtMax.Y, z[3].toDouble() * 10 - 1e-6);
            // A value below 1e6 shows that the header's unset 1e+20 was not carried into the
            // extents.
            EXPECT_LT(std::fabs(r.dxf.ExtMin.X), 1e6);
        }
    }
}

// The vertex lists of POLYLINE must match ezdxf one for one. X and Y are scaled by ten while Z is
// kept as read.
TEST(OdczytDxf, PolylineVerticesMatchEzdxfAndKeepOwnFields)
{
    const QJsonObject o = Wyrocznia("f02_r12min");
    Odczyt r;
    r.CzytajPlik("f02_r12min.dxf");
    const QJsonArray p = o.value("polylines").toArray();
    ASSERT_EQ(r.dxf.Obiekty.Polilinie.size(), static_cast<size_t>(p.size()));
    for (qsizetype i = 0; i < p.size(); ++i) {
        const auto& w = r.dxf.Obiekty.Polilinie[i].Wierzcholki;
        const QJsonArray v = p[i].toArray();
        ASSERT_EQ(w.size(), static_cast<size_t>(v.size())); // no header point taken for a vertex
        for (qsizetype k = 0; k < v.size(); ++k) {
            EXPECT_DOUBLE_EQ(w[k].X, v[k].toArray()[0].toDouble() * 10);
            EXPECT_DOUBLE_EQ(w[k].Y, v[k].toArray()[1].toDouble() * 10);
            EXPECT_DOUBLE_EQ(w[k].Z, v[k].toArray()[2].toDouble());
        }
    }
    // A closed R12 polyline stays closed although each VERTEX writes its own flags 0.
    Odczyt r12;
    r12.CzytajPlik("f01_r12.dxf");
    const DPolyline& z = r12.dxf.Obiekty.Polilinie[0];
    // Bit 1 of Flagi is the closed flag that the VERTEX records' own group 70 must not overwrite.
    EXPECT_EQ(z.Flagi & 1, 1);
    EXPECT_EQ(z.Warstwa, "Dzialki");
    EXPECT_EQ(z.Kolor, 2);
    EXPECT_EQ(z.Wierzcholki.size(), 4u);
}

// MTEXT groups 3 are appended in order, and the final group 1 ends the text.
TEST(OdczytDxf, MtextJoinsChunksBeforeGroupOne)
{
    const std::string s = Dxf({{0, "MTEXT"}, {3, "Pierwsza "}, {3, "druga "}, {1, "trzecia"}, {0, "EOF"}});
    Odczyt r;
    r.Czytaj(s);
    ASSERT_EQ(r.dxf.Obiekty.MTeksty.size(), 1u);
    EXPECT_EQ(r.dxf.Obiekty.MTeksty[0].Tekst, "Pierwsza druga trzecia");
}

// One small drawing touches many group codes. Each check shows how a value is stored: scaled by
// ten, kept as read, or ignored.
TEST(OdczytDxf, SettersStoreAsTheTableSays)
{
    const std::string s = Dxf(
        {{9, "$EXTMIN"}, {10, "1"},     {20, "2"},     {30, "3"},     {9, "$EXTMAX"},  {10, "4"},
         {20, "5"},      {9, "$OTHER"}, {10, "99"},    {0, "LINE"},   {5, "1A"},       {6, "DASHED"},
         {8, "L1"},      {10, "1"},     {20, "2"},     {11, "3"},     {21, "4"},       {39, "30"},
         {370, "45"},    {48, "2.5"},   {62, "256"},   {0, "XLINE"},  {10, "1"},       {20, "2"},
         {11, "3"},      {21, "4"},     {0, "CIRCLE"}, {10, "0"},     {20, "0"},       {40, "2.5"},
         {0, "ELLIPSE"}, {40, "0.5"},   {41, "0.1"},   {42, "6"},     {11, "1"},       {21, "2"},
         {0, "TEXT"},    {50, "90"},    {51, "15"},    {72, "65537"}, {73, "-1"},      {1, "\\U+0142\\U+00F3d\\U+017A"},
         {0, "INSERT"},  {50, "90"},    {41, "2"},     {42, "3"},     {2, "BLOK"},     {0, "LWPOLYLINE"},
         {10, "0"},      {20, "0"},     {10, "1"},     {20, "1"},     {42, "0.5"},     {10, "2"},
         {20, "0"},      {0, "SOLID"},  {10, "0"},     {20, "0"},     {11, "1"},       {21, "0"},
         {12, "0"},      {22, "1"},     {13, "1"},     {23, "1"},     {-1, "ignored"}, {0, "EOF"}});
    Odczyt r;
    r.Czytaj(s);
    EXPECT_TRUE(r.komunikaty.empty());
    const DTempDxf& d = r.dxf;
    // Header variables are read only after $EXTMIN or $EXTMAX. The 10 "99" after $OTHER must leave
    // ExtMax at 40, and group 30 leaves ExtMin.Z at 0.
    EXPECT_DOUBLE_EQ(d.ExtMin.X, 10);
    EXPECT_DOUBLE_EQ(d.ExtMin.Y, 20);
    EXPECT_DOUBLE_EQ(d.ExtMin.Z, 0);
    EXPECT_DOUBLE_EQ(d.ExtMax.X, 40);
    EXPECT_DOUBLE_EQ(d.ExtMax.Y, 50);
    const DLine& l = d.Obiekty.Linie.at(0);
    EXPECT_EQ(l.Uchwyt, "1A");
    EXPECT_EQ(l.TypLinii, "DASHED");
    EXPECT_EQ(l.Warstwa, "L1");
    EXPECT_DOUBLE_EQ(l.Poczatek.X, 10);
    EXPECT_DOUBLE_EQ(l.Poczatek.Y, 20);
    EXPECT_DOUBLE_EQ(l.Koniec.X, 30);
    EXPECT_DOUBLE_EQ(l.Koniec.Y, 40);
    // Thickness from group 39 is divided by ten (30 becomes 3), unlike coordinates, which are
    // multiplied.
    EXPECT_DOUBLE_EQ(l.Grubosc, 3.0);
    EXPECT_DOUBLE_EQ(l.SkalaTypuLinii, 2.5);
    // Colour 256 is stored as read, not replaced by the layer's colour.
    EXPECT_EQ(l.Kolor, 256);
    EXPECT_DOUBLE_EQ(d.Obiekty.Proste.at(0).Punkt.X, 10);
    // The XLINE point is scaled but its direction (3, 4) is kept as read.
    EXPECT_DOUBLE_EQ(d.Obiekty.Proste.at(0).Kierunek.X, 3);
    EXPECT_DOUBLE_EQ(d.Obiekty.Proste.at(0).Kierunek.Y, 4);
    // The circle radius, group 40 "2.5", is scaled like a coordinate to 25.
    EXPECT_DOUBLE_EQ(d.Obiekty.Okregi.at(0).Promien, 25);
    const DEllipse& e = d.Obiekty.Elipsy.at(0);
    // The ellipse ratio and its start and end parameters stay unscaled; only the major axis end,
    // group 11/21, is multiplied by ten.
    EXPECT_DOUBLE_EQ(e.Stosunek, 0.5);
    EXPECT_DOUBLE_EQ(e.ParametrPoczatkowy, 0.1);
    EXPECT_DOUBLE_EQ(e.ParametrKoncowy, 6);
    EXPECT_DOUBLE_EQ(e.OsGlowna.X, 10);
    EXPECT_DOUBLE_EQ(e.OsGlowna.Y, 20);
    const DText& t = d.Obiekty.Teksty.at(0);
    // Text rotation is stored ten times the file's degrees (90 becomes 900), unlike INSERT
    // rotation below, which stays 90.
    EXPECT_DOUBLE_EQ(t.Obrot, 900);
    EXPECT_DOUBLE_EQ(t.KatPochylenia, 15);
    // Group 72 "65537" is expected as 1 and group 73 "-1" stays -1.
    EXPECT_EQ(t.WyrownaniePoziome, 1);
    EXPECT_EQ(t.WyrownaniePionowe, -1);
    // The \U+ escapes decode to UTF-8 letters.
    EXPECT_EQ(t.Tekst, "łódź");
    const DInsert& w = d.Wstawienia.at(0);
    EXPECT_DOUBLE_EQ(w.Obrot, 90);
    EXPECT_DOUBLE_EQ(w.SkalaX, 2);
    EXPECT_DOUBLE_EQ(w.SkalaY, 3);
    EXPECT_EQ(w.NazwaBloku, "BLOK");
    const auto& lw = d.Obiekty.LWPolilinie.at(0).Wierzcholki;
    ASSERT_EQ(lw.size(), 3u);
    // A group 42 bulge goes into the Z of the vertex it follows. The first vertex keeps 0 and the
    // second takes 0.5.
    EXPECT_DOUBLE_EQ(lw[0].Z, 0);
    EXPECT_DOUBLE_EQ(lw[1].Z, 0.5);
    const auto& so = d.Obiekty.Wypelnienia.at(0).Wierzcholki;
    ASSERT_EQ(so.size(), 4u);
    // SOLID corners come from groups 10, 11, 12 and 13 in that order, each scaled by ten; the -1
    // group that follows is skipped without a message.
    EXPECT_DOUBLE_EQ(so[2].Y, 10);
    EXPECT_DOUBLE_EQ(so[3].X, 10);
}

// Inside BLOCK...ENDBLK the reader keeps the block's own name, layer, colour and base point and
// applies narrower rules to entities. The LINE after ENDBLK shows that top-level reading resumes.
TEST(OdczytDxf, ScopeDifferencesInsideBlocks)
{
    const std::string s = Dxf(
        {{0, "BLOCK"},  {2, "B"},  {8, "W"},  {10, "1"},     {20, "2"},   {62, "3"},  {0, "LWPOLYLINE"}, {10, "0"},
         {20, "0"},     {42, "1"}, {10, "1"}, {20, "0"},     {0, "TEXT"}, {51, "15"}, {1, "\xB3\xF3"}, // CP1250 "łó"
         {0, "INSERT"}, {2, "X"},  {10, "5"}, {0, "ENDBLK"}, {0, "LINE"}, {10, "7"},  {0, "EOF"}});
    Odczyt r;
    r.Czytaj(s);
    ASSERT_EQ(r.dxf.Bloki.size(), 1u);
    const DBlock& b = r.dxf.Bloki[0];
    EXPECT_EQ(b.Nazwa, "B");
    EXPECT_EQ(b.Warstwa, "W");
    EXPECT_EQ(b.Kolor, 3);
    EXPECT_DOUBLE_EQ(b.PunktBazowy.Y, 20);
    // Inside a block the group 42 bulge is not stored and the vertex Z stays 0, unlike at top
    // level in the setters test.
    EXPECT_DOUBLE_EQ(b.Obiekty.LWPolilinie.at(0).Wierzcholki[0].Z, 0); // no bulges inside blocks
    // Group 51 oblique is ignored inside a block, while at top level it sets KatPochylenia to 15.
    EXPECT_DOUBLE_EQ(b.Obiekty.Teksty.at(0).KatPochylenia, 0);
    EXPECT_EQ(b.Obiekty.Teksty.at(0).Tekst, "łó");
    EXPECT_TRUE(r.dxf.Wstawienia.empty()); // an INSERT inside a block is not read
    ASSERT_EQ(r.dxf.Obiekty.Linie.size(), 1u);
    // 70 is file X 7 scaled by ten, which shows top-level scaling resumes after ENDBLK.
    EXPECT_DOUBLE_EQ(r.dxf.Obiekty.Linie[0].Poczatek.X, 70); // after ENDBLK back at top level
}

TEST(OdczytDxf, BlockPlacementUsesBasePointAndScales)
{
    // Builds a file with block B whose base is (bazaX, bazaX), a LINE (0,0)-(1,0) and an ARC of
    // radius 5 from 0 to 90 degrees, followed by the given insert records and EOF.
    auto plik = [](const std::string& bazaX, const std::vector<std::pair<int, std::string>>& wstawienie) {
        std::vector<std::pair<int, std::string>> r = {
            {0, "BLOCK"}, {2, "B"},   {10, bazaX}, {20, bazaX}, {0, "LINE"}, {10, "0"}, {20, "0"},  {11, "1"},
            {21, "0"},    {0, "ARC"}, {10, "0"},   {20, "0"},   {40, "5"},   {50, "0"}, {51, "90"}, {0, "ENDBLK"}};
        r.insert(r.end(), wstawienie.begin(), wstawienie.end());
        r.push_back({0, "EOF"});
        return Dxf(r);
    };
    struct Przypadek {
        std::string baza;
        std::vector<std::pair<int, std::string>> wstawienie;
        double x0, y0, x1, y1;
    };
    // Expected line ends after scaling by ten. Case 1: the end (10,0) scaled by 2 and 3 is (20,0),
    // turned 90 degrees is (0,20), and plus (100,50) gives (100,70). Case 2: zero scales act as 1.
    // Case 3: missing scales act as 1. Case 4: base (10,10), so the start is (-10,-10), scaled
    // (-20,-30), turned (30,-20), and plus (1000,500) gives (1030,480).
    const std::vector<Przypadek> przypadki = {
        {"0", {{0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "5"}, {41, "2"}, {42, "3"}, {50, "90"}}, 100, 50, 100, 70},
        {"0", {{0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "5"}, {41, "0"}, {42, "0"}}, 100, 50, 110, 50},
        {"0", {{0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "5"}}, 100, 50, 110, 50},
        {"1",
         {{0, "INSERT"}, {2, "B"}, {10, "100"}, {20, "50"}, {41, "2"}, {42, "3"}, {50, "90"}},
         1030,
         480,
         1030,
         500},
    };
    // Each case gets a fresh Odczyt, so nothing carries over from the previous one.
    for (const auto& p : przypadki) {
        Odczyt r;
        r.Czytaj(plik(p.baza, p.wstawienie));
        r.Rozwin();
        ASSERT_EQ(r.dxf.Obiekty.Linie.size(), 1u);
        const DLine& l = r.dxf.Obiekty.Linie[0];
        EXPECT_NEAR(l.Poczatek.X, p.x0, 1e-9);
        EXPECT_NEAR(l.Poczatek.Y, p.y0, 1e-9);
        EXPECT_NEAR(l.Koniec.X, p.x1, 1e-9);
        EXPECT_NEAR(l.Koniec.Y, p.y1, 1e-9);
    }
    // Arc of radius 5, 0..90 degrees, scales 2 and 4, turned 30 degrees.
    Odczyt r;
    r.Czytaj(plik("0", {{0, "INSERT"}, {2, "B"}, {41, "2"}, {42, "4"}, {50, "30"}}));
    r.Rozwin();
    const DArc& a = r.dxf.Obiekty.Luki.at(0);
    // Radius 50 times 3, the mean of scales 2 and 4, gives 150. Both angles move by the 30-degree
    // turn: 0 becomes 30 and 90 becomes 120.
    EXPECT_DOUBLE_EQ(a.Promien, 150);
    EXPECT_DOUBLE_EQ(a.KatPoczatkowy, 30);
    EXPECT_DOUBLE_EQ(a.KatKoncowy, 120);
    // A mirrored insert keeps a positive radius.
    Odczyt m;
    m.Czytaj(plik("0", {{0, "INSERT"}, {2, "B"}, {41, "-1"}, {42, "1"}}));
    m.Rozwin();
    // With X scale -1 the radius stays 50, not -50.
    EXPECT_DOUBLE_EQ(m.dxf.Obiekty.Luki.at(0).Promien, 50);
    // Missing block, block inserted three times, duplicate names: the last one wins.
    const std::string trzy =
        Dxf({{0, "BLOCK"},  {2, "B"},  {0, "LINE"},   {11, "1"},     {0, "ENDBLK"}, {0, "BLOCK"},  {2, "B"},
             {0, "LINE"},   {11, "2"}, {0, "ENDBLK"}, {0, "INSERT"}, {2, "B"},      {0, "INSERT"}, {2, "NIE"},
             {0, "INSERT"}, {2, "B"},  {10, "1"},     {0, "INSERT"}, {2, "B"},      {10, "2"},     {0, "EOF"}});
    Odczyt t;
    // The second B, whose line ends at file X 2, replaces the first. INSERT NIE names no block and
    // adds nothing. The three B inserts sit at X 0, 1 and 2.
    t.Czytaj(trzy);
    t.Rozwin();
    ASSERT_EQ(t.dxf.Obiekty.Linie.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // After scaling, copy i runs from 10*i to 10*i + 20, for example 20..40 for the insert at
        // X 2.
        EXPECT_DOUBLE_EQ(t.dxf.Obiekty.Linie[i].Poczatek.X, 10.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(t.dxf.Obiekty.Linie[i].Koniec.X, 10.0 * static_cast<double>(i) + 20);
    }
    // Rozwin empties the block and insert lists once their copies are made.
    EXPECT_TRUE(t.dxf.Bloki.empty());
    EXPECT_TRUE(t.dxf.Wstawienia.empty());
}

TEST(OdczytDxf, MalformedFilesGiveTheirMessages)
{
    {
        Odczyt r; // a group-code line that is not an integer: a conversion error, no message
        // BladImportuDXF is thrown, and komunikaty stays empty in this case.
        EXPECT_THROW(r.CzytajPlik("bad_kod.dxf"), BladImportuDXF);
        EXPECT_TRUE(r.komunikaty.empty());
    }
    {
        Odczyt r; // a group code without its value line after EOF: the drawing is read
        // The dangling group code after EOF is never read, so the line before it survives.
        r.CzytajPlik("bad_nieparzysta.dxf");
        EXPECT_TRUE(r.komunikaty.empty());
        EXPECT_EQ(r.dxf.Obiekty.Linie.size(), 1u);
    }
    {
        Odczyt r; // a missing file
        EXPECT_THROW(r.CzytajPlik("brak.dxf"), BladImportuDXF);
        // A missing file throws and leaves exactly this one message.
        EXPECT_EQ(r.komunikaty, std::vector<std::string>{"Błąd przy zliczaniu bloków!"});
    }
    {
        Odczyt r; // binary DXF
        // Binary DXF is not parsed and ends in the same exception type as a missing file.
        EXPECT_THROW(r.CzytajPlik("f05_bin.dxf"), BladImportuDXF);
    }
    {
        Odczyt r; // a real that is not a number: what was read stays, slots never reached are dropped
        r.CzytajPlik("bad_real.dxf");
        EXPECT_EQ(r.komunikaty, std::vector<std::string>{"Błąd odczytu pliku .dxf!"});
        ASSERT_EQ(r.dxf.Obiekty.Linie.size(), 2u);
        // The read stops at the bad real with one message. Entities completed before it keep their
        // values, e.g. the first line's end Y of 40.
        EXPECT_DOUBLE_EQ(r.dxf.Obiekty.Linie[0].Koniec.Y, 40);
    }
    {
        Odczyt r; // records before the first entity are dropped
        r.CzytajPlik("bad_przed.dxf");
        EXPECT_TRUE(r.komunikaty.empty());
        ASSERT_EQ(r.dxf.Obiekty.Linie.size(), 1u);
    }
    {
        Odczyt r;
        r.CzytajPlik("bad_pusty.dxf");
        // An empty drawing must survive Rozwin with no message and no lines.
        r.Rozwin();
        EXPECT_TRUE(r.komunikaty.empty());
        EXPECT_TRUE(r.dxf.Obiekty.Linie.empty());
    }
}

// Counts announced in the file, such as paths, boundary handles, vertices and fit points, cannot
// make the reader keep more than the file holds or reserve memory for numbers it never reaches.
TEST(OdczytDxf, CountsThatLieAreBounded)
{
    Odczyt r;
    r.CzytajPlik("bad_liczby.dxf");
    EXPECT_TRUE(r.komunikaty.empty());
    const auto& k = r.dxf.Obiekty.Kreskowania;
    ASSERT_EQ(k.size(), 3u);
    // The first hatch announces one path; a second path in the file is not kept.
    ASSERT_EQ(k[0].Granice.size(), 1u); // a second path beyond the announced one is dropped
    EXPECT_EQ(k[0].Granice[0].Uchwyty, (std::vector<std::string>{"B1", "B2"}));
    EXPECT_TRUE(k[1].Granice.empty());
    ASSERT_EQ(k[2].Granice.size(), 1u); // huge counts allocate nothing in advance
    EXPECT_EQ(k[2].Granice[0].Uchwyty.size(), 1u);
    const auto& lw = r.dxf.Obiekty.LWPolilinie.at(0).Wierzcholki;
    // Only an X (group 10) opens a new vertex, so a Y or bulge before it has no vertex to go into.
    ASSERT_EQ(lw.size(), 2u); // Y and bulge before the first X are dropped
    EXPECT_DOUBLE_EQ(lw[0].Y, 20);
    EXPECT_DOUBLE_EQ(lw[0].Z, 0);
    const DMLine& ml = r.dxf.Obiekty.MLinie.at(0);
    ASSERT_EQ(ml.Wierzcholki.size(), 1u);
    ASSERT_EQ(ml.KierunkiUkosu.size(), 1u);
    EXPECT_DOUBLE_EQ(ml.KierunkiUkosu[0].X, 0);
    EXPECT_DOUBLE_EQ(ml.KierunkiUkosu[0].Y, 1);
    DSpline s = r.dxf.Obiekty.Splajny.at(0);
    // Only the three fit points actually read feed PunktySplajnu.
    EXPECT_EQ(PunktySplajnu(s).size(), 31u); // group 74 says 99, three fit points were read
    DSpline pusty = r.dxf.Obiekty.Splajny.at(1);
    // A spline with nothing read produces no points.
    EXPECT_TRUE(PunktySplajnu(pusty).empty());
}

// ZliczObiekty counts records by scope. A LAYER or DIMENSION inside a block counts neither as a
// layer nor as a top-level dimension, and VERTEX and SEQEND do not count as entities of their own.
TEST(OdczytDxf, CountPassCountsByScope)
{
    const std::string s = Dxf({{0, "LAYER"},
                               {2, "A"},
                               {0, "BLOCK"},
                               {0, "LINE"},
                               {0, "DIMENSION"},
                               {0, "LAYER"},
                               {0, "ENDBLK"},
                               {0, "POLYLINE"},
                               {0, "VERTEX"},
                               {0, "VERTEX"},
                               {0, "SEQEND"},
                               {0, "DIMENSION"}});
    Odczyt r;
    // A LINE whose code line "  0  " carries spaces on both sides is appended, to check that
    // padded code lines are trimmed.
    r.dxf.ZliczObiekty(std::string_view(s + "  0  \nLINE\n"));
    EXPECT_EQ(r.dxf.Warstwy.size(), 1u);
    EXPECT_EQ(r.dxf.Obiekty.Polilinie.size(), 1u);
    EXPECT_EQ(r.dxf.Obiekty.Linie.size(), 1u); // code line "  0  " counts as group 0
    EXPECT_EQ(r.dxf.Wymiary.size(), 1u);
    ASSERT_EQ(r.dxf.Bloki.size(), 1u);
    EXPECT_EQ(r.dxf.Bloki[0].Obiekty.Linie.size(), 1u);
    // LicznikiBlokow holds one row of counters per block; these two slots are checked as the
    // counting code fills them.
    EXPECT_EQ(r.dxf.Stan.LicznikiBlokow[0][16], 1);
    EXPECT_EQ(r.dxf.Stan.LicznikiBlokow[0][18], 0);
}

// Copies made by inserts, and boundaries pulled into hatches from other entities, are capped in
// proportion to what the file holds. Each case must come close to the cap without passing it and
// set exactly one of the two flags.
TEST(OdczytDxf, InsertCopiesStayProportionalToTheFile)
{
    // The copies and the hatch outlines may become 16 points for every point the file holds, plus an allowance
    // (lowered here from 10 million), counted as the drawing elements they make: each element weighs 16 points
    // besides its own points and its text. Beyond that, inserts get no copy, mentions no outline, and the import
    // says so.
    struct Przypadek {
        const char* opis;
        std::string blok;     // the block's entities, inserted 1000 times
        std::string wierzch;  // top-level entities
        size_t przeczytane;   // entities and points the file holds
        bool wstawienia;      // inserts are cut (else hatch mentions)
    };
    // 1500 bare LINE records, each counting as one read entity.
    std::string linie;
    for (int i = 0; i < 1500; ++i) {
        linie += "0\nLINE\n";
    }
    // One LWPOLYLINE of 1499 vertices: one entity plus 1499 points gives the 1500 read.
    std::string polilinia = "0\nLWPOLYLINE\n90\n1499\n";
    for (int i = 0; i < 1499; ++i) {
        polilinia += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 7) + "\n";
    }
    std::string okregi;
    for (int i = 0; i < 100; ++i) {
        okregi += "0\nCIRCLE\n10\n" + std::to_string(i) + "\n20\n0\n40\n1\n";
    }
    // A single MTEXT whose text holds 999 \P breaks, i.e. 1000 paragraphs, but counts as one read
    // entity.
    std::string akapity = "0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\n";
    for (int i = 0; i < 999; ++i) {
        akapity += "a\\P";
    }
    akapity += "a\n";
    // The same as above with ^J breaks, so both kinds of line break are weighed.
    std::string karety = "0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\n";
    for (int i = 0; i < 999; ++i) {
        karety += "a^J";
    }
    karety += "a\n";
    // One hatch whose boundary names the same polyline of 1499 vertices n times.
    auto obrys = [](int n) {
        std::string h = "0\nHATCH\n2\nSOLID\n91\n1\n92\n1\n97\n" + std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) {
            h += "330\nAB\n";
        }
        return h;
    };
    std::string poliliniaAB = polilinia;
    // Puts handle AB (group 5) right after the LWPOLYLINE record, so the hatch's group 330
    // references point to this polyline.
    poliliniaAB.insert(std::string("0\nLWPOLYLINE\n").size(), "5\nAB\n");
    const Przypadek przypadki[] = {
        {"1500 lines", linie, "", 1500, true},
        {"one polyline of 1499 vertices", polilinia, "", 1500, true},
        {"100 circles, 60 points each", okregi, "", 100, true},
        {"an MTEXT of 1000 paragraphs", akapity, "", 1, true},
        {"an MTEXT of 1000 lines broken by ^J", karety, "", 1, true},
        {"a hatch in a block naming a top-level polyline 20 times", obrys(20), poliliniaAB, 1500 + 21, true},
        {"a top-level hatch naming one polyline 200 times", "", poliliniaAB + obrys(200), 1500 + 201, false},
    };
    // Restores the global allowance when the test exits, including when an ASSERT leaves early, so
    // later tests see the default.
    struct Zapas {
        size_t stary = ZapasKopiiWstawien;
        ~Zapas() { ZapasKopiiWstawien = stary; }
    } zapas;
    // An allowance of 100000 makes the cap small enough to reach with a thousand inserts.
    ZapasKopiiWstawien = 100000;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        std::string s = Dxf({{0, "BLOCK"}, {2, "B"}}) + p.blok + "0\nENDBLK\n" + p.wierzch;
        // A thousand inserts of B for the insert cases. The top-level hatch case adds none, so
        // only the hatch boundaries can reach the cap.
        for (int i = 0; i < 1000 && p.wstawienia; ++i) {
            s += "0\nINSERT\n2\nB\n";
        }
        GGrafika g;
        // The flags are read right after the import because OdpiszOdDXF comes next and the flags
        // are taken from DaneDxf before it.
        g.CzytajDXFZDanych(s, {});
        const bool wstawienia = g.DaneDxf->PominietoWstawienia;
        const bool granice = g.DaneDxf->PominietoGranice;
        g.OdpiszOdDXF();
        // What was made, less what the file's own top level makes.
        size_t zrobione = 0;
        for (const auto& e : g.ElementyWczytane) {
            // The same weight the cap uses: 16 per element, plus its points, plus one per 8 bytes
            // of text.
            zrobione += 16 + e->Punkty.size() + e->Tekst.size() / 8;
        }
        // The file's own top-level polyline weighs 16 + 1499. It is subtracted because it is not a
        // copy.
        zrobione -= p.wierzch.empty() ? 0 : 16 + 1499;
        // Example: 1500 lines read give a cap of 100000 + 16 * 1500 = 124000.
        const size_t limit = 100000 + 16 * p.przeczytane;
        EXPECT_LE(zrobione, limit);
        // More than a third of the cap must be used, so the cap cuts late rather than dropping
        // everything.
        EXPECT_GT(zrobione, limit / 3); // what fits is made
        EXPECT_EQ(wstawienia, p.wstawienia); // the import says so once, afterwards
        EXPECT_EQ(granice, !p.wstawienia);
    }
    // A real file far below the cap must set neither flag.
    Odczyt f01;
    f01.CzytajPlik("f01_r12.dxf");
    f01.Rozwin();
    EXPECT_FALSE(f01.dxf.PominietoWstawienia);
    EXPECT_FALSE(f01.dxf.PominietoGranice);
}

// Reading stops at the EOF record. Anything after it, a blank line or junk, must not change the
// entities or add a message.
TEST(OdczytDxf, EndOfFileRecordEndsTheRead)
{
    // A blank line after EOF, junk after EOF: the drawing reads as ezdxf reads it, without a message.
    SprawdzZWyrocznia("f09_eof_pusta_linia.dxf", "f09_eof");
    SprawdzZWyrocznia("f09_eof_smieci.dxf", "f09_eof");
    // Cut short after a group code: read as far as it goes.
    const QJsonObject top = Wyrocznia("f09_eof").value("top").toObject();
    Odczyt r;
    r.CzytajPlik("f09_eof_uciety.dxf");
    EXPECT_TRUE(r.komunikaty.empty());
    SprawdzLiczby(r.dxf.Obiekty, top, "top");
    const DLine& l = r.dxf.Obiekty.Linie.at(1);
    EXPECT_DOUBLE_EQ(l.Poczatek.Y, 200);
    EXPECT_DOUBLE_EQ(l.Koniec.X, 300);
    // A stub text measurer that makes a text as wide as its byte count times its height. It lets
    // CzytajMapeDXF run in the test and is cleared at the end.
    MiernikTekstu = [](const std::string& t, const std::string&, int32_t h, int32_t, bool, bool) {
        return static_cast<int32_t>(t.size()) * h;
    };
    for (const std::string nazwa : {"f09_eof_pusta_linia.dxf", "f09_eof_smieci.dxf", "f09_eof_uciety.dxf"}) {
        std::vector<std::string> komunikaty;
        // The full map import must neither throw nor report anything for any of the three files.
        EXPECT_NO_THROW(CzytajMapeDXF(Sciezka(nazwa), [&](std::string_view t) { komunikaty.emplace_back(t); }))
            << nazwa;
        EXPECT_TRUE(komunikaty.empty()) << nazwa;
    }
    MiernikTekstu = nullptr;
}

// Niekompletny marks a file that stops inside a section. The read still keeps what it reached and
// adds no message.
TEST(OdczytDxf, AFileThatEndsInsideASectionIsIncomplete)
{
    // A copy or download cut short ends inside a section: the import goes as far as it can and says so afterwards.
    // A file that lacks only its EOF record, or ends at EOF with a section left open, is whole.
    std::string mapa;
    ASSERT_TRUE(WczytajPlikDxf(KWT_FIXTURES "/../../data/Mapy/Osiedle przykładowe.dxf", mapa));
    // The sample map must end with this exact 8-byte EOF record for the cuts below to remove just
    // that record.
    const std::string eof = "  0\nEOF\n";
    ASSERT_EQ(mapa.substr(mapa.size() - eof.size()), eof);
    const std::string sekcja = Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "5"}});
    // The "- 11" cut also removes the 11-byte "  0\nENDSEC\n" before EOF, which leaves a section
    // open without EOF.
    const std::pair<const char*, std::pair<std::string, bool>> przypadki[] = {
        {"the sample map", {mapa, false}},
        {"the sample map cut in half", {mapa.substr(0, 13727), true}},
        {"the sample map without its EOF record", {mapa.substr(0, mapa.size() - eof.size()), false}},
        {"the sample map without its last ENDSEC and EOF", {mapa.substr(0, mapa.size() - eof.size() - 11), true}},
        {"cut after a group code", {sekcja + " 21\n", true}},
        {"cut after a value", {sekcja + " 21\n5\n", true}},
        {"ended by EOF inside a section", {sekcja + " 21\n5\n  0\nEOF\n", false}},
        {"closed but without EOF", {sekcja + " 21\n5\n  0\nENDSEC\n", false}},
    };
    for (const auto& [opis, przypadek] : przypadki) {
        SCOPED_TRACE(opis);
        Odczyt r;
        r.Czytaj(przypadek.first);
        EXPECT_TRUE(r.komunikaty.empty());
        // An EOF record, or an ENDSEC with nothing open, counts as whole; ending in the middle of
        // a section does not.
        EXPECT_EQ(r.dxf.Niekompletny, przypadek.second);
        // Every case must yield at least one line or lightweight polyline, so the partial read is
        // not empty.
        EXPECT_FALSE(r.dxf.Obiekty.Linie.empty() && r.dxf.Obiekty.LWPolilinie.empty());
    }
    // The cut fixture file is flagged as incomplete when read from disk.
    Odczyt r;
    r.CzytajPlik("f09_eof_uciety.dxf");
    EXPECT_TRUE(r.dxf.Niekompletny);
}

// Fields of an MTEXT are taken only from before its embedded object, so the repeated groups there
// do not overwrite point, height or direction.
TEST(OdczytDxf, EmbeddedObjectEndsTheEntityFields)
{
    // An MTEXT with columns (AutoCAD 2018) repeats 10/20, 11/21, 40 and 41 in its embedded object.
    const QJsonArray m = Wyrocznia("f10_r2018").value("mtexts").toArray();
    Odczyt r;
    r.CzytajPlik("f10_r2018.dxf");
    ASSERT_EQ(r.dxf.Obiekty.MTeksty.size(), static_cast<size_t>(m.size()));
    for (qsizetype i = 0; i < m.size(); ++i) {
        const DMText& t = r.dxf.Obiekty.MTeksty[static_cast<size_t>(i)];
        const QJsonArray w = m[i].toArray();
        EXPECT_DOUBLE_EQ(t.Punkt.X, w[0].toDouble() * 10);
        EXPECT_DOUBLE_EQ(t.Punkt.Y, w[1].toDouble() * 10);
        EXPECT_DOUBLE_EQ(t.Wysokosc, w[2].toDouble() * 10);
        // Direction X stays 0 because the embedded object's group 11 is ignored.
        EXPECT_DOUBLE_EQ(t.Kierunek.X, 0);
    }
    // 300 is the width from the MTEXT's own group 41, not the embedded object's.
    EXPECT_DOUBLE_EQ(r.dxf.Obiekty.MTeksty[0].Szerokosc, 300);
}

// In a polyface POLYLINE, the face records come as VERTEX too but must not be added to
// Wierzcholki, which then matches ezdxf's vertex list.
TEST(OdczytDxf, PolyfaceFaceRecordsAreNoVertices)
{
    const QJsonArray p = Wyrocznia("f10_r2018").value("polyface").toArray();
    Odczyt r;
    r.CzytajPlik("f10_r2018.dxf");
    ASSERT_EQ(r.dxf.Obiekty.Polilinie.size(), 1u);
    const auto& w = r.dxf.Obiekty.Polilinie[0].Wierzcholki;
    const QJsonArray v = p[0].toArray();
    ASSERT_EQ(w.size(), static_cast<size_t>(v.size()));
    for (qsizetype k = 0; k < v.size(); ++k) {
        EXPECT_DOUBLE_EQ(w[static_cast<size_t>(k)].X, v[k].toArray()[0].toDouble() * 10);
        EXPECT_DOUBLE_EQ(w[static_cast<size_t>(k)].Y, v[k].toArray()[1].toDouble() * 10);
    }
}

// One block is expanded for both a dimension and an insert. The insert copy is transformed and
// takes every kind but XLINE and RAY; the dimension copy takes eight kinds as drawn in the block.
TEST(OdczytDxf, DimensionCopiesHoldEightListsUnplacedWithoutFlags)
{
    // The same block as a dimension's and an insert's: the dimension copy keeps POINT, LINE, POLYLINE, LWPOLYLINE,
    // SOLID, TEXT, MTEXT and HATCH, untransformed, and its polylines and solids lose their flags.
    const std::string s = Dxf({{0, "BLOCK"},      {2, "*D1"},        {0, "POINT"},  {10, "1"},     {20, "1"},
                               {0, "LINE"},       {10, "1"},         {20, "2"},     {11, "3"},     {21, "4"},
                               {0, "POLYLINE"},   {70, "1"},         {0, "VERTEX"}, {10, "0"},     {20, "0"},
                               {0, "VERTEX"},     {10, "1"},         {20, "0"},     {0, "SEQEND"}, {0, "LWPOLYLINE"},
                               {70, "129"},       {10, "0"},         {20, "5"},     {10, "1"},     {20, "5"},
                               {0, "SOLID"},      {70, "1"},         {10, "0"},     {20, "0"},     {11, "1"},
                               {21, "0"},         {12, "0"},         {22, "1"},     {0, "TEXT"},   {10, "2"},
                               {20, "2"},         {1, "12"},         {0, "MTEXT"},  {10, "3"},     {20, "3"},
                               {1, "m"},          {0, "HATCH"},      {2, "SOLID"},  {0, "ARC"},    {40, "1"},
                               {0, "CIRCLE"},     {40, "1"},         {0, "ELLIPSE"}, {11, "1"},    {0, "LEADER"},
                               {10, "0"},         {0, "MLINE"},      {11, "0"},     {0, "SPLINE"}, {0, "XLINE"},
                               {0, "RAY"},        {0, "ENDBLK"},     {0, "DIMENSION"}, {2, "*D1"}, {10, "50"},
                               {20, "60"},        {0, "INSERT"},     {2, "*D1"},    {10, "100"},   {20, "0"},
                               {0, "EOF"}});
    // After Rozwin the insert's copies come first in each list, then the dimension's.
    Odczyt r;
    r.Czytaj(s);
    r.Rozwin();
    const DEntities& e = r.dxf.Obiekty;
    // The insert's copy first (all lists but XLINE and RAY), then the dimension's.
    EXPECT_EQ(e.Punkty.size(), 2u);
    EXPECT_EQ(e.Linie.size(), 2u);
    EXPECT_EQ(e.Polilinie.size(), 2u);
    EXPECT_EQ(e.LWPolilinie.size(), 2u);
    EXPECT_EQ(e.Wypelnienia.size(), 2u);
    EXPECT_EQ(e.Teksty.size(), 2u);
    EXPECT_EQ(e.MTeksty.size(), 2u);
    EXPECT_EQ(e.Kreskowania.size(), 2u);
    EXPECT_EQ(e.Luki.size(), 1u);
    EXPECT_EQ(e.Okregi.size(), 1u);
    EXPECT_EQ(e.Elipsy.size(), 1u);
    EXPECT_EQ(e.Odnosniki.size(), 1u);
    EXPECT_EQ(e.MLinie.size(), 1u);
    EXPECT_EQ(e.Splajny.size(), 1u);
    EXPECT_TRUE(e.Proste.empty());
    EXPECT_TRUE(e.Polproste.empty());
    // 1010 is the block's X 10 plus the insert point's 1000.
    EXPECT_DOUBLE_EQ(e.Linie[0].Poczatek.X, 1010); // placed at the insertion point
    EXPECT_DOUBLE_EQ(e.Linie[1].Poczatek.X, 10);   // the dimension's: as in the block
    EXPECT_DOUBLE_EQ(e.Linie[1].Koniec.Y, 40);
    EXPECT_DOUBLE_EQ(e.Punkty[1].Punkt.X, 10);
    EXPECT_DOUBLE_EQ(e.Teksty[1].Punkt.X, 20);
    EXPECT_DOUBLE_EQ(e.MTeksty[1].Punkt.Y, 30);
    // Flags 129 survive in the insert copy but are cleared to 0 in the dimension copy, as are the
    // POLYLINE and SOLID flags below.
    EXPECT_EQ(e.LWPolilinie[0].Flagi, 129); // an insert's copy keeps the LWPOLYLINE flags
    EXPECT_EQ(e.LWPolilinie[1].Flagi, 0);
    EXPECT_EQ(e.Polilinie[1].Flagi, 0);
    EXPECT_EQ(e.Wypelnienia[1].Flagi, 0);
    EXPECT_EQ(e.Polilinie[1].Wierzcholki.size(), 2u);
}

TEST(OdczytDxf, LineEndsAndByteOrderMark)
{
    const std::vector<std::pair<int, std::string>> linia = {{0, "LINE"}, {8, "0"},  {10, "1"}, {20, "2"},
                                                            {11, "3"},   {21, "4"}, {0, "EOF"}};
    // Every combination of \n, \r\n or bare \r line ends, with or without a leading UTF-8 byte
    // order mark, must read the same line.
    for (const char* koniec : {"\n", "\r\n", "\r"}) {
        for (const bool bom : {false, true}) {
            Odczyt r;
            r.Czytaj((bom ? "\xEF\xBB\xBF" : "") + Dxf(linia, false, koniec));
            ASSERT_EQ(r.dxf.Obiekty.Linie.size(), 1u);
            EXPECT_DOUBLE_EQ(r.dxf.Obiekty.Linie[0].Koniec.Y, 40);
            // Layer "0" shows the value line was read without a leftover \r or BOM byte.
            EXPECT_EQ(r.dxf.Obiekty.Linie[0].Warstwa, "0");
        }
    }
}
