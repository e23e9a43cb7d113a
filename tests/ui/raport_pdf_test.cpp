// raport_pdf_test.cpp: the report road through the real window: manholes selected with the mouse, the report started
// from the selected-manholes panel, the PDF exported with the preview's button, and the file read back with tools
// nobody here wrote: qpdf checks it, pdfinfo its title, creator and pages, pdftotext its texts, pdffonts the
// embedded fonts, and a pdftoppm raster at 96 dpi shows the clock lines where the inlets point and nowhere else.
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "platform/report.h"
#include "platform/report_preview.h"
#include "ui/wsRaport.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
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

std::unique_ptr<TWezel> Studnia(const std::string& ozn, const std::string& konfiguracja, double x, double y)
{
    auto w = std::make_unique<TWezel>();
    w->ozn = ozn;
    w->typ = konfiguracja;
    w->Konfiguracja = konfiguracja;
    w->Punkt = {x, y, 0};
    w->X = platform::rnd(x);
    w->Y = platform::rnd(y);
    w->rzT = 101.5;
    w->rzD = 98.25;
    w->WlotyZegar[0] = {"", "lita PVC-U SN8", 200, 98.25, 0};
    w->WlotyZegar[1] = {"", "Żeliwo ciśnieniowe", 160, 98.40, 135};
    w->WlotyZegar[2] = {"", "lita PVC-U SN8", 160, 98.30, 300};
    return w;
}

QPoint Piksel(const TWezel& w)
{
    const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(w.Punkt.X, w.Punkt.Y);
    return QPoint(platform::rnd(p.X), platform::rnd(p.Y));
}

// The texts of the pages, page by page.
QStringList Opis(const std::vector<platform::PreparedPage>& strony)
{
    QStringList opis;
    for (const platform::PreparedPage& p : strony) {
        QString t = p.templateName;
        for (const platform::ReportObject& o : p.objects) {
            t += u'|' + o.text;
        }
        opis.append(t);
    }
    return opis;
}

class EksportPdf : public OknoZMapa {
  protected:
    void SetUp() override
    {
        if (!Narzedzia()) {
            GTEST_SKIP() << "poppler-utils or qpdf missing";
        }
        mJezyk = QLocale();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        OknoZMapa::SetUp();
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
    }
    void TearDown() override
    {
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
        TrybNarzedzia = tnBrak;
        QLocale::setDefault(mJezyk);
    }

    QLocale mJezyk;
};

TEST_F(EksportPdf, ZaznaczoneMyszaRaportZPaneluPlikCzytanyNarzedziamiPoppleraIQpdf)
{
    // The two configurations of the data archive are in the project; the contact data typed in its panel.
    ASSERT_TRUE(forma.CLB_Typy->findItems(QStringLiteral("Studnia DN600"), Qt::MatchExactly).size() == 1);
    ASSERT_TRUE(forma.CLB_Typy->findItems(QStringLiteral("Studnia DN600 SN8"), Qt::MatchExactly).size() == 1);
    for (int i = 1; i <= 5; ++i) {
        TablicaStudni.push_back(Studnia(QStringLiteral("K%1").arg(i).toStdString(),
                                        i <= 2 ? "Studnia DN600" : "Studnia DN600 SN8", 400.0 * i, i == 5 ? 200 : 600));
    }
    forma.findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud15"))->setText(QStringLiteral("Gmina Żółkiewka"));
    forma.ButZpiszKontaktClick();
    ASSERT_TRUE(forma.CB_DaneKont->isChecked() && forma.CB_TypyStud->isChecked() && forma.CB_ZegaryStud->isChecked());

    // K1..K4 picked with the selection tool by mouse clicks on the map (K5 is left out); they lie below the
    // selected-manholes panel, which shows at the top right after the first click.
    forma.TOLM_btnZaznaczS->click();
    for (size_t i = 0; i < 4; ++i) {
        const QPoint p = Piksel(*TablicaStudni[i]);
        ASSERT_TRUE(forma.MAPA_pbxMapa->rect().contains(p)) << i;
        QTest::mouseMove(forma.MAPA_pbxMapa, p);
        QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, p);
    }
    ASSERT_EQ(ZaznaczoneStudnie.size(), 4u);
    ASSERT_TRUE(forma.EdycStudni->isVisible());

    // Kept in the build tree for a look after the run.
    const QString pdf = QStringLiteral(KWT_TEST_OUT "/raport/Raport.pdf");
    QFile::remove(pdf);
    QDir().mkpath(QFileInfo(pdf).path());
    // The preview is driven as the user would: its "Eksport PDF" button, the file chosen in the save dialog.
    auto& dialogi = srodowisko.dialogi;
    dialogi.answerSaveFile(pdf);
    dialogi.onReport([&](const std::vector<platform::PreparedPage>& strony) {
        if (dialogi.reports().size() > 1) {
            return;
        }
        platform::ReportPreview podglad(strony, dialogi);
        EXPECT_EQ(podglad.zoom(), 1.0);
        auto* eksport = podglad.findChild<QToolButton*>(QStringLiteral("EksportPDF"));
        ASSERT_NE(eksport, nullptr);
        EXPECT_EQ(eksport->text(), QStringLiteral("Eksport PDF"));
        eksport->click();
    });
    // The panel's "Raport" starts the same report as the menu's "Raport dla zaznaczonych studni".
    forma.EdycStud_Zest->click();
    ASSERT_EQ(dialogi.reports().size(), 1u);
    forma.MenuRaport_ZS->trigger();
    ASSERT_EQ(dialogi.reports().size(), 2u);
    EXPECT_EQ(Opis(*dialogi.reports()[0]), Opis(*dialogi.reports()[1]));
    QStringList szablony;
    for (const platform::PreparedPage& p : *dialogi.reports()[0]) {
        szablony.append(p.templateName);
    }
    EXPECT_EQ(szablony, (QStringList{"Kontakt.fr3", "Raport.fr3", "Raport.fr3", "naStr3.fr3", "naStr1.fr3"}));
    EXPECT_TRUE(dialogi.texts(Kind::Message).isEmpty());
    EXPECT_TRUE(dialogi.texts(Kind::Error).isEmpty());

    ASSERT_TRUE(QFile::exists(pdf));
    const auto& log = dialogi.log();
    const auto zapis = std::find_if(log.begin(), log.end(), [](const auto& a) { return a.kind == Kind::SaveFile; });
    ASSERT_NE(zapis, log.end());
    EXPECT_EQ(zapis->fileName, QStringLiteral("Raport.pdf"));
    EXPECT_EQ(zapis->defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(dialogi.texts(Kind::OpenDocument), QStringList{pdf});

    EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).kod, 0);

    const QString info = Uruchom(QStringLiteral("pdfinfo"), {pdf}).wyjscie;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Raport\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+TELBRA\\n")))) << info.toStdString();
    // 1 contact page + 2 configurations + ceil(4 / 3) clock pages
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
                          "K1, K2",
                          "K3, K4",
                          "Przykładowa konfiguracja studni"}) {
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t;
    }
    EXPECT_FALSE(tekst.contains(QStringLiteral("K5"))); // not selected
    // Each list of manholes ends with its last label.
    EXPECT_FALSE(tekst.contains(QStringLiteral("K2,")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("K4,")));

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
