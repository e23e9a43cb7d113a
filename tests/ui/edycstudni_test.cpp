// edycstudni_test.cpp: the selected-manholes panel: "Zmień" with a configuration, with "różne", with an unknown name
// and with a missing configuration file; the prefabricated base check; "Usuń"; "Raport"; closing.
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/zip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

const QString BrakKonfiguracji =
    QStringLiteral("Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni.");

class EdycStudni : public OknoZMapa {
  protected:
    void SetUp() override
    {
        OknoZMapa::SetUp();
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
        // A configuration whose own name (first line) is not its file name, and one offering a base only after
        // "EndControls".
        Konfiguracja("Nowa", {"Nowa nazwa", "Raport.fr3", "Przelotowa 200x180°", "EndControls"});
        Konfiguracja("Nowa nazwa", {"Nowa nazwa", "Przelotowa 200x180°", "EndControls"});
        Konfiguracja("Pozna", {"Pozna", "EndControls", "Przelotowa 200x180°"});
        forma.OdswiezListeKonfiguracji();
        forma.WypelnijWybieraczeKonfiguracji();
        forma.TOLM_btnZaznaczSClick();
        srodowisko.dialogi.clearLog();
    }
    void TearDown() override
    {
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
        TrybNarzedzia = tnBrak;
    }

    static void Konfiguracja(const char* nazwa, const QStringList& linie)
    {
        const QString n = QString::fromUtf8(nazwa);
        platform::ZipMember czlon;
        czlon.name = n + QStringLiteral(".st");
        czlon.bytes = (linie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        platform::writeZip(FolderTypyStudni + n + QStringLiteral(".stp"), {czlon});
    }

    TWezel& Dodaj(const char* ozn, int x, const char* konfiguracja, bool zaznaczona)
    {
        auto w = std::make_unique<TWezel>();
        w->ozn = ozn;
        w->Punkt = {double(x), 1000, 0};
        w->X = x;
        w->Y = 1000;
        w->Konfiguracja = konfiguracja;
        w->typ = konfiguracja;
        TablicaStudni.push_back(std::move(w));
        if (zaznaczona) {
            TablicaStudni.back()->Zaznaczona = 1;
            ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
            ZaznaczoneStudnie.back()->Odpisz(*TablicaStudni.back());
        }
        return *TablicaStudni.back();
    }

    void Zmien(const QString& tekst)
    {
        forma.EdycStud_CBTypStud->setEditText(tekst);
        forma.EdycStud_Zmien->click();
    }

    static std::string Konfiguracje(const std::vector<std::unique_ptr<TWezel>>& studnie)
    {
        std::string s;
        for (const auto& w : studnie) {
            s += w->ozn + "=" + w->Konfiguracja + "/" + w->typ + ";";
        }
        return s;
    }
};

} // namespace

TEST_F(EdycStudni, ChangeGivesTheSelectedManholesAndTheirNamesakesTheConfiguration)
{
    Dodaj("A", 1000, "Studnia DN600", true);
    Dodaj("B", 2000, "Studnia DN600", false);
    Dodaj("A", 3000, "Studnia DN600", false); // the same label as a selected copy
    Dodaj("C", 4000, "Studnia DN600 SN8", true);
    Zmien(QStringLiteral("Studnia DN600 SN8"));
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
    EXPECT_EQ(Konfiguracje(TablicaStudni),
              "A=Studnia DN600 SN8/Studnia DN600 SN8;B=Studnia DN600/Studnia DN600;"
              "A=Studnia DN600 SN8/Studnia DN600 SN8;C=Studnia DN600 SN8/Studnia DN600 SN8;");
    EXPECT_EQ(Konfiguracje(ZaznaczoneStudnie),
              "A=Studnia DN600 SN8/Studnia DN600 SN8;C=Studnia DN600 SN8/Studnia DN600 SN8;");

    // A configuration whose member names itself otherwise: the manholes keep the combo's name, never one no file has.
    Zmien(QStringLiteral("Nowa"));
    EXPECT_EQ(Konfiguracje(TablicaStudni), "A=Nowa/Nowa;B=Studnia DN600/Studnia DN600;A=Nowa/Nowa;C=Nowa/Nowa;");
    EXPECT_EQ(Konfiguracje(ZaznaczoneStudnie), "A=Nowa/Nowa;C=Nowa/Nowa;");
}

TEST_F(EdycStudni, RozneAssignsNothingButStillChecksBases)
{
    Dodaj("A", 1000, "Studnia DN600", true);
    TWezel& b = Dodaj("B", 2000, "Nowa", true);
    b.RodzajKinety = 1;
    b.KinetaPrefabr = "Przelotowa 200x180°";
    TWezel& c = Dodaj("C", 3000, "Pozna", false);
    c.RodzajKinety = 1;
    c.KinetaPrefabr = "Przelotowa 200x180°";
    forma.MenuZaznaczAllStudClick(); // copies of all three
    ASSERT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("różne"));
    forma.EdycStud_Zmien->click();
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
    EXPECT_EQ(Konfiguracje(TablicaStudni), "A=Studnia DN600/Studnia DN600;B=Nowa/Nowa;C=Pozna/Pozna;");
    EXPECT_EQ(Konfiguracje(ZaznaczoneStudnie), "A=Studnia DN600/Studnia DN600;B=Nowa/Nowa;C=Pozna/Pozna;");
    // The base named only after "EndControls" is not offered: C falls back to the clock channel.
    EXPECT_EQ(TablicaStudni[1]->RodzajKinety, 1);
    EXPECT_EQ(TablicaStudni[1]->KinetaPrefabr, "Przelotowa 200x180°");
    EXPECT_EQ(TablicaStudni[2]->RodzajKinety, 0);
    EXPECT_EQ(TablicaStudni[2]->KinetaPrefabr, "");
    EXPECT_EQ(ZaznaczoneStudnie[2]->RodzajKinety, 0);
}

TEST_F(EdycStudni, PrefabricatedBaseStaysOnlyWhereTheNewConfigurationListsIt)
{
    for (const char* konfiguracja : {"Studnia DN600", "Studnia DN600 SN8"}) {
        SCOPED_TRACE(konfiguracja);
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
        TWezel& a = Dodaj("A", 1000, "Nowa nazwa", false);
        a.RodzajKinety = 1;
        a.KinetaPrefabr = "Przelotowa 200x180°";
        a.WlotyPrefabr[1].kat = 180;
        a.WlotyPrefabr[1].rzD = 100.025;
        a.WlotyZegar[1].kat = 90;
        a.rzT = 125.555;
        a.Zaznaczona = 1;
        ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
        ZaznaczoneStudnie.back()->Odpisz(a);
        Zmien(QString::fromUtf8(konfiguracja));
        const bool ma = std::string(konfiguracja) == "Studnia DN600";
        for (const TWezel* w : {TablicaStudni[0].get(), ZaznaczoneStudnie[0].get()}) {
            EXPECT_EQ(w->RodzajKinety, ma ? 1 : 0);
            EXPECT_EQ(w->KinetaPrefabr, ma ? "Przelotowa 200x180°" : "");
            EXPECT_EQ(w->WlotyPrefabr[1].kat, 180); // the connections and elevations are not touched
            EXPECT_EQ(w->WlotyPrefabr[1].rzD, 100.025);
            EXPECT_EQ(w->WlotyZegar[1].kat, 90);
            EXPECT_EQ(w->rzT, 125.555);
        }
    }
}

TEST_F(EdycStudni, UnknownNameOrMissingConfigurationFileChangesNothing)
{
    Dodaj("A", 1000, "Studnia DN600", true);
    Dodaj("B", 2000, "Studnia DN600", false);
    const std::string przed = Konfiguracje(TablicaStudni);
    for (const char* nazwa : {"Nieznana", "../Studnia DN600", ""}) {
        Zmien(QString::fromUtf8(nazwa));
        EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList{BrakKonfiguracji}) << nazwa;
        EXPECT_EQ(Konfiguracje(TablicaStudni), przed);
        EXPECT_EQ(Konfiguracje(ZaznaczoneStudnie), "A=Studnia DN600/Studnia DN600;");
        srodowisko.dialogi.clearLog();
    }
    // An unselected manhole whose configuration file is gone: the message, and nothing assigned.
    Dodaj("C", 3000, "Usunieta", false);
    Zmien(QStringLiteral("Studnia DN600 SN8"));
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList{BrakKonfiguracji});
    EXPECT_EQ(TablicaStudni[0]->Konfiguracja, "Studnia DN600");
    EXPECT_EQ(ZaznaczoneStudnie[0]->Konfiguracja, "Studnia DN600");
}

TEST_F(EdycStudni, ATypedNameIsTheListedOneItEqualsAndAnUnlistedOneChangesNothing)
{
    Dodaj("A", 1000, "Studnia DN600 SN8", true);
    Dodaj("B", 2000, "Studnia DN600 SN8", true);
    // Typed key by key: the completion offers the longer "Studnia DN600 SN8" (listed first) only while no item
    // equals the text; the name typed, in any case, is the listed one.
    const struct {
        const char* wpisany;
        const char* konfiguracja; // nullptr: not listed, nothing changes
    } przypadki[] = {
        {"Studnia DN600", "Studnia DN600"},
        {"STUDNIA DN600 sn8", "Studnia DN600 SN8"},
        {"studnia dn600", "Studnia DN600"},
        {"Studnia DN600 SN8 X", nullptr},
        {"Kontakty", nullptr},
    };
    QLineEdit* edycja = forma.EdycStud_CBTypStud->lineEdit();
    // The completion acts in the edit that has the focus, as it does for the user.
    forma.EdycStudni->show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    edycja->setFocus();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wpisany);
        const std::string przed = Konfiguracje(TablicaStudni);
        srodowisko.dialogi.clearLog();
        edycja->clear();
        QTest::keyClicks(edycja, QString::fromUtf8(p.wpisany));
        if (p.konfiguracja) {
            EXPECT_EQ(edycja->text(), QString::fromUtf8(p.wpisany));
        }
        forma.EdycStud_Zmien->click();
        if (p.konfiguracja) {
            EXPECT_TRUE(srodowisko.dialogi.log().empty());
            const std::string k = p.konfiguracja;
            EXPECT_EQ(Konfiguracje(TablicaStudni), "A=" + k + "/" + k + ";B=" + k + "/" + k + ";");
            EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QString::fromUtf8(p.konfiguracja));
        } else {
            EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList{BrakKonfiguracji});
            EXPECT_EQ(Konfiguracje(TablicaStudni), przed);
        }
    }
}

TEST_F(EdycStudni, RemoveTakesTheSelectedOutInOrderAndDropsTheirCopies)
{
    Dodaj("A", 1000, "Studnia DN600", true);
    Dodaj("B", 2000, "Studnia DN600", true);
    Dodaj("C", 3000, "Studnia DN600", false);
    forma.EdycStudni->show();
    StudniaNajechana->Zaznaczona = 1;
    forma.EdycStud_Usun->click();
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->ozn, "C");
    EXPECT_TRUE(ZaznaczoneStudnie.empty());
    EXPECT_EQ(StudniaNajechana->Zaznaczona, 0);
    // The panel goes with its manholes: it neither shows nor offers their configuration.
    EXPECT_TRUE(forma.EdycStudni->isHidden());
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QString());
    EXPECT_TRUE(srodowisko.dialogi.log().empty()); // no question

    // Nothing selected: nothing removed.
    forma.EdycStud_Usun->click();
    EXPECT_EQ(TablicaStudni.size(), 1u);

    // Selected in the middle, with a namesake kept: its copy stays for the kept one.
    TablicaStudni.clear();
    Dodaj("A", 1000, "Studnia DN600", false);
    Dodaj("B", 2000, "Studnia DN600", true);
    Dodaj("B", 2500, "Studnia DN600 SN8", false);
    Dodaj("D", 3000, "Studnia DN600", true);
    ZaznaczoneStudnie.front()->Konfiguracja = "Studnia DN600 SN8";
    ZaznaczoneStudnie.front()->typ = "Studnia DN600 SN8";
    forma.EdycStudni->show();
    forma.EdycStud_Usun->click();
    ASSERT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(TablicaStudni[0]->ozn, "A");
    EXPECT_EQ(TablicaStudni[1]->X, 2500);
    EXPECT_EQ(Konfiguracje(ZaznaczoneStudnie), "B=Studnia DN600 SN8/Studnia DN600 SN8;");
    // The panel stays for the copy that is left, with its configuration.
    EXPECT_FALSE(forma.EdycStudni->isHidden());
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("Studnia DN600 SN8"));
}

TEST_F(EdycStudni, ReportAndCloseButtons)
{
    Dodaj("A", 1000, "Studnia DN600", true);
    int raporty = 0;
    QObject::connect(forma.MenuRaport_ZS, &QAction::triggered, [&] { ++raporty; });
    srodowisko.dialogi.answerQuestion(false); // the manhole has no elevations
    forma.EdycStud_Zest->click();
    EXPECT_EQ(raporty, 1);

    for (QAbstractButton* zamknij : {static_cast<QAbstractButton*>(forma.EdycStud_Zamknij),
                                     static_cast<QAbstractButton*>(forma.EdycStud_Pasek_Zamknij)}) {
        forma.TOLM_btnZaznaczSClick();
        TablicaStudni[0]->Zaznaczona = 1;
        ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
        forma.EdycStudni->show();
        zamknij->click();
        EXPECT_TRUE(forma.EdycStudni->isHidden());
        EXPECT_EQ(TablicaStudni[0]->Zaznaczona, 0);
        EXPECT_EQ(TrybNarzedzia, tnBrak);
        EXPECT_FALSE(forma.TOLM_btnZaznaczS->isChecked());
        EXPECT_EQ(ZaznaczoneStudnie.size(), 1u); // the copies stay
    }
}
