// kineta_test.cpp: the manhole panel's channel kinds and prefabricated bases (rows kept per kind, rows set from a
// base's name with the rise), and a save beside a manhole whose configuration file is missing.
#include "common/pliki.h"
#include "narzedzia_pomoc.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "srodowisko.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

class Kineta : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        PokazOknoNarzedzi(forma, 900, 600);
        TKonfiguracjaStudni p;
        p.Nazwa = QStringLiteral("P");
        TRekordKontrolki kinety;
        kinety.Rodzaj = RodzajRekordu::Lista;
        kinety.Nazwa = QStringLiteral("KinetyPrefabrykowane");
        // The rise as users write it: a blank before the word, the unit after the number.
        kinety.Pozycje = {QStringLiteral(" Podniesienie 25 mm"), QStringLiteral("Przelotowa 200x135°"),
                          QStringLiteral("Przelotowa 160 + 160x270°"), QStringLiteral("Zbiorcza 315x90°x270°")};
        p.Rekordy.push_back(kinety);
        ZapiszPlikKonfiguracji(FolderTypyStudni + QStringLiteral("P.stp"), p);
        TKonfiguracjaStudni z;
        z.Nazwa = QStringLiteral("Z");
        ZapiszPlikKonfiguracji(FolderTypyStudni + QStringLiteral("Z.stp"), z);
        forma.OdswiezListeKonfiguracji();
        forma.WypelnijWybieraczeKonfiguracji();

        auto w = std::make_unique<TWezel>();
        w->X = 100;
        w->Y = 200;
        w->WlotyPrefabr[0].rzD = 101.5;
        TablicaStudni.push_back(std::move(w));
        StudniaBiezaca->Zeruj();
        StudniaBiezaca->Odpisz(*TablicaStudni.back());
        StudniaBiezaca->WlotyPrefabr[0].rzD = 101.5;
        forma.WyczyscPanelStudni();
        forma.WypelnijPanelStudni();
        forma.STUD_ozn->setText(QStringLiteral("S1"));
        Wiersz(0, "lita PVC-U SN8", "200", "98,50", "0");
        Wiersz(1, "lita PVC-U SN8", "160", "98,70", "90");
    }

    void Wiersz(size_t i, const char* typ, const char* dn, const char* rzD, const char* kat)
    {
        forma.Wiersze[i].typ->setText(QString::fromUtf8(typ));
        forma.Wiersze[i].sred->setText(QString::fromUtf8(dn));
        forma.Wiersze[i].rzD->setText(QString::fromUtf8(rzD));
        forma.Wiersze[i].kat->setText(QString::fromUtf8(kat));
    }
    QStringList Wiersze() const
    {
        QStringList w;
        for (const auto& r : forma.Wiersze) {
            w << r.typ->text() + "|" + r.sred->text() + "|" + r.rzD->text() + "|" + r.kat->text();
        }
        return w;
    }
    // The user picks an item of a list: the list changes, then its handler runs.
    void Wybierz(QComboBox* lista, const QString& tekst)
    {
        const int i = lista->findText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }

    LokalizacjaPolska lokalizacja;
    Srodowisko s;
    std::unique_ptr<TFORMA> wsk = s.Uruchom();
    TFORMA& forma = *wsk;
};

const QString E = QStringLiteral("zgodnie z typem studni");

} // namespace

TEST_F(Kineta, ConfigurationWithBasesOffersTheKindAndBasesFillTheRows)
{
    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("Z"));
    EXPECT_TRUE(forma.KinetaRodzaj1->isHidden());
    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("P"));
    EXPECT_FALSE(forma.KinetaRodzaj1->isHidden());
    EXPECT_FALSE(forma.L7->isHidden());
    // The clock rows typed so far were kept.
    EXPECT_EQ(StudniaBiezaca->WlotyZegar[1].kat, 90.0);
    const QStringList zegar = Wiersze();

    Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
    EXPECT_FALSE(forma.CB_KinetyStand->isHidden());
    EXPECT_EQ(Pozycje(forma.CB_KinetyStand),
              QStringList({"Przelotowa 200x135°", "Przelotowa 160 + 160x270°", "Zbiorcza 315x90°x270°"}));
    EXPECT_EQ(forma.CB_KinetyStand->currentIndex(), -1);
    EXPECT_EQ(forma.CB_KinetyStand->placeholderText(), QStringLiteral("wybierz kinetę"));
    EXPECT_EQ(WartoscPodniesienia, 25.0);
    // The prefabricated set shows what it holds: the outlet's stored elevation alone.
    EXPECT_EQ(Wiersze(), QStringList({"||101,50|0", "|||", "|||", "|||", "|||", "|||"}));

    forma.Wiersze[0].rzD->setText(QStringLiteral("99,99")); // the stored outlet elevation wins
    Wybierz(forma.CB_KinetyStand, QStringLiteral("Przelotowa 160 + 160x270°"));
    EXPECT_EQ(Wiersze(), QStringList({E + "|160|101,50|0", E + "|160|101,525|270", E + "|160|101,50|180", "|||",
                                      "|||", "|||"}));
    Wybierz(forma.CB_KinetyStand, QStringLiteral("Zbiorcza 315x90°x270°"));
    EXPECT_EQ(Wiersze(), QStringList({E + "|315|101,50|0", E + "|315|101,525|90", E + "|315|101,50|180",
                                      E + "|315|101,525|270", "|||", "|||"}));
    Wybierz(forma.CB_KinetyStand, QStringLiteral("Przelotowa 200x135°"));
    EXPECT_EQ(Wiersze(), QStringList({E + "|200|101,50|0", E + "|200|101,50|135", "|||", "|||", "|||", "|||"}));
    // An outlet without an elevation: no inlet elevation is made up from it and the rise.
    StudniaBiezaca->WlotyPrefabr[0].rzD = 0;
    Wybierz(forma.CB_KinetyStand, QStringLiteral("Zbiorcza 315x90°x270°"));
    EXPECT_EQ(Wiersze(),
              QStringList({E + "|315||0", E + "|315||90", E + "|315||180", E + "|315||270", "|||", "|||"}));
    StudniaBiezaca->WlotyPrefabr[0].rzD = 101.5;
    Wybierz(forma.CB_KinetyStand, QStringLiteral("Przelotowa 200x135°"));

    // Saved: the prefabricated set and the base; the clock set as it was left.
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    const TWezel& w = *TablicaStudni.back();
    EXPECT_EQ(w.RodzajKinety, 1);
    EXPECT_EQ(w.KinetaPrefabr, "Przelotowa 200x135°");
    EXPECT_EQ(w.WlotyPrefabr[1].kat, 135.0);
    EXPECT_EQ(w.WlotyPrefabr[1].DN, 200.0);
    EXPECT_EQ(w.WlotyPrefabr[0].typ, E.toStdString());
    EXPECT_EQ(w.WlotyZegar[1].kat, 90.0);
    EXPECT_EQ(w.WlotyZegar[1].typ, "lita PVC-U SN8");

    // Back to the clock: the clock rows, unsaved prefabricated edits dropped; filled again, the base is chosen.
    forma.Wiersze[1].kat->setText(QStringLiteral("150"));
    Wybierz(forma.KinetaRodzaj1, QStringLiteral("zgodna z zegarem"));
    EXPECT_TRUE(forma.CB_KinetyStand->isHidden());
    EXPECT_EQ(Wiersze(), zegar);
    EXPECT_EQ(StudniaBiezaca->WlotyPrefabr[1].kat, 135.0);
    forma.WypelnijPanelStudni();
    EXPECT_EQ(forma.KinetaRodzaj1->currentText(), QStringLiteral("prefabrykowana"));
    EXPECT_EQ(forma.CB_KinetyStand->currentText(), QStringLiteral("Przelotowa 200x135°"));
    EXPECT_FALSE(forma.KinetaRodzaj1->isHidden());
}

TEST_F(Kineta, EachConfigurationReadHasItsOwnRise)
{
    // "Q" offers bases and names no rise: read after "P" (rise 25), it raises nothing.
    TKonfiguracjaStudni q;
    q.Nazwa = QStringLiteral("Q");
    TRekordKontrolki kinety;
    kinety.Rodzaj = RodzajRekordu::Lista;
    kinety.Nazwa = QStringLiteral("KinetyPrefabrykowane");
    kinety.Pozycje = {QStringLiteral("Zbiorcza 315x90°x270°")};
    q.Rekordy.push_back(kinety);
    ZapiszPlikKonfiguracji(FolderTypyStudni + QStringLiteral("Q.stp"), q);
    forma.OdswiezListeKonfiguracji();
    forma.WypelnijWybieraczeKonfiguracji();
    // Both roads that read a configuration's bases: the switch to "prefabrykowana" and the panel filled again.
    for (const bool wypelnienie : {false, true}) {
        SCOPED_TRACE(wypelnienie);
        Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("P"));
        Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
        ASSERT_EQ(WartoscPodniesienia, 25.0);
        Wybierz(forma.KinetaRodzaj1, QStringLiteral("zgodna z zegarem"));
        Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("Q"));
        if (wypelnienie) {
            StudniaBiezaca->Konfiguracja = "Q";
            StudniaBiezaca->RodzajKinety = 1;
            forma.WypelnijPanelStudni();
        } else {
            Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
        }
        EXPECT_EQ(WartoscPodniesienia, 0.0);
        Wybierz(forma.CB_KinetyStand, QStringLiteral("Zbiorcza 315x90°x270°"));
        EXPECT_EQ(Wiersze()[1], E + "|315|101,500|90");
        forma.STUDNIA_Wpr_ZmianyClick();
        EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
        EXPECT_EQ(TablicaStudni.back()->WlotyPrefabr[3].rzD, 101.5);
        StudniaBiezaca->RodzajKinety = 0;
        forma.WypelnijPanelStudni();
    }
}

TEST_F(Kineta, FailedSwitchShowsTheClockRowsAgain)
{
    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("Z"));
    const QStringList zegar = Wiersze();
    StudniaBiezaca->WlotyPrefabr[1].DN = 160;
    StudniaBiezaca->WlotyPrefabr[1].kat = 270;
    Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{"Nie znaleziono kinet prefabrykowanych"});
    EXPECT_EQ(forma.KinetaRodzaj1->currentText(), QStringLiteral("zgodna z zegarem"));
    EXPECT_TRUE(forma.CB_KinetyStand->isHidden());
    EXPECT_EQ(Wiersze(), zegar);
    s.dialogi.clearLog();
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(TablicaStudni.back()->WlotyZegar[1].kat, 90.0);
    EXPECT_EQ(TablicaStudni.back()->RodzajKinety, 0);

    // No configuration chosen: refused before anything.
    forma.EdycStud_CBTypStud1->setCurrentIndex(-1);
    s.dialogi.clearLog();
    Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{"Najpierw wybierz typ studni!"});
    EXPECT_EQ(forma.KinetaRodzaj1->currentText(), QStringLiteral("zgodna z zegarem"));
}

TEST_F(Kineta, DamagedConfigurationFileIsReportedAndLeavesThePanelAsItWas)
{
    const auto ZapiszPlik = [](const QString& plik, const QByteArray& bajty) {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bajty);
    };
    // Cut short: the archive's central directory is missing.
    const QByteArray p = WczytajPlik(FolderTypyStudni + QStringLiteral("P.stp"));
    ZapiszPlik(FolderTypyStudni + QStringLiteral("D.stp"), p.left(p.size() / 2));
    forma.OdswiezListeKonfiguracji();
    forma.WypelnijWybieraczeKonfiguracji();
    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("P"));
    ASSERT_FALSE(forma.KinetaRodzaj1->isHidden());
    forma.Wiersze[1].kat->setText(QStringLiteral("120")); // typed, not kept yet
    const QStringList wiersze = Wiersze();

    // Chosen: the read error, and the panel with the configuration it showed.
    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("D"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{"Błąd odczytu pliku!"});
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentText(), QStringLiteral("P"));
    EXPECT_FALSE(forma.KinetaRodzaj1->isHidden());
    EXPECT_EQ(Wiersze(), wiersze);
    EXPECT_EQ(StudniaBiezaca->WlotyZegar[1].kat, 90.0);

    // The chosen configuration's file damaged since: switching to its bases says so and changes nothing.
    ZapiszPlik(FolderTypyStudni + QStringLiteral("P.stp"), p.left(p.size() / 2));
    s.dialogi.clearLog();
    Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{"Błąd odczytu pliku!"});
    EXPECT_EQ(forma.KinetaRodzaj1->currentText(), QStringLiteral("zgodna z zegarem"));
    EXPECT_TRUE(forma.CB_KinetyStand->isHidden());
    EXPECT_EQ(Wiersze(), wiersze);
    EXPECT_EQ(StudniaBiezaca->WlotyZegar[1].kat, 90.0);
}

TEST_F(Kineta, ManholeWithAMissingConfigurationIsNamedAndDoesNotBlockTheSave)
{
    // An opened project's manhole whose configuration was removed from the project.
    auto k = std::make_unique<TWezel>();
    k->ozn = "K1";
    k->X = 500;
    k->Y = 500;
    k->Konfiguracja = "Usunięta";
    TablicaStudni.insert(TablicaStudni.begin(), std::move(k));

    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("P"));
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList{"Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni.\n"
                          "Studnie bez konfiguracji: K1 (Usunięta)"});
    const TWezel& zapisana = *TablicaStudni.back();
    EXPECT_EQ(zapisana.ozn, "S1");
    EXPECT_EQ(zapisana.Konfiguracja, "P");
    EXPECT_EQ(zapisana.WlotyZegar[1].kat, 90.0);
    EXPECT_EQ(TablicaStudni.front()->Konfiguracja, "Usunięta");
    EXPECT_EQ(OstatniaKonfiguracja, QStringLiteral("P"));

    // The advice: load the configuration into the project again; then the save says nothing.
    TKonfiguracjaStudni u;
    u.Nazwa = QStringLiteral("Usunięta");
    ZapiszPlikKonfiguracji(FolderKonfiguracji + QStringLiteral("/Usunięta.stp"), u);
    s.dialogi.answerOpenFiles({FolderKonfiguracji + QStringLiteral("/Usunięta.stp")});
    forma.ButWczytajTypyClick();
    s.dialogi.clearLog();
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());

    // Its own configuration missing still refuses the save, changing nothing.
    QFile::remove(FolderTypyStudni + QStringLiteral("P.stp"));
    forma.Wiersze[1].kat->setText(QStringLiteral("45"));
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList{"Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni."});
    EXPECT_EQ(TablicaStudni.back()->WlotyZegar[1].kat, 90.0);
}
