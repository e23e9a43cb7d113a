// kodowanie_test.cpp: the code pages of drawing files: an older file in CP1250 (converted by iconv) reads every
// letter and is written back as UTF-8; a text that starts with U+FEFF keeps it through a write and a read.
#include "common/pliki.h"
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/textfile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file's bytes in CP1250, as iconv converts them.
QByteArray WCp1250(const QString& plik)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                      QStringLiteral("CP1250"), plik});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

void Zapisz(const QString& plik, const QByteArray& dane)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dane);
}

GElement& Tekst(GGrafika& g, const std::string& tekst, const std::string& czcionka)
{
    auto e = std::make_unique<GElement>();
    e->Rodzaj = rgTekst;
    e->Tekst = tekst;
    e->NazwaCzcionki = czcionka;
    e->WysokoscZaokraglona = 12;
    e->Punkty = {{10, 20}, {10, 32}, {60, 32}, {60, 20}};
    g.Elementy.push_back(std::move(e));
    return *g.Elementy.back();
}

class KodowanieTest : public ::testing::Test {
  protected:
    void SetUp() override { UstawDomyslne(5); }

    QString Plik(const char* nazwa) const { return katalog.filePath(QString::fromLatin1(nazwa)); }

    QTemporaryDir katalog;
};

TEST_F(KodowanieTest, OlderCp1250FilesReadEveryLetterAndWriteBackAsUtf8)
{
    // Free Pascal's file ("Łuk", "Rzędna 118,75 m n.p.m.") and texts of our own; in CP1250 "STUDNIA RÓŻNICOWA" and
    // "DÓŁ 2" are valid UTF-8 on their own ("RӯNICOWA", "Dӣ 2"), the file as a whole is not.
    GGrafika wlasny;
    Tekst(wlasny, "STUDNIA RÓŻNICOWA", "Arial");
    Tekst(wlasny, "Zażółć gęślą jaźń", "Arial Narrow");
    Tekst(wlasny, "DÓŁ 2", "KÓŁKO");
    wlasny.ZapiszMGF(Plik("wlasny.mgf"));
    // A file of one such label is valid UTF-8 as a whole in CP1250.
    GGrafika jeden;
    Tekst(jeden, "STUDNIA RÓŻNICOWA", "Arial");
    jeden.ZapiszMGF(Plik("jeden.mgf"));
    for (const QString& utf8 :
         {QStringLiteral(KWT_FIXTURES "/drawing/rysunek_fpc.mgf"), Plik("jeden.mgf"), Plik("wlasny.mgf")}) {
        SCOPED_TRACE(utf8.toStdString());
        const QByteArray cp1250 = WCp1250(utf8);
        ASSERT_NE(cp1250, WczytajPlik(utf8)) << "the file holds Polish letters";
        Zapisz(Plik("cp1250.mgf"), cp1250);
        GGrafika wzor;
        wzor.CzytajMGF(utf8);
        GGrafika g;
        g.CzytajMGF(Plik("cp1250.mgf"));
        ASSERT_EQ(g.Elementy.size(), wzor.Elementy.size());
        for (size_t i = 0; i < g.Elementy.size(); ++i) {
            EXPECT_EQ(g.Elementy[i]->Tekst, wzor.Elementy[i]->Tekst) << i;
            EXPECT_EQ(g.Elementy[i]->NazwaCzcionki, wzor.Elementy[i]->NazwaCzcionki) << i;
            EXPECT_EQ(g.Elementy[i]->NazwaTypuLinii, wzor.Elementy[i]->NazwaTypuLinii) << i;
        }
        // Written back, the file is the UTF-8 one again.
        g.ZapiszMGF(Plik("znowu.mgf"));
        wzor.ZapiszMGF(Plik("wzor.mgf"));
        EXPECT_EQ(WczytajPlik(Plik("znowu.mgf")), WczytajPlik(Plik("wzor.mgf")));
        // The same block read from an open file.
        platform::LineReader r = platform::LineReader::fromBytes(cp1250);
        GGrafika pro;
        pro.OdpiszOdPRO(r);
        ASSERT_EQ(pro.Elementy.size(), wzor.Elementy.size());
        EXPECT_EQ(pro.Elementy.back()->Tekst, wzor.Elementy.back()->Tekst);
    }
    for (const char* tekst : {"Zażółć gęślą jaźń", "STUDNIA RÓŻNICOWA", "DÓŁ 2", "KÓŁKO"}) {
        EXPECT_EQ(WczytajPlik(Plik("znowu.mgf")).count(tekst), 1) << tekst;
    }
}

TEST_F(KodowanieTest, TextStartingWithByteOrderMarkKeepsIt)
{
    // Only a file's first bytes are a byte-order mark: one at the start of a text line is the text's.
    GGrafika g;
    Tekst(g, "\xEF\xBB\xBFStudnia", "\xEF\xBB\xBF");
    Tekst(g, "\xEF\xBB\xBFŻuraw", "Arial");
    g.ZapiszMGF(Plik("bom.mgf"));
    GGrafika z;
    z.CzytajMGF(Plik("bom.mgf"));
    ASSERT_EQ(z.Elementy.size(), 2u);
    EXPECT_EQ(z.Elementy[0]->Tekst, "\xEF\xBB\xBFStudnia");
    EXPECT_EQ(z.Elementy[0]->NazwaCzcionki, "\xEF\xBB\xBF");
    EXPECT_EQ(z.Elementy[1]->Tekst, "\xEF\xBB\xBFŻuraw");
    z.ZapiszMGF(Plik("bom2.mgf"));
    EXPECT_EQ(WczytajPlik(Plik("bom2.mgf")), WczytajPlik(Plik("bom.mgf")));
}

} // namespace
