// raport_pdf_test.cpp: the report exported to PDF from the preview and read back with tools nobody here wrote:
// qpdf checks the file, pdfinfo its title, creator and pages, pdftotext its texts, pdffonts the embedded fonts, and
// a pdftoppm raster at 96 dpi shows the clock lines where the inlets point and nowhere else.
#include "network/mcObiekty.h"
#include "platform/report.h"
#include "platform/report_preview.h"
#include "srodowisko.h"
#include "ui/wsRaport.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

struct Wynik {
    int kod = -1;
    QString wyjscie;
};

Wynik Uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    if (!p.waitForFinished(60000)) {
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

bool Narzedzia()
{
    for (const char* n : {"qpdf", "pdfinfo", "pdftotext", "pdffonts", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(n)).isEmpty()) {
            return false;
        }
    }
    return true;
}

// Whether a dark pixel lies within one pixel of (x, y).
bool Ciemny(const QImage& obraz, double x, double y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c =
                obraz.pixelColor(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy);
            if (std::max({c.red(), c.green(), c.blue()}) < 96) {
                return true;
            }
        }
    }
    return false;
}

// How many points along the ray from the clock centre (page pixels at 96 dpi), 15 to 55 units out in direction a
// (degrees counter-clockwise, y up), lie on dark pixels.
int CiemneNaPromieniu(const QImage& obraz, QPointF srodek, double a)
{
    int n = 0;
    for (int r = 15; r <= 55; r += 5) {
        n += Ciemny(obraz, srodek.x() + r * std::cos(a * M_PI / 180), srodek.y() - r * std::sin(a * M_PI / 180));
    }
    return n;
}

std::unique_ptr<TWezel> Studnia(const std::string& ozn, const std::string& konfiguracja)
{
    auto w = std::make_unique<TWezel>();
    w->ozn = ozn;
    w->typ = konfiguracja;
    w->Konfiguracja = konfiguracja;
    w->rzT = 101.5;
    w->rzD = 98.25;
    w->WlotyZegar[0] = {"", "lita PVC-U SN8", 200, 98.25, 0};
    w->WlotyZegar[1] = {"", "Żeliwo ciśnieniowe", 160, 98.40, 135};
    w->WlotyZegar[2] = {"", "lita PVC-U SN8", 160, 98.30, 300};
    return w;
}

class EksportPdf : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!Narzedzia()) {
            GTEST_SKIP() << "poppler-utils or qpdf missing";
        }
        mJezyk = QLocale();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        ASSERT_TRUE(forma->Uruchomiony());
        ZaznaczoneStudnie.clear();
    }
    void TearDown() override
    {
        ZaznaczoneStudnie.clear();
        QLocale::setDefault(mJezyk);
    }

    Srodowisko s;
    std::unique_ptr<TFORMA> forma = s.Uruchom();
    QLocale mJezyk;
};

TEST_F(EksportPdf, PlikCzytanyNarzedziamiPoppleraIQpdf)
{
    // The two configurations of the data archive are in the project; the contact data typed in its panel.
    ASSERT_TRUE(forma->CLB_Typy->findItems(QStringLiteral("Studnia DN600"), Qt::MatchExactly).size() == 1);
    ASSERT_TRUE(forma->CLB_Typy->findItems(QStringLiteral("Studnia DN600 SN8"), Qt::MatchExactly).size() == 1);
    for (int i = 1; i <= 4; ++i) {
        ZaznaczoneStudnie.push_back(Studnia("K" + std::to_string(i), i <= 2 ? "Studnia DN600" : "Studnia DN600 SN8"));
    }
    forma->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud15"))->setText(QStringLiteral("Gmina Żółkiewka"));
    forma->ButZpiszKontaktClick();
    forma->CB_DaneKont->setChecked(true);
    forma->CB_TypyStud->setChecked(true);
    forma->CB_ZegaryStud->setChecked(true);
    // Kept in the build tree for a look after the run.
    const QString pdf = QStringLiteral(KWT_TEST_OUT "/raport/Raport.pdf");
    QFile::remove(pdf);
    QDir().mkpath(QFileInfo(pdf).path());
    // The preview is driven as the user would: "Eksport PDF", the file chosen in the save dialog.
    s.dialogi.answerSaveFile(pdf);
    s.dialogi.onReport([&](const std::vector<platform::PreparedPage>& strony) {
        platform::ReportPreview podglad(strony, s.dialogi);
        EXPECT_EQ(podglad.zoom(), 1.0);
        podglad.exportPdf();
    });
    forma->MenuRaport_ZSClick();
    ASSERT_TRUE(QFile::exists(pdf));
    const auto& log = s.dialogi.log();
    const auto zapis = std::find_if(log.begin(), log.end(), [](const auto& a) { return a.kind == Kind::SaveFile; });
    ASSERT_NE(zapis, log.end());
    EXPECT_EQ(zapis->fileName, QStringLiteral("Raport.pdf"));
    EXPECT_EQ(zapis->defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(s.dialogi.texts(Kind::OpenDocument), QStringList{pdf});

    EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).kod, 0);

    const QString info = Uruchom(QStringLiteral("pdfinfo"), {pdf}).wyjscie;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Raport\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+TELBRA\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
        << info.toStdString();

    const QString tekst =
        Uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).wyjscie;
    for (const char* t : {"ZEGARY STUDNI",
                          "STUDNIA K1",
                          "STUDNIA K4",
                          "101,50",
                          "98,25",
                          "3,25",
                          "15,0",
                          "5,0",
                          "Żeliwo ciśnieniowe",
                          "Konfiguracja studni",
                          "Rzędna",
                          "terenu [m]",
                          "Średnica",
                          "Wysokość dna",
                          "Kąt [°]",
                          "Strona 1 z 5",
                          "Strona 5 z 5",
                          "WLOT5",
                          "135",
                          "300",
                          "ZAMAWIAJĄCY:",
                          "Gmina Żółkiewka",
                          "NUMER ZAMÓWIENIA:",
                          "KONFIGURACJA STUDNI",
                          "RURA TRZONOWA:",
                          "K1, K2,",
                          "K3, K4,",
                          "Przykładowa konfiguracja studni"}) {
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t;
    }

    const QStringList czcionki = Uruchom(QStringLiteral("pdffonts"), {pdf}).wyjscie.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(czcionki.size(), 2);
    for (const QString& wiersz : czcionki.mid(2)) {
        // name, type (one or two words), encoding, emb, sub, uni, object, id
        const QStringList pola = wiersz.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(pola.size(), 7);
        EXPECT_EQ(pola[pola.size() - 5], QStringLiteral("yes")) << wiersz.toStdString();
        EXPECT_TRUE(pola[0].contains(QStringLiteral("Narrow"))) << wiersz.toStdString();
    }

    const QString obrazy = QStringLiteral(KWT_TEST_OUT "/raport/strona");
    ASSERT_EQ(Uruchom(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-f"),
                       QStringLiteral("4"), QStringLiteral("-l"), QStringLiteral("4"), pdf, obrazy})
                  .kod,
              0);
    const QImage strona(obrazy + QStringLiteral("-4.png"));
    ASSERT_FALSE(strona.isNull());
    const double m = 10 * platform::reportUnitsPerMm;
    for (const QPointF srodek : SrodkiZegarow) {
        const QPointF c = srodek + QPointF(m, m);
        EXPECT_EQ(CiemneNaPromieniu(strona, c, 270), 9) << "outlet";
        EXPECT_EQ(CiemneNaPromieniu(strona, c, 270 - 135), 9) << "inlet at 135";
        EXPECT_EQ(CiemneNaPromieniu(strona, c, 270 - 300), 9) << "inlet at 300";
        EXPECT_EQ(CiemneNaPromieniu(strona, c, 270 - 225), 0) << "no inlet at 225";
        EXPECT_EQ(CiemneNaPromieniu(strona, c, 270 - 45), 0) << "no inlet at 45";
    }
}

} // namespace
