// projekt_test.cpp: the project commands of the main window driven through their menu items with scripted file
// dialogs: save, new and open round trips, raster projects, files that do not read, saves that fail.
#include "srodowisko.h"

#include "drawing/mcGlobalne.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/report.h"
#include "platform/picture.h"
#include "platform/textfile.h"
#include "platform/zip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

using Kind = platform::ScriptedDialogs::Kind;

namespace {

QByteArray Wczytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray("<brak pliku>");
    }
    return f.readAll();
}

void Zapisz(const QString& sciezka, const QByteArray& tresc)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
    f.write(tresc);
}

QStringList Pliki(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void ZapiszObraz(const QString& sciezka, int w, int h)
{
    QImage obraz(w, h, QImage::Format_RGB32);
    obraz.fill(Qt::darkGreen);
    ASSERT_TRUE(obraz.save(sciezka, "JPG")) << sciezka.toStdString();
}

const QString Filtr = QStringLiteral("Projekty KWT |*.kwt|");
const QString BladOdczytu = QStringLiteral("Błąd odczytu pliku!");
const QByteArray Czlon = Wczytaj(QStringLiteral(KWT_FIXTURES "/network/projekt_fpc.kw"));

class Projekt : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        // Two manholes with Polish labels and a vector map turned by 13 degrees, two configurations, contact data.
        platform::LineReader r = platform::LineReader::fromBytes(Czlon);
        CzytajProjekt(r);
        ASSERT_EQ(TablicaStudni.size(), 2u);
        studnieIMapa = StudnieIMapa();
        // The painters rewrite the elements' dash patterns: the project is saved as it is once shown.
        forma.FormActivate();
        czlon = Biezacy();
        Zapisz(FolderTypyStudni + QStringLiteral("Łódź.stp"), "konfiguracja 1");
        Zapisz(FolderTypyStudni + QStringLiteral("Studnia_Ż.stp"), "konfiguracja 2");
        forma.OdswiezListeKonfiguracji();
        forma.WypelnijWybieraczeKonfiguracji();
        typy = Pliki(FolderTypyStudni);
        nazwy = Pozycje(forma.CLB_Typy);
        ASSERT_TRUE(typy.contains(QStringLiteral("Łódź.stp")));
        ASSERT_EQ(nazwy.size(), typy.size());
        Firma()->setText(QStringLiteral("Firma Żuraw"));
        forma.ButZpiszKontaktClick();
        SciezkaProjektu.clear();
        projekty = srodowisko.korzen.filePath(QStringLiteral("projekty")) + u'/';
        ASSERT_TRUE(QDir().mkpath(projekty));
    }

    QLineEdit* Firma() { return forma.Panel_Kontakt->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud15")); }

    // The text member of the current project.
    static QByteArray Biezacy()
    {
        platform::LineWriter w;
        ZapiszProjekt(w);
        return w.data();
    }

    // The manholes as the member stores them, then each element's kind, layer, box, colours, styles, text, points.
    static QByteArray StudnieIMapa()
    {
        const uint8_t wektor = PodkladMapy->JestWektor;
        PodkladMapy->JestWektor = 0;
        QByteArray wynik = Biezacy();
        PodkladMapy->JestWektor = wektor;
        wynik += "KatWektora " + QByteArray::number(PodkladMapy->KatWektora) + '\n';
        if (wektor && PodkladMapy->Wektor) {
            for (const auto& e : PodkladMapy->Wektor->Elementy) {
                wynik += QByteArray::number(e->Rodzaj) + ' ' + QByteArray::number(e->Warstwa) + ' ' +
                         QByteArray::number(e->Ramka.Left) + ' ' + QByteArray::number(e->Ramka.Bottom) + ' ' +
                         QByteArray::number(e->KolorPiora) + ' ' + QByteArray::number(e->StylPiora) + ' ' +
                         QByteArray::number(e->StylPedzla) + ' ' + QByteArray::fromStdString(e->Tekst) + ':';
                for (const DPunktXY& p : e->Punkty) {
                    wynik += ' ' + QByteArray::number(p.X, 'g', 17) + ',' + QByteArray::number(p.Y, 'g', 17);
                }
                wynik += '\n';
            }
        }
        return wynik;
    }

    // "Zapisz projekt jako ..." choosing the path.
    void ZapiszJako(const QString& sciezka)
    {
        srodowisko.dialogi.answerSaveFile(sciezka);
        forma.MENU_Plik_ZapiszJako->trigger();
    }

    void Otworz(const QString& sciezka)
    {
        srodowisko.dialogi.answerOpenFile(sciezka);
        forma.MENU_Plik_OtworzProjekt->trigger();
    }

    QStringList Komunikaty() const
    {
        QStringList k = srodowisko.dialogi.texts(Kind::Message);
        k << srodowisko.dialogi.texts(Kind::Error);
        return k;
    }

    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
    QString projekty;
    QByteArray czlon;        // the project's text member as shown
    QByteArray studnieIMapa; // its manholes and the map's elements but for the painters' dash patterns
    QStringList typy;        // the project's configuration files
    QStringList nazwy;       // and their names
};

TEST_F(Projekt, SaveNewAndOpenGiveTheProjectBack)
{
    const QByteArray kontakty = Wczytaj(PlikKontaktow);
    const QString plik = projekty + QStringLiteral("Osiedle.kwt");

    // "Zapisz projekt" without a path asks for one.
    srodowisko.dialogi.answerSaveFile(plik);
    forma.MENU_Plik_ZapiszProjekt->trigger();
    ASSERT_EQ(srodowisko.dialogi.log().size(), 1u);
    const auto& zapis = srodowisko.dialogi.log().front();
    EXPECT_EQ(zapis.kind, Kind::SaveFile);
    EXPECT_EQ(zapis.caption, QStringLiteral("Zapisz projekt jako ..."));
    EXPECT_EQ(zapis.text, Filtr);
    EXPECT_EQ(zapis.defaultSuffix, QStringLiteral("kwt"));
    EXPECT_EQ(zapis.fileName, QStringLiteral("Projekt"));
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Projekt został zapisany: Osiedle.kwt"));
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + plik);
    EXPECT_EQ(SciezkaProjektu, plik);
    EXPECT_EQ(Pliki(FolderTypyStudni), typy) << "nothing left behind";
    EXPECT_EQ(platform::readZipMember(plik, QStringLiteral("Osiedle.kw"), platform::defaultExtractLimit), czlon);

    // "Nowy projekt" empties the project and the status bar, keeps the caption.
    forma.UstawStan(2, QStringLiteral("Kąt obrotu mapy: 13°"));
    forma.TOLM_cmbZoom->setCurrentText(QStringLiteral("250%"));
    WspPowiekszenia = 2.5;
    ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
    forma.MENU_Plik_NowyProjekt->trigger();
    EXPECT_TRUE(TablicaStudni.empty());
    EXPECT_TRUE(ZaznaczoneStudnie.empty());
    EXPECT_EQ(PodkladMapy->JestWektor, 0);
    EXPECT_TRUE(SciezkaProjektu.isEmpty());
    EXPECT_EQ(forma.TOLM_cmbZoom->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(WspPowiekszenia, 1.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(forma.TekstStanu(i), QString()) << i;
    }
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + plik);

    // Meanwhile another project's configurations and contact data took the place of these.
    for (const QString& n : Pliki(FolderTypyStudni)) {
        QFile::remove(FolderTypyStudni + n);
    }
    Zapisz(FolderTypyStudni + QStringLiteral("Inna.stp"), "inna");
    forma.OdswiezListeKonfiguracji();
    forma.WypelnijWybieraczeKonfiguracji();
    Firma()->setText(QStringLiteral("Inna firma"));
    forma.ButZpiszKontaktClick();
    forma.UstawStan(1, QStringLiteral("podpowiedź"));

    int dopasowania = 0;
    QObject::connect(forma.MENU_Powiekszenie_Dopasuj, &QAction::triggered, [&] { ++dopasowania; });
    srodowisko.dialogi.clearLog();
    Otworz(plik);
    ASSERT_EQ(srodowisko.dialogi.log().size(), 1u) << Komunikaty().join(u'\n').toStdString();
    const auto& otwarcie = srodowisko.dialogi.log().front();
    EXPECT_EQ(otwarcie.caption, QStringLiteral("Otwórz projekt"));
    EXPECT_EQ(otwarcie.text, Filtr);
    EXPECT_EQ(otwarcie.fileName, QString());

    // The painters rewrote the dash patterns for the fitted zoom; the rest is compared as read.
    EXPECT_NE(WspPowiekszenia, 1.0) << "fitted to the window";
    EXPECT_EQ(StudnieIMapa(), studnieIMapa) << "the same manholes and map";
    EXPECT_EQ(PodkladMapy->JestWektor, 1);
    EXPECT_EQ(Pliki(FolderTypyStudni), typy);
    EXPECT_EQ(Wczytaj(FolderTypyStudni + QStringLiteral("Łódź.stp")), QByteArray("konfiguracja 1"));
    EXPECT_EQ(Pozycje(forma.CLB_Typy), nazwy);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), nazwy);
    EXPECT_EQ(Wczytaj(PlikKontaktow), kontakty);
    EXPECT_EQ(Firma()->text(), QStringLiteral("Firma Żuraw"));
    EXPECT_EQ(SciezkaProjektu, plik);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + plik);
    EXPECT_EQ(forma.TekstStanu(0), QString());
    EXPECT_EQ(forma.TekstStanu(1), QString());
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 13°"));
    EXPECT_TRUE(Pliki(FolderTemp).isEmpty());
    EXPECT_TRUE(forma.Panel_OtwPliku->isHidden());
    EXPECT_EQ(dopasowania, 1);
    // A vector project: recognition on, every elevation-reading source offered.
    EXPECT_EQ(Rozpoznawanie, 1);
    EXPECT_TRUE(forma.TOLM_Rozpozn->isEnabled());
    EXPECT_TRUE(forma.TOLM_Rozpozn->isChecked());
    EXPECT_EQ(Pozycje(forma.CB_RodzajeOCR), QStringList({"OCRvec1", "OCRvec2", "OCRrast"}));
    EXPECT_EQ(forma.CB_RodzajeOCR->currentIndex(), 0);

    // Saving the opened project writes the archive it came from, without asking.
    TablicaStudni.pop_back();
    const QByteArray jedna = StudnieIMapa();
    forma.MENU_Plik_ZapiszProjekt->trigger();
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Projekt został zapisany: Osiedle.kwt"));
    forma.MENU_Plik_NowyProjekt->trigger();
    Otworz(plik);
    EXPECT_EQ(StudnieIMapa(), jedna);
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
    EXPECT_EQ(srodowisko.dialogi.pendingAnswers(), 0u);
}

TEST_F(Projekt, RasterProjectShowsItsTurnedPictureAndSwitchesRecognitionOff)
{
    PodkladMapy->JestWektor = 0;
    PodkladMapy->JestRaster = 1;
    PodkladMapy->KatRastra = 90.0;
    ZapiszObraz(FolderRoboczy + QStringLiteral("mapka.jpg"), 40, 30);
    ZapiszObraz(FolderRoboczy + QStringLiteral("temp.jpg"), 30, 40);
    const QString obrocona = projekty + QStringLiteral("Obrócona.kwt");
    ZapiszJako(obrocona);
    QFile::remove(FolderRoboczy + QStringLiteral("temp.jpg"));
    const QString tylkoMapka = projekty + QStringLiteral("Mapka.kwt");
    ZapiszJako(tylkoMapka);
    ASSERT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();

    forma.MENU_Plik_NowyProjekt->trigger();
    Otworz(obrocona);
    ASSERT_TRUE(PodkladMapy->Raster);
    EXPECT_EQ(PodkladMapy->JestRaster, 1);
    EXPECT_EQ(PodkladMapy->Pokaz, 1);
    EXPECT_EQ(QSize(PodkladMapy->Raster->width(), PodkladMapy->Raster->height()), QSize(30, 40));
    EXPECT_EQ(Rozpoznawanie, 0);
    EXPECT_FALSE(forma.TOLM_Rozpozn->isEnabled());
    EXPECT_FALSE(forma.TOLM_Rozpozn->isChecked());
    EXPECT_EQ(Pozycje(forma.CB_RodzajeOCR), QStringList{"OCRrast"});
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 90°"));
    EXPECT_EQ(TablicaStudni.size(), 2u);

    // A project without the turned picture never shows the one an earlier project left in the work folder.
    Otworz(tylkoMapka);
    ASSERT_TRUE(PodkladMapy->Raster);
    EXPECT_EQ(QSize(PodkladMapy->Raster->width(), PodkladMapy->Raster->height()), QSize(40, 30));
    EXPECT_FALSE(QFile::exists(FolderRoboczy + QStringLiteral("temp.jpg")));
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
}

TEST_F(Projekt, FileThatDoesNotReadLeavesTheProjectWithItsPath)
{
    const QString biezacy = projekty + QStringLiteral("Bieżący.kwt");
    ZapiszJako(biezacy);
    const QByteArray kontakty = Wczytaj(PlikKontaktow);
    const QString tytul = forma.windowTitle();

    // Archives of our own making with a member or a file that does not read.
    auto archiwum = [&](const char* nazwa, const QByteArray& tekst, std::vector<platform::ZipMember> inne = {}) {
        inne.push_back(platform::ZipMember::fromBytes(QStringLiteral("Projekt.kw"), tekst));
        const QString sciezka = projekty + QLatin1String(nazwa) + QStringLiteral(".kwt");
        platform::writeZip(sciezka, inne);
        return sciezka;
    };
    QByteArray zlaLiczba = Czlon;
    zlaLiczba.replace("Studnie\r\n2\r\n", "Studnie\r\n2,5\r\n");
    const QByteArray zleKontakty =
        "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\nLABELEDEDIT\r\nLE_Bet_TypStud15\r\nlewo\r\n";
    // 400,000 ellipses of 66 bytes in an archive of about 90 KB would make 24 million points (500 MB): refused
    // before its budget of 256 MiB is spent.
    const QByteArray elipsy = "KWT-NV : Projekt\r\nStudnie\r\n0\r\nPodklad\r\nJest\r\n0\r\nElementy\r\n399999\r\n" +
                              ("5\r\n" + QByteArrayLiteral("0\r\n").repeated(20) + "B\r\n").repeated(400000);
    QStringList pliki = {
        archiwum("elipsy", elipsy),
        archiwum("zla_liczba", zlaLiczba),
        archiwum("uciety", Czlon.left(Czlon.size() / 2)),
        archiwum("miliard", "KWT-NV : Projekt\r\nStudnie\r\n1000000000\r\n0\r\n1\r\n2\r\n"),
        archiwum("zle_kontakty", Czlon, {platform::ZipMember::fromBytes(QStringLiteral("Kontakty.stp"), zleKontakty)}),
        archiwum("zly_obraz", Czlon, {platform::ZipMember::fromBytes(QStringLiteral("mapka.jpg"), "to nie JPEG")}),
        projekty + QStringLiteral("brak.kwt"),
    };
    for (const char* n : {"traversal", "absolute", "subfolder", "backslash", "link", "folder", "no_member", "not_a_zip",
                          "bad_member"}) {
        pliki << QStringLiteral(KWT_FIXTURES "/network/hostile/%1.kwt").arg(QLatin1String(n));
    }
    for (const QString& plik : pliki) {
        SCOPED_TRACE(plik.toStdString());
        srodowisko.dialogi.clearLog();
        Otworz(plik);
        EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList{BladOdczytu});
        EXPECT_TRUE(srodowisko.dialogi.texts(Kind::Error).isEmpty());
        EXPECT_EQ(Biezacy(), czlon);
        EXPECT_EQ(Pliki(FolderTypyStudni), typy);
        EXPECT_EQ(Pozycje(forma.CLB_Typy), nazwy);
        EXPECT_EQ(Wczytaj(PlikKontaktow), kontakty);
        EXPECT_EQ(Firma()->text(), QStringLiteral("Firma Żuraw"));
        EXPECT_EQ(SciezkaProjektu, biezacy);
        EXPECT_EQ(forma.windowTitle(), tytul);
        EXPECT_TRUE(Pliki(FolderTemp).isEmpty());
        EXPECT_TRUE(forma.Panel_OtwPliku->isHidden());
        EXPECT_FALSE(QFile::exists(FolderRoboczy + QStringLiteral("zly.stp")));
        EXPECT_FALSE(QFile::exists(FolderRoboczy + QStringLiteral("mapka.jpg")));
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/kwt-zly.stp")));

    // The project is still tied to its file: the next save writes it there without asking.
    srodowisko.dialogi.clearLog();
    forma.MENU_Plik_ZapiszProjekt->trigger();
    EXPECT_TRUE(srodowisko.dialogi.texts(Kind::SaveFile).isEmpty());
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Projekt został zapisany: Bieżący.kwt"));
    EXPECT_EQ(forma.windowTitle(), tytul);
}

TEST_F(Projekt, FailedSaveKeepsTheOldFileAndNeverReportsSuccess)
{
    const QString plik = projekty + QStringLiteral("Osiedle.kwt");
    ZapiszJako(plik);
    const QByteArray stary = Wczytaj(plik);
    ASSERT_EQ(forma.TekstStanu(0), QStringLiteral("Projekt został zapisany: Osiedle.kwt"));
    TablicaStudni.pop_back();

    // Under its own name: the error box, the old file whole, the earlier success gone from the status bar.
    PodkladMapy->KatWektora = std::nan("");
    srodowisko.dialogi.clearLog();
    forma.MENU_Plik_ZapiszProjekt->trigger();
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Error).size(), 1u);
    EXPECT_EQ(forma.TekstStanu(0), QString());
    EXPECT_EQ(Wczytaj(plik), stary);
    PodkladMapy->KatWektora = 13.0;

    // Under a new name in a folder that is not there: "Błąd zapisu do pliku!", the caption and the path still those
    // of the old file.
    srodowisko.dialogi.clearLog();
    ZapiszJako(projekty + QStringLiteral("brak/Nowy.kwt"));
    EXPECT_EQ(Komunikaty(), QStringList{QStringLiteral("Błąd zapisu do pliku!")});
    EXPECT_EQ(forma.TekstStanu(0), QString());
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + plik);
    EXPECT_EQ(SciezkaProjektu, plik);

    // Into a read-only folder, where this user cannot write there.
    ASSERT_TRUE(QFile::setPermissions(projekty, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (::access(projekty.toLocal8Bit().constData(), W_OK) != 0) {
        srodowisko.dialogi.clearLog();
        forma.MENU_Plik_ZapiszProjekt->trigger();
        EXPECT_EQ(srodowisko.dialogi.texts(Kind::Error).size(), 1u);
        EXPECT_EQ(forma.TekstStanu(0), QString());
    }
    QFile::setPermissions(projekty, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Pliki(projekty), QStringList{"Osiedle.kwt"});
    EXPECT_EQ(Wczytaj(plik), stary);
}

TEST_F(Projekt, NamesCancelledDialogsAndTheProjectsContactData)
{
    // A cancelled open changes nothing but the closing: wait panel hidden, status 0 and 1 emptied.
    forma.UstawStan(0, QStringLiteral("zero"));
    forma.UstawStan(2, QStringLiteral("Kąt obrotu mapy: 13°"));
    srodowisko.dialogi.answerOpenFile(std::nullopt);
    forma.TOLM_btnPlikOtworzProjekt->click();
    EXPECT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(forma.TekstStanu(0), QString());
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 13°"));
    EXPECT_TRUE(forma.Panel_OtwPliku->isHidden());
    srodowisko.dialogi.clearLog();

    // A cancelled save as changes nothing.
    srodowisko.dialogi.answerSaveFile(std::nullopt);
    forma.MENU_Plik_ZapiszJako->trigger();
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT"));
    EXPECT_TRUE(SciezkaProjektu.isEmpty());

    // Another extension: the archive gets ".kwt", the caption and the path keep the name as typed.
    const QString typed = projekty + QStringLiteral("Plan.v2.zip");
    ZapiszJako(typed);
    EXPECT_TRUE(QFile::exists(projekty + QStringLiteral("Plan.v2.kwt")));
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + typed);
    EXPECT_EQ(SciezkaProjektu, typed);
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Projekt został zapisany: Plan.v2.kwt"));

    // The project's contact data replace the user's and never show as a configuration.
    Zapisz(PlikKontaktow, Wczytaj(QStringLiteral(KWT_PROGRAM_DIR "/Raporty/Kontakty.stp")));
    Zapisz(FolderTypyStudni + QStringLiteral("Kontakty.stp"), "nie konfiguracja");
    Otworz(projekty + QStringLiteral("Plan.v2.kwt"));
    EXPECT_EQ(Firma()->text(), QStringLiteral("Firma Żuraw"));
    EXPECT_TRUE(Wczytaj(PlikKontaktow).contains("Firma \xC5\xBBuraw"));
    EXPECT_EQ(Pozycje(forma.CLB_Typy), nazwy);
    EXPECT_EQ(Pliki(FolderTypyStudni), typy);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + projekty + QStringLiteral("Plan.v2.kwt"));
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();

    // A project without contact data shows the user's own again; when those do not read, the error box says so
    // and the project opens all the same.
    const QString bezKontaktow = projekty + QStringLiteral("Bez kontaktów.kwt");
    platform::writeZip(bezKontaktow, {platform::ZipMember::fromBytes(QStringLiteral("Bez kontaktów.kw"), Czlon)});
    Zapisz(PlikKontaktow,
           "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\nLABELEDEDIT\r\nLE_Bet_TypStud15\r\nlewo\r\n");
    forma.MENU_Plik_NowyProjekt->trigger();
    Otworz(bezKontaktow);
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Error).size(), 1u);
    EXPECT_TRUE(srodowisko.dialogi.texts(Kind::Message).isEmpty());
    EXPECT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(SciezkaProjektu, bezKontaktow);
    EXPECT_TRUE(Pliki(FolderTypyStudni).isEmpty());
    EXPECT_TRUE(forma.CLB_Typy->count() == 0);
}

// Outside tools: Info-ZIP's unzip tests our archive and lists bare names; an archive made by Info-ZIP's zip opens.
TEST_F(Projekt, InfoZipReadsOurArchiveAndOursOpens)
{
    if (std::system("command -v zip >/dev/null && command -v unzip >/dev/null") != 0) {
        GTEST_SKIP() << "Info-ZIP zip and unzip are not installed";
    }
    const QString nasz = projekty + QStringLiteral("Łódź.kwt");
    ZapiszJako(nasz);
    const auto uruchom = [](const QString& polecenie) {
        return std::system((polecenie + QStringLiteral(" >/dev/null 2>&1")).toUtf8().constData());
    };
    EXPECT_EQ(uruchom(QStringLiteral("unzip -tq '%1'").arg(nasz)), 0);
    const QString lista = projekty + QStringLiteral("lista.txt");
    ASSERT_EQ(std::system(QStringLiteral("unzip -Z1 '%1' > '%2'").arg(nasz, lista).toUtf8().constData()), 0);
    QStringList nazwy = QString::fromUtf8(Wczytaj(lista)).split(u'\n', Qt::SkipEmptyParts);
    nazwy.sort();
    QStringList oczekiwane = typy;
    oczekiwane << QStringLiteral("Kontakty.stp") << QStringLiteral("Łódź.kw");
    oczekiwane.sort();
    EXPECT_EQ(nazwy, oczekiwane);

    // Info-ZIP's own archive of a member, a configuration and contact data, stored with relative names only.
    const QString zrodla = projekty + QStringLiteral("zrodla/");
    ASSERT_TRUE(QDir().mkpath(zrodla));
    Zapisz(zrodla + QStringLiteral("Osiedle.kw"), Czlon);
    Zapisz(zrodla + QStringLiteral("Studnia_Ż.stp"), "konfiguracja z zip");
    Zapisz(zrodla + QStringLiteral("Kontakty.stp"), Wczytaj(PlikKontaktow));
    const QString ich = projekty + QStringLiteral("Osiedle.kwt");
    ASSERT_EQ(uruchom(QStringLiteral("cd '%1' && zip -q '%2' Osiedle.kw Studnia_Ż.stp Kontakty.stp").arg(zrodla, ich)),
              0);
    forma.MENU_Plik_NowyProjekt->trigger();
    Otworz(ich);
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
    EXPECT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(Pozycje(forma.CLB_Typy), QStringList{QStringLiteral("Studnia_Ż")});
    EXPECT_EQ(Wczytaj(FolderTypyStudni + QStringLiteral("Studnia_Ż.stp")), QByteArray("konfiguracja z zip"));
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT - ") + ich);
}

// Two programs running at once share the per-user contact data file. Each project keeps the order number its own
// window shows; what the other program writes reaches a window only at start-up and when a project is opened.
TEST_F(Projekt, TwoProgramsOnOneUserFolderKeepTheirOwnOrderNumbers)
{
    const auto numer = [](TFORMA& f) {
        return f.Panel_Kontakt->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud22"));
    };
    const auto numerWProjekcie = [](const QString& kwt) {
        return ParsujDaneKontaktowe(
            platform::readZipMember(kwt, QStringLiteral("Kontakty.stp"), platform::defaultExtractLimit));
    };
    const auto tekst = [](const TDaneKontaktowe& d, const char* nazwa) {
        for (const TRekordKontrolki& r : d.Rekordy) {
            if (r.Nazwa == QLatin1String(nazwa)) {
                return r.Tekst;
            }
        }
        return QStringLiteral("<brak>");
    };
    numer(forma)->setText(QStringLiteral("ZK/2024/117"));
    forma.ButZamknijKontaktClick();

    // Program B starts on the same folders, takes its own order and closes its contact panel: the file is B's now.
    std::unique_ptr<TFORMA> b = srodowisko.Uruchom();
    ASSERT_TRUE(b->Uruchomiony());
    EXPECT_EQ(numer(*b)->text(), QStringLiteral("ZK/2024/117"));
    numer(*b)->setText(QStringLiteral("ZK/2024/118-B"));
    b->ButZamknijKontaktClick();

    // A's project holds A's number, and so does A's report; A's window still shows it.
    const QString projektA = projekty + QStringLiteral("A.kwt");
    ZapiszJako(projektA);
    EXPECT_EQ(tekst(numerWProjekcie(projektA), "LE_Bet_TypStud22"), QStringLiteral("ZK/2024/117"));
    EXPECT_EQ(tekst(numerWProjekcie(projektA), "LE_Bet_TypStud15"), QStringLiteral("Firma Żuraw"));
    EXPECT_EQ(numer(forma)->text(), QStringLiteral("ZK/2024/117"));
    // (B's start-up reset the manholes both windows share in this one process.)
    ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
    ZaznaczoneStudnie.back()->ozn = "S1";
    forma.CB_TypyStud->setChecked(false);
    forma.CB_ZegaryStud->setChecked(false);
    forma.MenuRaport_ZSClick();
    ASSERT_EQ(srodowisko.dialogi.reports().size(), 1u);
    QStringList naStronie;
    for (const platform::ReportObject& o : srodowisko.dialogi.reports().back()->front().objects) {
        naStronie << o.text;
    }
    EXPECT_TRUE(naStronie.contains(QStringLiteral("ZK/2024/117")));
    EXPECT_FALSE(naStronie.contains(QStringLiteral("ZK/2024/118-B")));
    ZaznaczoneStudnie.clear();

    // B's project holds B's number.
    const QString projektB = projekty + QStringLiteral("B.kwt");
    srodowisko.dialogi.answerSaveFile(projektB);
    b->MENU_Plik_ZapiszJako->trigger();
    EXPECT_EQ(tekst(numerWProjekcie(projektB), "LE_Bet_TypStud22"), QStringLiteral("ZK/2024/118-B"));

    // Opening a project is a moment the file is read: B opening A's project shows A's number.
    srodowisko.dialogi.answerOpenFile(projektA);
    b->MENU_Plik_OtworzProjekt->trigger();
    EXPECT_EQ(numer(*b)->text(), QStringLiteral("ZK/2024/117"));
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
}

// A project that already holds a configuration file whose names disagree is told about at opening, as loading
// such a file is; the file stays in the project untouched, and the report names the manholes that use it.
TEST_F(Projekt, ConfigurationWhoseNamesDisagreeIsToldAtOpeningAndKeptAsItIs)
{
    const auto konfiguracja = [this](const QString& czlon, const QString& nazwa) {
        const QString tymczasowy = projekty + QStringLiteral("konfiguracja.stp");
        const QByteArray tekst = (nazwa + QStringLiteral("\r\nRaport.fr3\r\nEndControls\r\n0\r\n")).toUtf8();
        platform::writeZip(tymczasowy, {platform::ZipMember::fromBytes(czlon, tekst)});
        const QByteArray plik = Wczytaj(tymczasowy);
        QFile::remove(tymczasowy);
        return plik;
    };
    // The manholes use "Łódź" (whole) and "Studnia_Ż" (its first line names another configuration); "Trzecia.stp"
    // was renamed by hand and still holds "Inna.st".
    const QByteArray lodz = konfiguracja(QStringLiteral("Łódź.st"), QStringLiteral("Łódź"));
    const QByteArray studnia = konfiguracja(QStringLiteral("Studnia_Ż.st"), QStringLiteral("Druga"));
    const QByteArray trzecia = konfiguracja(QStringLiteral("Inna.st"), QStringLiteral("Inna"));
    const QString plik = projekty + QStringLiteral("Niezgodny.kwt");
    platform::writeZip(plik, {platform::ZipMember::fromBytes(QStringLiteral("Niezgodny.kw"), Czlon),
                              platform::ZipMember::fromBytes(QStringLiteral("Łódź.stp"), lodz),
                              platform::ZipMember::fromBytes(QStringLiteral("Studnia_Ż.stp"), studnia),
                              platform::ZipMember::fromBytes(QStringLiteral("Trzecia.stp"), trzecia)});
    srodowisko.dialogi.clearLog();
    Otworz(plik);
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message),
              (QStringList{QStringLiteral("Plik Studnia_Ż.stp zawiera konfigurację Druga: nazwa pliku musi być taka "
                                          "sama jak nazwa konfiguracji."),
                           QStringLiteral("Plik Trzecia.stp zawiera konfigurację Inna: nazwa pliku musi być taka sama "
                                          "jak nazwa konfiguracji.")}));
    EXPECT_TRUE(srodowisko.dialogi.texts(Kind::Error).isEmpty());
    ASSERT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(SciezkaProjektu, plik);
    EXPECT_EQ(Wczytaj(FolderTypyStudni + QStringLiteral("Studnia_Ż.stp")), studnia);
    EXPECT_EQ(Wczytaj(FolderTypyStudni + QStringLiteral("Trzecia.stp")), trzecia);
    EXPECT_EQ(Pozycje(forma.CLB_Typy), (QStringList{"Studnia_Ż", "Trzecia", "Łódź"}));

    // The report of both manholes: the question names the one whose configuration cannot be used, and the report
    // goes on with the other's page only.
    for (const auto& w : TablicaStudni) {
        ZaznaczoneStudnie.push_back(std::make_unique<TWezel>(*w));
    }
    forma.CB_DaneKont->setChecked(false);
    forma.CB_ZegaryStud->setChecked(false);
    srodowisko.dialogi.answerQuestion(true);
    platform::runHandler(srodowisko.dialogi, [&] { forma.MenuRaport_ZSClick(); });
    ZaznaczoneStudnie.clear();
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Question),
              QStringList{QStringLiteral("Studnie z niepełnymi danymi: Ż-2 (nie można użyć konfiguracji "
                                         "„Studnia_Ż”).\nCzy mimo to utworzyć raport?")});
    EXPECT_TRUE(srodowisko.dialogi.texts(Kind::Error).isEmpty());
    ASSERT_EQ(srodowisko.dialogi.reports().size(), 1u);
    ASSERT_EQ(srodowisko.dialogi.reports().back()->size(), 1u);
    QStringList naStronie;
    for (const platform::ReportObject& o : srodowisko.dialogi.reports().back()->front().objects) {
        naStronie << o.text;
    }
    EXPECT_TRUE(naStronie.contains(QStringLiteral("Łódź")));
    EXPECT_TRUE(naStronie.contains(QStringLiteral("S1 Łódź")));
    EXPECT_FALSE(naStronie.contains(QStringLiteral("Druga")));
    EXPECT_EQ(Wczytaj(FolderTypyStudni + QStringLiteral("Studnia_Ż.stp")), studnia);
}

} // namespace
