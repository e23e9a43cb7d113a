// typy_test.cpp: the project's configuration list: loading configuration files into the project, removing those no
// manhole uses, and what the list never shows.
#include "srodowisko.h"

#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/folders.h"
#include "platform/zip.h"
#include "ui/wsSpecyfikacja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

class Typy : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(forma.Uruchomiony()); }

    // A configuration file named nazwa in the user's configurations folder, its first line the name.
    QString Konfiguracja(const QString& nazwa, const QString& uwaga = QString())
    {
        TKonfiguracjaStudni k;
        k.Nazwa = nazwa;
        if (!uwaga.isEmpty()) {
            k.Uwagi << uwaga;
        }
        const QString plik = FolderKonfiguracji + QLatin1Char('/') + nazwa + QStringLiteral(".stp");
        ZapiszPlikKonfiguracji(plik, k);
        return plik;
    }
    void Studnia(const char* ozn, const QString& konfiguracja)
    {
        auto w = std::make_unique<TWezel>();
        w->ozn = ozn;
        w->Konfiguracja = konfiguracja.toStdString();
        w->X = static_cast<int32_t>(TablicaStudni.size()) * 10;
        TablicaStudni.push_back(std::move(w));
    }
    void Zaznacz(const QStringList& nazwy)
    {
        forma.CLB_Typy->clearSelection();
        for (int i = 0; i < forma.CLB_Typy->count(); ++i) {
            forma.CLB_Typy->item(i)->setSelected(nazwy.contains(forma.CLB_Typy->item(i)->text()));
        }
    }

    Srodowisko s;
    std::unique_ptr<TFORMA> wsk = s.Uruchom();
    TFORMA& forma = *wsk;
};

} // namespace

TEST_F(Typy, LoadingCopiesTheChosenFilesAndAsksBeforeReplacing)
{
    forma.MenuStudTypy->trigger();
    EXPECT_FALSE(forma.TypyStudniPanel->isHidden());
    EXPECT_EQ(Pozycje(forma.CLB_Typy), QStringList({"Studnia DN600 SN8", "Studnia DN600"}));

    const QString nowa = Konfiguracja(QStringLiteral("Studnia żelbetowa"));
    const QString zastepujaca = Konfiguracja(QStringLiteral("Studnia DN600"), QStringLiteral("nowa"));
    s.dialogi.answerOpenFiles({nowa, zastepujaca});
    s.dialogi.answerConfirm(true);
    forma.ButWczytajTypy->click();
    EXPECT_EQ(s.dialogi.texts(Kind::Confirmation),
              QStringList{QStringLiteral("Typ studni o nazwie Studnia DN600 jest już w projekcie - nadpisać typ?")});
    EXPECT_EQ(s.dialogi.log().front().caption, QStringLiteral("Wybierz pliki do wczytania"));
    EXPECT_EQ(s.dialogi.log().front().folder, FolderKonfiguracji);
    const QStringList oczekiwane{"Studnia DN600 SN8", "Studnia DN600", "Studnia żelbetowa"};
    EXPECT_EQ(Pozycje(forma.CLB_Typy), oczekiwane);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), oczekiwane);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud), oczekiwane);
    EXPECT_EQ(CzytajKonfiguracje(FolderTypyStudni, QStringLiteral("Studnia DN600"))->Uwagi, QStringList{"nowa"});

    // No keeps the project's file; a file that is no configuration, or the reserved name, is not loaded.
    const QString ponownie = Konfiguracja(QStringLiteral("Studnia DN600"), QStringLiteral("jeszcze nowsza"));
    const QString zepsuta = FolderKonfiguracji + QStringLiteral("/Zepsuta.stp");
    QFile f(zepsuta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("to nie jest archiwum");
    f.close();
    const QString kontakty = Konfiguracja(QStringLiteral("kontakty"));
    s.dialogi.clearLog();
    s.dialogi.answerOpenFiles({ponownie, zepsuta, kontakty});
    s.dialogi.answerConfirm(false);
    forma.ButWczytajTypyClick();
    EXPECT_EQ(CzytajKonfiguracje(FolderTypyStudni, QStringLiteral("Studnia DN600"))->Uwagi, QStringList{"nowa"});
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList({"Nazwa Kontakty jest zarezerwowana!", "Błąd odczytu pliku!"}));
    EXPECT_EQ(Pozycje(forma.CLB_Typy), oczekiwane);

    // Cancelled: nothing happens.
    s.dialogi.answerOpenFiles({});
    forma.ButWczytajTypyClick();
    EXPECT_EQ(Pozycje(forma.CLB_Typy), oczekiwane);
}

TEST_F(Typy, RemovingStopsAtTheFirstConfigurationInUseFromTheBottom)
{
    for (const char* n : {"A", "B", "C"}) {
        QFile::copy(Konfiguracja(QString::fromLatin1(n)), FolderTypyStudni + QString::fromLatin1(n) + ".stp");
    }
    forma.OdswiezListeKonfiguracji();
    ASSERT_EQ(Pozycje(forma.CLB_Typy), QStringList({"A", "B", "C", "Studnia DN600 SN8", "Studnia DN600"}));

    s.dialogi.clearLog();
    forma.CLB_Typy->clearSelection();
    forma.ButUsunTypy->click();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{"Nic nie wybrano!"});

    // The highest selected one is in use: none is removed. Copies in the selection do not count.
    Studnia("S1", QStringLiteral("C"));
    auto kopia = std::make_unique<TWezel>();
    kopia->Konfiguracja = "B";
    ZaznaczoneStudnie.push_back(std::move(kopia));
    Zaznacz({"A", "B", "C"});
    s.dialogi.clearLog();
    forma.ButUsunTypyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList{"Nie można usunąć tego typu ponieważ jest przypisany do studni S1. Najpierw zmień typ w tej "
                          "studni na inny!"});
    EXPECT_EQ(Pozycje(forma.CLB_Typy), QStringList({"A", "B", "C", "Studnia DN600 SN8", "Studnia DN600"}));

    // Only the lowest is in use: the others go, it stays.
    TablicaStudni.back()->Konfiguracja = "A";
    Zaznacz({"A", "B", "C"});
    forma.ButUsunTypyClick();
    EXPECT_EQ(Pozycje(forma.CLB_Typy), QStringList({"A", "Studnia DN600 SN8", "Studnia DN600"}));
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), QStringList({"A", "Studnia DN600 SN8", "Studnia DN600"}));

    // Removing the last ones empties both choosers, the selected-manholes panel's as it is shown again too.
    TablicaStudni.clear();
    ZaznaczoneStudnie.clear();
    Zaznacz({"A", "Studnia DN600 SN8", "Studnia DN600"});
    forma.ButUsunTypyClick();
    EXPECT_EQ(forma.CLB_Typy->count(), 0);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), QStringList());
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud), QStringList());
    Studnia("S1", QStringLiteral("A"));
    forma.MenuZaznaczAllStudClick();
    EXPECT_FALSE(forma.EdycStudni->isHidden());
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud), QStringList());
}

// Of two configurations whose names differ only in case, a manhole uses the one it spells exactly.
TEST_F(Typy, RemovingOneOfCaseTwinsLooksAtTheExactSpelling)
{
    for (const char* n : {"Beton", "BETON"}) {
        QFile::copy(Konfiguracja(QString::fromLatin1(n)), FolderTypyStudni + QString::fromLatin1(n) + ".stp");
    }
    forma.OdswiezListeKonfiguracji();
    Studnia("S1", QStringLiteral("Beton"));
    s.dialogi.clearLog();
    Zaznacz({"Beton"});
    forma.ButUsunTypyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message).size(), 1);
    Zaznacz({"BETON"});
    forma.ButUsunTypyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message).size(), 1);
    EXPECT_TRUE(Pozycje(forma.CLB_Typy).contains(QStringLiteral("Beton")));
    EXPECT_FALSE(Pozycje(forma.CLB_Typy).contains(QStringLiteral("BETON")));
    TablicaStudni.clear();
}

TEST_F(Typy, AFileNotNamedAsItsConfigurationIsRefusedAndCaseMakesNoDifference)
{
    // File name, member name, first line; whether the three agree, case aside.
    const struct {
        const char* plik;
        const char* czlon;
        const char* nazwa;
        const char* wewnatrz; // nullptr: taken
    } przypadki[] = {
        {"deflate.stp", "deflate.st", "Test", "Test"},
        {"Inna.stp", "Test.st", "Test", "Test"},
        {"Duza.STP", "DUZA.st", "DUZA", nullptr},
        {"mala.stp", "mala.st", "MALA", nullptr},
    };
    QStringList pliki;
    QStringList odmowy;
    for (const auto& p : przypadki) {
        platform::ZipMember czlon;
        czlon.name = QString::fromUtf8(p.czlon);
        czlon.bytes = QByteArray(p.nazwa) + "\r\nRaport.fr3\r\nEndControls\r\n0\r\n";
        pliki << FolderKonfiguracji + QLatin1Char('/') + QString::fromUtf8(p.plik);
        platform::writeZip(pliki.back(), {czlon});
        if (p.wewnatrz) {
            odmowy << QStringLiteral("Plik %1 zawiera konfigurację %2: nazwa pliku musi być taka sama jak nazwa "
                                     "konfiguracji.")
                          .arg(QString::fromUtf8(p.plik), QString::fromUtf8(p.wewnatrz));
        }
    }
    s.dialogi.answerOpenFiles(pliki);
    forma.ButWczytajTypy->click();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), odmowy);
    const QStringList lista{"Duza", "mala", "Studnia DN600 SN8", "Studnia DN600"};
    EXPECT_EQ(Pozycje(forma.CLB_Typy), lista);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), lista);

    // The editor refuses them too, and keeps what it showed.
    const QString przed = forma.PanelSpecyfikacja->LE_Bet_TypStud->text();
    for (int i = 0; i < 2; ++i) {
        s.dialogi.clearLog();
        s.dialogi.answerOpenFile(pliki[i]);
        forma.MenuEdytujTypStudni->trigger();
        EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{odmowy[i]});
        EXPECT_TRUE(forma.PanelSpecyfikacja->isHidden());
        EXPECT_EQ(forma.PanelSpecyfikacja->LE_Bet_TypStud->text(), przed);
    }

    // A manhole carrying the configuration's own name in other letters finds it in the panel's chooser, and a save
    // keeps it.
    Studnia("S1", QStringLiteral("DUZA"));
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(*TablicaStudni.back());
    forma.WypelnijPanelStudni();
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentText(), QStringLiteral("Duza"));
    forma.STUD_ozn->setText(QStringLiteral("S1"));
    s.dialogi.clearLog();
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(TablicaStudni.back()->Konfiguracja, "DUZA");
    // A chooser rebuilt keeps such a name as its item.
    forma.EdycStud_CBTypStud->setEditText(QStringLiteral("MALA"));
    forma.WypelnijWybieraczeKonfiguracji();
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("mala"));
}

TEST_F(Typy, ContactDataBesideTheConfigurationsIsNeverListed)
{
    QFile::copy(PlikKontaktow, FolderTypyStudni + QStringLiteral("Kontakty.stp"));
    QFile::copy(PlikKontaktow, FolderTypyStudni + QStringLiteral("KONTAKTY.stp"));
    forma.MenuStudTypyClick();
    EXPECT_EQ(Pozycje(forma.CLB_Typy), QStringList({"Studnia DN600 SN8", "Studnia DN600"}));
    forma.ButZamknijTypy->click();
    EXPECT_TRUE(forma.TypyStudniPanel->isHidden());
    EXPECT_EQ(PodkladMapy->Pokaz, 1);
}

TEST_F(Typy, RebuildingTheListsKeepsEachChoosersTextOrChoosesNothing)
{
    // At start nothing is chosen.
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentIndex(), -1);
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QString());

    // Manhole S1 of "Studnia DN600" in the panel, a selection of mixed configurations.
    Studnia("S1", QStringLiteral("Studnia DN600"));
    TablicaStudni.back()->typ = "Studnia DN600";
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(*TablicaStudni.back());
    forma.WypelnijPanelStudni();
    ASSERT_EQ(forma.EdycStud_CBTypStud1->currentText(), QStringLiteral("Studnia DN600"));
    forma.EdycStud_CBTypStud->setEditText(QStringLiteral("różne"));

    // Loading "A" changes neither chooser, and the panel's save keeps S1's configuration.
    s.dialogi.answerOpenFiles({Konfiguracja(QStringLiteral("A"))});
    forma.ButWczytajTypy->click();
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), QStringList({"A", "Studnia DN600 SN8", "Studnia DN600"}));
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentText(), QStringLiteral("Studnia DN600"));
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("różne"));
    forma.STUDNIA_Wpr_Zmiany->click();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(TablicaStudni.back()->Konfiguracja, "Studnia DN600");

    // A chosen configuration that goes shows no selection: a save asks for one instead of taking the first item.
    forma.EdycStud_CBTypStud1->setCurrentIndex(forma.EdycStud_CBTypStud1->findText(QStringLiteral("A")));
    forma.EdycStud_CBTypStud->setEditText(QStringLiteral("Studnia DN600 SN8"));
    Zaznacz({"A"});
    forma.ButUsunTypy->click();
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentIndex(), -1);
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentText(), QString());
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("Studnia DN600 SN8"));
    forma.EdycStud_CBTypStud->setEditText(QStringLiteral("A"));
    Zaznacz({"Studnia DN600 SN8"});
    forma.ButUsunTypy->click();
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QString());
    s.dialogi.clearLog();
    forma.STUDNIA_Wpr_ZmianyClick();
    ASSERT_EQ(s.dialogi.texts(Kind::Message).size(), 1);
    EXPECT_TRUE(s.dialogi.texts(Kind::Message).front().startsWith("Najpierw wybierz z listy konfigurację studni."));
    EXPECT_EQ(TablicaStudni.back()->Konfiguracja, "Studnia DN600");
}

TEST_F(Typy, FilesNamedWithADotOrCapitalsAreListedUsedAndCarriedInTheProject)
{
    // ".Moja" as the editor writes it, "Duza" as a user typing the extension in capitals gets it.
    const QString moja = Konfiguracja(QStringLiteral(".Moja"));
    TKonfiguracjaStudni duza;
    duza.Nazwa = QStringLiteral("Duza");
    const QString duzaStp = FolderKonfiguracji + QStringLiteral("/Duza.STP");
    ZapiszPlikKonfiguracji(duzaStp, duza);
    s.dialogi.answerOpenFiles({moja, duzaStp});
    forma.ButWczytajTypy->click();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    const QStringList lista{".Moja", "Duza", "Studnia DN600 SN8", "Studnia DN600"};
    EXPECT_EQ(Pozycje(forma.CLB_Typy), lista);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), lista);

    // A manhole saved with "Duza" finds its file.
    Studnia("S1", QString());
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(*TablicaStudni.back());
    forma.WypelnijPanelStudni();
    forma.STUD_ozn->setText(QStringLiteral("S1"));
    forma.EdycStud_CBTypStud1->setCurrentIndex(forma.EdycStud_CBTypStud1->findText(QStringLiteral("Duza")));
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(TablicaStudni.back()->Konfiguracja, "Duza");

    // The project carries both; Info-ZIP lists them.
    const QString projekt = s.korzen.filePath(QStringLiteral("Osiedle.kwt"));
    s.dialogi.answerSaveFile(projekt);
    forma.MENU_Plik_ZapiszJako->trigger();
    QProcess unzip;
    unzip.start(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-Z1"), projekt});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    const QStringList czlony = QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(czlony.contains(QStringLiteral(".Moja.stp"))) << czlony.join(' ').toStdString();
    EXPECT_TRUE(czlony.contains(QStringLiteral("Duza.STP"))) << czlony.join(' ').toStdString();
    // Opened again, the project lists them from its own archive.
    QFile::remove(FolderTypyStudni + QStringLiteral(".Moja.stp"));
    s.dialogi.answerOpenFile(projekt);
    forma.MENU_Plik_OtworzProjekt->trigger();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(Pozycje(forma.CLB_Typy), lista);
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud1), lista);
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentIndex(), -1); // the opened project's list chooses nothing

    // Loading "duza.stp" replaces the project's "Duza.STP" after the question; the list holds it once.
    TKonfiguracjaStudni nowa = duza;
    nowa.Uwagi << QStringLiteral("nowa");
    const QString mala = FolderKonfiguracji + QStringLiteral("/inne/duza.stp");
    QDir().mkpath(QFileInfo(mala).absolutePath());
    ZapiszPlikKonfiguracji(mala, nowa);
    s.dialogi.clearLog();
    s.dialogi.answerOpenFiles({mala});
    s.dialogi.answerConfirm(true);
    forma.ButWczytajTypyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Confirmation),
              QStringList{QStringLiteral("Typ studni o nazwie duza jest już w projekcie - nadpisać typ?")});
    EXPECT_EQ(Pozycje(forma.CLB_Typy), lista);
    EXPECT_EQ(CzytajKonfiguracje(FolderTypyStudni, QStringLiteral("Duza"))->Uwagi, QStringList{"nowa"});

    // A manhole naming it in other letters' case uses it: it is not removed. Removing goes by the listed name.
    TablicaStudni.clear();
    Studnia("S2", QStringLiteral("DUZA"));
    Zaznacz({"Duza"});
    s.dialogi.clearLog();
    forma.ButUsunTypyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList{"Nie można usunąć tego typu ponieważ jest przypisany do studni S2. Najpierw zmień typ w tej "
                          "studni na inny!"});
    EXPECT_EQ(Pozycje(forma.CLB_Typy), lista);
    TablicaStudni.clear();
    Zaznacz({"Duza", ".Moja"});
    forma.ButUsunTypyClick();
    EXPECT_EQ(Pozycje(forma.CLB_Typy), QStringList({"Studnia DN600 SN8", "Studnia DN600"}));
    EXPECT_EQ(platform::listFiles(FolderTypyStudni, QStringLiteral("*.stp")).size(), 2);
}
