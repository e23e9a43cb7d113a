// kodowanie_test.cpp: the code pages of the program's text files: an older project member in CP1250 (converted by
// iconv) reads every letter and is written back as UTF-8, so does one that Free Pascal wrote in CP1250 with lines
// that are valid UTF-8 on their own; one Polish label in CP1250 or UTF-8 reads right in a project member, a
// configuration member and the contact data; contact and configuration fields that start with U+FEFF keep it through
// a save and a reload.
#include "common/pliki.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/textfile.h"

#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::LineReader;

namespace {

QByteArray ZapiszBiezacy()
{
    platform::LineWriter w;
    ZapiszProjekt(w);
    return w.data();
}

class Kodowanie : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
    }
    void TearDown() override { InicjujObiekty(5); }

    QTemporaryDir katalog;
};

TEST_F(Kodowanie, ProjectMemberInCp1250ReadsEveryLetterAndWritesBackAsUtf8)
{
    // Free Pascal's member: "S1 Łódź", "Ż-2", "Kineta 90° ąę", "Rzędna 118,75 m n.p.m." and more.
    const QString utf8 = QStringLiteral(KWT_FIXTURES "/network/projekt_fpc.kw");
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                          QStringLiteral("CP1250"), utf8});
    ASSERT_TRUE(iconv.waitForFinished(30000));
    ASSERT_EQ(iconv.exitCode(), 0) << iconv.readAllStandardError().toStdString();
    const QByteArray cp1250 = iconv.readAllStandardOutput();
    const QByteArray wzor = WczytajPlik(utf8);
    ASSERT_NE(cp1250, wzor);
    platform::LineReader r = platform::LineReader::fromBytes(cp1250);
    CzytajProjekt(r);
    ASSERT_FALSE(TablicaStudni.empty());
    EXPECT_EQ(TablicaStudni[0]->ozn, "S1 Łódź");
    EXPECT_EQ(ZapiszBiezacy(), wzor);
}

TEST_F(Kodowanie, FreePascalCp1250MemberKeepsEveryLetterThroughSaveAndReopen)
{
    // tests/tools/fpc_projekt/fpc_projekt_cp1250.pas: "STUDNIA RÓŻNICOWA" is R D3 AF N in CP1250, which read line by
    // line as UTF-8 would be "RӯNICOWA"; "DÓŁ 2" would be "Dӣ 2".
    const QByteArray cp1250 = WczytajPlik(QStringLiteral(KWT_FIXTURES "/network/projekt_fpc_cp1250.kw"));
    const std::string roznicowa = "STUDNIA RÓŻNICOWA";
    const std::string dol = "DÓŁ 2";
    auto litery = [&](const TDaneProjektu& d) {
        ASSERT_EQ(d.Studnie.size(), 2u);
        const TWezel& a = *d.Studnie[0];
        const TWezel& b = *d.Studnie[1];
        EXPECT_EQ(a.ozn, roznicowa);
        EXPECT_EQ(a.typ, "Studnia DN1000 żelbetowa");
        EXPECT_EQ(a.Konfiguracja, "Łódź");
        EXPECT_EQ(a.WlotyZegar[0].ozn, dol);
        EXPECT_EQ(a.WlotyZegar[0].typ, "PVC ścianka");
        EXPECT_EQ(b.ozn, dol);
        EXPECT_EQ(b.typ, "KÓŁKO ÓŻ");
        EXPECT_EQ(b.Konfiguracja, roznicowa);
        ASSERT_TRUE(d.Wektor);
        ASSERT_EQ(d.Wektor->Elementy.size(), 2u);
        EXPECT_EQ(d.Wektor->Elementy[0]->Tekst, roznicowa);
        EXPECT_EQ(d.Wektor->Elementy[0]->NazwaCzcionki, "KÓŁKO ÓŻ");
        EXPECT_EQ(d.Wektor->Elementy[1]->Tekst, dol);
    };
    LineReader r = LineReader::fromBytes(cp1250);
    TDaneProjektu dane = ParsujProjekt(r);
    litery(dane);
    // Read in runs, as a member written in chunks is, each run in the code page of the whole member.
    const qsizetype pierwszy = cp1250.indexOf("Elementy\r\n1\r\n") + 13;
    const qsizetype drugi = cp1250.indexOf("\r\n11\r\n0\r\n", pierwszy) + 2;
    ASSERT_GT(drugi, pierwszy);
    litery(ParsujProjekt(cp1250, {uint64_t(pierwszy), uint64_t(drugi)}));

    // Saved, the member is the same text in UTF-8; opened again, every letter is there.
    UstawProjekt(std::move(dane));
    const QByteArray zapisany = ZapiszBiezacy();
    EXPECT_EQ(zapisany, QString(QStringDecoder("windows-1250")(cp1250)).toUtf8());
    LineReader znowu = LineReader::fromBytes(zapisany);
    litery(ParsujProjekt(znowu));
}

TEST_F(Kodowanie, PolishLabelsReadRightInEitherEncodingThroughEveryReader)
{
    // A file whose only Polish text is one label: in CP1250 "RÓŻNICOWA" and "DÓŁ" make the whole file valid UTF-8
    // ("RӯNICOWA", "Dӣ"), "Łódź" and "ŻÓŁĆ" do not. A project member, a configuration member and the contact data,
    // each written by the program and given in CP1250 or in UTF-8, read the label right.
    const QStringList slowa = {QStringLiteral("RÓŻNICOWA"), QStringLiteral("DÓŁ"), QStringLiteral("Łódź"),
                               QStringLiteral("ŻÓŁĆ")};
    for (const QString& slowo : slowa) {
        TablicaStudni.clear();
        TablicaStudni.push_back(std::make_unique<TWezel>());
        TablicaStudni[0]->ozn = slowo.toStdString();
        TKonfiguracjaStudni k;
        k.Nazwa = slowo;
        TDaneKontaktowe d;
        TRekordKontrolki e;
        e.Rodzaj = RodzajRekordu::Edycja;
        e.Nazwa = QStringLiteral("LE_Firma");
        e.Tekst = slowo;
        d.Rekordy = {e};
        const QByteArray projekt = ZapiszBiezacy();
        const QByteArray konfiguracja = TekstKonfiguracji(k);
        const QByteArray kontakty = TekstDanychKontaktowych(d);
        for (const bool cp1250 : {true, false}) {
            SCOPED_TRACE((slowo + (cp1250 ? " cp1250" : " utf-8")).toStdString());
            auto kodowanie = [&](const QByteArray& utf8) {
                return cp1250 ? QByteArray(QStringEncoder("windows-1250")(QString::fromUtf8(utf8))) : utf8;
            };
            LineReader r = LineReader::fromBytes(kodowanie(projekt));
            const TDaneProjektu dane = ParsujProjekt(r);
            ASSERT_EQ(dane.Studnie.size(), 1u);
            EXPECT_EQ(QString::fromStdString(dane.Studnie[0]->ozn), slowo);
            EXPECT_EQ(ParsujKonfiguracje(kodowanie(konfiguracja)).Nazwa, slowo);
            const TDaneKontaktowe dz = ParsujDaneKontaktowe(kodowanie(kontakty));
            ASSERT_EQ(dz.Rekordy.size(), 1u);
            EXPECT_EQ(dz.Rekordy[0].Tekst, slowo);
        }
    }
}

TEST_F(Kodowanie, ContactAndConfigurationFieldsStartingWithByteOrderMarkSurviveSaveAndReload)
{
    // Only a file's first bytes are a byte-order mark: a header or a name that starts with U+FEFF keeps it.
    const QString bom = QString(QChar(0xFEFF));
    TDaneKontaktowe d;
    d.Naglowek = bom + bom + QStringLiteral("Dane");
    TRekordKontrolki e;
    e.Rodzaj = RodzajRekordu::Edycja;
    e.Nazwa = QStringLiteral("LE_Bet_TypStud15");
    e.Szerokosc = 438;
    e.Tekst = bom + QStringLiteral("Firma Żuraw");
    e.Podpis = bom;
    d.Rekordy = {e};
    const QString kontakty = katalog.filePath(QStringLiteral("Kontakty.stp"));
    ZapiszDaneKontaktowe(kontakty, d);
    const TDaneKontaktowe dz = CzytajDaneKontaktowe(kontakty);
    EXPECT_EQ(dz, d);

    TKonfiguracjaStudni k;
    k.Nazwa = bom + QStringLiteral("Studnia");
    e.Nazwa = QStringLiteral("LE1");
    e.Tekst = bom + QStringLiteral("Właz D400");
    k.Rekordy = {e};
    k.Uwagi = {bom + QStringLiteral("Uwaga")};
    const QString stp = katalog.filePath(QStringLiteral("Studnia.stp"));
    ZapiszPlikKonfiguracji(stp, k);
    const TKonfiguracjaStudni kz = CzytajPlikKonfiguracji(stp);
    EXPECT_EQ(kz, k);
}

} // namespace
