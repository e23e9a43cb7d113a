// kodowanie_test.cpp: the code pages of the program's text files: an older project member in CP1250 (converted by
// iconv) reads every letter and is written back as UTF-8; contact and configuration fields that start with U+FEFF
// keep it through a save and a reload.
#include "common/pliki.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/textfile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST_F(Kodowanie, ContactAndConfigurationFieldsStartingWithByteOrderMarkSurviveSaveAndReload)
{
    // Only a file's first bytes are a byte-order mark.
    const QString bom = QString(QChar(0xFEFF));
    TDaneKontaktowe d;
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
    ASSERT_EQ(dz.Rekordy.size(), 1u);
    EXPECT_EQ(dz.Rekordy[0].Tekst, e.Tekst);
    EXPECT_EQ(dz.Rekordy[0].Podpis, bom);

    TKonfiguracjaStudni k;
    k.Nazwa = QStringLiteral("Studnia");
    e.Nazwa = QStringLiteral("LE1");
    e.Tekst = bom + QStringLiteral("Właz D400");
    k.Rekordy = {e};
    k.Uwagi = {bom + QStringLiteral("Uwaga")};
    const QString stp = katalog.filePath(QStringLiteral("Studnia.stp"));
    ZapiszPlikKonfiguracji(stp, k);
    const TKonfiguracjaStudni kz = CzytajPlikKonfiguracji(stp);
    ASSERT_EQ(kz.Rekordy.size(), 1u);
    EXPECT_EQ(kz.Rekordy[0].Tekst, e.Tekst);
    EXPECT_EQ(kz.Uwagi, k.Uwagi);
}

} // namespace
