// specyfikacja_test.cpp: the configuration editor: controls built from a file's records and written back byte for
// byte, the built-in content, saving under the configuration's name, opening, clearing, and keys as X11 gives them.
#include "srodowisko.h"

#include "common/ograniczenie.h"
#include "network/mcKonfiguracje.h"
#include "platform/zip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

class Specyfikacja : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(forma.Uruchomiony()); }

    QString Plik(const QString& nazwa) const { return FolderKonfiguracji + QLatin1Char('/') + nazwa + ".stp"; }
    QByteArray Czlon(const QString& plik) const { return CzytajCzlonPliku(plik); }
    // Opens a file into the editor through the menu command.
    void Otworz(const QString& plik)
    {
        s.dialogi.answerOpenFile(plik);
        forma.MenuEdytujTypStudni->trigger();
    }
    // Saves through the editor's button, the dialog answering sciezka.
    // The overwrite question, when one comes, is answered odpowiedz.
    void Zapisz(const QString& sciezka, std::optional<bool> odpowiedz = std::nullopt)
    {
        s.dialogi.answerSaveFile(sciezka);
        if (odpowiedz) {
            s.dialogi.answerQuestion(*odpowiedz);
        }
        forma.ButZapiszSpec->click();
    }

    Srodowisko s;
    std::unique_ptr<TFORMA> wsk = s.Uruchom();
    TFORMA& forma = *wsk;
    TPanelSpecyfikacji& panel = *forma.PanelSpecyfikacja;
};

// Every record kind with its edge cases: a grayed box, a box in a state no program writes, a list with no items, a
// text that is no item, an empty caption, notes that end with an empty line.
TKonfiguracjaStudni KazdyRodzaj()
{
    TKonfiguracjaStudni k = ParsujKonfiguracje("Studnia żelbetowa\r\nRaport.fr3\r\n"
                                               "LABEL\r\nLab1\r\n20\r\n83\r\n\r\n"
                                               "LABELEDEDIT\r\nLE1\r\n136\r\n300\r\n186\r\nWłaz D400\r\nPokrywa:\r\n"
                                               "CHECKBOX\r\nCheck1\r\n20\r\n150\r\nAdapter\r\ncbGrayed\r\n"
                                               "CHECKBOX\r\nCheck2\r\n20\r\n170\r\nPierścień\r\ncbUnchecked\r\n"
                                               "CHECKBOX\r\nCheck3\r\n20\r\n190\r\nD400\r\ncbCos\r\n"
                                               "COMBOBOX\r\nCB0\r\n84\r\n185\r\n266\r\n0\r\nbez pozycji\r\n"
                                               "COMBOBOX\r\nCB2\r\n84\r\n215\r\n266\r\n2\r\nbrak\r\nadapter\r\n"
                                               "adapter\r\n"
                                               "COMBOBOX\r\nKinetyPrefabrykowane\r\n400\r\n385\r\n73\r\n2\r\n"
                                               "Podniesienie 25\r\nPrzelotowa 160x90°\r\n\r\n"
                                               "EndControls\r\n2\r\nUwaga pierwsza\r\n\r\n");
    return k;
}

} // namespace

TEST_F(Specyfikacja, EveryRecordKindOpensAsControlsAndSavesBackByteForByte)
{
    const QString plik = Plik(QStringLiteral("Studnia żelbetowa"));
    ZapiszPlikKonfiguracji(plik, KazdyRodzaj());
    const QByteArray czlon = Czlon(plik);
    forma.resize(1240, 699);
    forma.show();
    QCoreApplication::processEvents();
    forma.PanelSpecyfikacja->hide();
    Otworz(plik);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.pos(), QPoint(forma.SzerokoscKlienta() / 2 - 310, forma.WysokoscKlienta() / 2 - 210));
    EXPECT_EQ(s.dialogi.log().front().caption, QStringLiteral("Wybierz konfigurację studni do edycji"));
    EXPECT_EQ(s.dialogi.log().front().folder, FolderKonfiguracji);
    EXPECT_EQ(forma.LE_Bet_TypStud->text(), QStringLiteral("Studnia żelbetowa"));

    // The controls stand where the records say, with their texts, items and ticks.
    auto* le = panel.findChild<EdycjaZEtykieta*>(QStringLiteral("LE1"));
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->geometry().topLeft(), QPoint(136, 300));
    EXPECT_EQ(le->width(), 186);
    EXPECT_EQ(le->text(), QStringLiteral("Właz D400"));
    EXPECT_EQ(le->EditLabel()->text(), QStringLiteral("Pokrywa:"));
    EXPECT_TRUE(panel.findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked()); // grayed reads as ticked
    EXPECT_FALSE(panel.findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());
    EXPECT_TRUE(panel.findChild<QCheckBox*>(QStringLiteral("Check3"))->isChecked());
    auto* cb2 = panel.findChild<QComboBox*>(QStringLiteral("CB2"));
    EXPECT_EQ(cb2->currentText(), QStringLiteral("adapter"));
    EXPECT_EQ(cb2->count(), 2);
    EXPECT_EQ(panel.findChild<QComboBox*>(QStringLiteral("CB0"))->count(), 0);
    EXPECT_TRUE(panel.findChild<QComboBox*>(QStringLiteral("KinetyPrefabrykowane"))->isHidden());
    EXPECT_EQ(forma.Mem_Beton_Uwagi->toPlainText(), QStringLiteral("Uwaga pierwsza\n"));
    // The designed controls of the built-in content are gone, the fixed ones stay.
    EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("zCB1")), nullptr);
    EXPECT_NE(panel.findChild<QLabel*>(QStringLiteral("L14")), nullptr);

    // Written back as the boxes show them: ticked.
    QByteArray zapisany = czlon;
    zapisany.replace("cbGrayed", "cbChecked").replace("cbCos", "cbChecked");
    ASSERT_NE(zapisany, czlon);
    EXPECT_EQ(TekstKonfiguracji(panel.Konfiguracja()), zapisany);
    const QString kopia = FolderKonfiguracji + QStringLiteral("/kopia/Studnia żelbetowa.stp");
    QDir().mkpath(QFileInfo(kopia).absolutePath());
    Zapisz(kopia);
    EXPECT_EQ(Czlon(kopia), zapisany);
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());

    // Edits by the user reach the file.
    le->setText(QStringLiteral("Właz B125"));
    panel.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(false);
    cb2->setCurrentIndex(0);
    const TKonfiguracjaStudni k = panel.Konfiguracja();
    EXPECT_EQ(k.Rekordy[1].Tekst, QStringLiteral("Właz B125"));
    EXPECT_EQ(k.Rekordy[2].Stan, QStringLiteral("cbUnchecked"));
    EXPECT_EQ(k.Rekordy[6].Tekst, QStringLiteral("brak"));
}

TEST_F(Specyfikacja, ShippedConfigurationsAndTheBuiltInContentSaveBackUnchanged)
{
    TKonfiguracjaStudni wbudowana = KonfiguracjaWbudowana();
    EXPECT_EQ(panel.Konfiguracja(), wbudowana);
    QStringList pliki{QStringLiteral(KWT_PROGRAM_DIR "/Formularze/Studnia DN600.stp")};
    for (const QString& p : platform::listFiles(FolderTypyStudni, QStringLiteral("*.stp"))) {
        pliki << FolderTypyStudni + p;
    }
    for (const QString& plik : pliki) {
        SCOPED_TRACE(plik.toStdString());
        Otworz(plik);
        const QString cel =
            FolderKonfiguracji + QStringLiteral("/nowe%1/").arg(pliki.indexOf(plik)) + QFileInfo(plik).fileName();
        QDir().mkpath(QFileInfo(cel).absolutePath());
        Zapisz(cel);
        EXPECT_EQ(Czlon(cel), Czlon(plik));
    }
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
}

TEST_F(Specyfikacja, SavingTakesTheConfigurationsNameAndAsksBeforeReplacing)
{
    forma.LE_Bet_TypStud->setText(QStringLiteral("Studnia nowa"));
    // A different file name: the file is named after the configuration, in the chosen folder.
    Zapisz(FolderKonfiguracji + QStringLiteral("/inna nazwa.stp"));
    EXPECT_EQ(s.dialogi.log().front().caption, QStringLiteral("Zapisz konfigurację studni jako ..."));
    EXPECT_EQ(s.dialogi.log().front().fileName, QStringLiteral("Studnia nowa"));
    EXPECT_EQ(s.dialogi.log().front().defaultSuffix, QStringLiteral("stp"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList{"Nazwa pliku musi być taka sama jak nazwa Konfiguracji Studni. Zmieniono nazwę pliku na "
                          "prawidłową."});
    EXPECT_FALSE(QFileInfo::exists(FolderKonfiguracji + QStringLiteral("/inna nazwa.stp")));
    const QString plik = Plik(QStringLiteral("Studnia nowa"));
    ASSERT_EQ(platform::listZip(plik).size(), 1u);
    EXPECT_EQ(platform::listZip(plik)[0].name, QStringLiteral("Studnia nowa.st"));
    const QByteArray pierwszy = Czlon(plik);

    // The file exists: No keeps it, Yes replaces it.
    forma.Mem_Beton_Uwagi->setPlainText(QStringLiteral("zmiana"));
    s.dialogi.clearLog();
    Zapisz(plik, false);
    EXPECT_EQ(s.dialogi.texts(Kind::Question),
              QStringList{"Taka konfiguracja już istnieje. Czy nadpisać istniejącą konfigurację?"});
    EXPECT_EQ(Czlon(plik), pierwszy);
    Zapisz(plik, true);
    EXPECT_EQ(CzytajPlikKonfiguracji(plik).Uwagi, QStringList{"zmiana"});

    // The extension in capitals is the same name, and the configuration's file in other letters' case is its file.
    forma.Mem_Beton_Uwagi->setPlainText(QStringLiteral("wielkie"));
    s.dialogi.clearLog();
    Zapisz(FolderKonfiguracji + QStringLiteral("/Studnia nowa.STP"), true);
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(s.dialogi.texts(Kind::Question).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(FolderKonfiguracji + QStringLiteral("/Studnia nowa.STP")));
    EXPECT_EQ(CzytajPlikKonfiguracji(plik).Uwagi, QStringList{"wielkie"});
    forma.LE_Bet_TypStud->setText(QStringLiteral("Test"));
    Zapisz(FolderKonfiguracji + QStringLiteral("/Test.STP"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
    ASSERT_TRUE(CzytajKonfiguracje(FolderKonfiguracji + QLatin1Char('/'), QStringLiteral("Test")).has_value());
    EXPECT_EQ(CzytajKonfiguracje(FolderKonfiguracji + QLatin1Char('/'), QStringLiteral("Test"))->Uwagi,
              QStringList{"wielkie"});
    forma.LE_Bet_TypStud->setText(QStringLiteral("Studnia nowa"));

    // A write that fails keeps the old file and says so.
    const QByteArray przed = Czlon(plik);
    for (int i = 0; i < 300; ++i) {
        forma.Mem_Beton_Uwagi->appendPlainText(QStringLiteral("uwaga %1 %2").arg(i).arg(i * 7919 % 997));
    }
    s.dialogi.clearLog();
    {
        OgraniczenieRozmiaru ograniczenie(QFileInfo(plik).size() + 100);
        Zapisz(plik, true);
    }
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{"Błąd zapisu do pliku!"});
    EXPECT_EQ(Czlon(plik), przed);

    // Cancelled, no name, the reserved name, a name no file may have: nothing is written.
    s.dialogi.clearLog();
    s.dialogi.answerSaveFile(std::nullopt);
    forma.ButZapiszSpecClick();
    for (const char* nazwa : {"", "kontakty", "a/b"}) {
        forma.LE_Bet_TypStud->setText(QString::fromUtf8(nazwa));
        forma.ButZapiszSpecClick();
    }
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList({"Wpisz nazwę konfiguracji studni!", "Nazwa Kontakty jest zarezerwowana!",
                           "Nazwa konfiguracji studni nie może zawierać znaków < > : \" | ? * / \\"}));
    EXPECT_EQ(s.dialogi.pendingAnswers(), 0u);
}

TEST_F(Specyfikacja, FileOfAnOlderProgramInCp1250OpensAndSavesWithItsLetters)
{
    // The fixture's member under the name it holds: a file named otherwise is refused.
    const QString plik = Plik(QStringLiteral("Studnia żelbetowa"));
    platform::writeZip(plik, {platform::ZipMember::fromBytes(
                                 QStringLiteral("Studnia żelbetowa.st"),
                                 CzytajCzlonPliku(QStringLiteral(KWT_FIXTURES "/network/konfiguracje/cp1250.stp")))});
    Otworz(plik);
    EXPECT_EQ(forma.LE_Bet_TypStud->text(), QStringLiteral("Studnia żelbetowa"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("Lab1"))->text(), QStringLiteral("CZĘŚCI ZAMIENNE:"));
    EXPECT_EQ(panel.findChild<QCheckBox*>(QStringLiteral("Check2"))->text(),
              QStringLiteral("Żelbetowy pierścień odciążający 1100/610 H=170"));
    Zapisz(plik, true); // written over the file it was opened from
    const TKonfiguracjaStudni k = CzytajPlikKonfiguracji(plik);
    EXPECT_EQ(k.Rekordy[2].Pozycje, QStringList({"Podniesienie 25", "Przelotowa 160x90°"}));
    EXPECT_EQ(k.Uwagi, QStringList{"Właz żeliwny klasy D400"});
    EXPECT_TRUE(QString::fromUtf8(Czlon(plik)).contains(QStringLiteral("CZĘŚCI ZAMIENNE:")));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());
}

TEST_F(Specyfikacja, OpeningNothingOrABrokenFileChangesNothing)
{
    const TKonfiguracjaStudni przed = panel.Konfiguracja();
    s.dialogi.answerOpenFile(std::nullopt);
    forma.MenuEdytujTypStudniClick();
    const QString zle = FolderKonfiguracji + QStringLiteral("/Zła.stp");
    const QByteArray pelny = TekstKonfiguracji(KazdyRodzaj());
    ASSERT_NO_THROW(platform::writeZip(
        zle, {platform::ZipMember::fromBytes(QStringLiteral("Zła.st"), pelny.left(pelny.indexOf("EndControls")))}));
    Otworz(zle);
    Otworz(QStringLiteral(KWT_FIXTURES "/network/konfiguracje/wyjscie.stp"));
    EXPECT_EQ(s.dialogi.texts(Kind::Message),
              QStringList({"Nic nie wybrano!", "Błąd odczytu pliku!", "Błąd odczytu pliku!"}));
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.Konfiguracja(), przed);
}

TEST_F(Specyfikacja, ClearingEmptiesValuesAndKeepsTheNumberOfNoteLines)
{
    const QString plik = Plik(QStringLiteral("Studnia żelbetowa"));
    TKonfiguracjaStudni k = KazdyRodzaj();
    k.Uwagi = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    ZapiszPlikKonfiguracji(plik, k);
    Otworz(plik);
    forma.ButWyczyscSpec->click();
    const TKonfiguracjaStudni c = panel.Konfiguracja();
    EXPECT_EQ(c.Nazwa, QStringLiteral("Studnia żelbetowa"));
    EXPECT_EQ(c.Uwagi, QStringList({"", "", ""}));
    EXPECT_EQ(c.Rekordy[1].Tekst, QString());
    EXPECT_EQ(c.Rekordy[2].Stan, QStringLiteral("cbUnchecked"));
    EXPECT_EQ(c.Rekordy[6].Tekst, QString());
    EXPECT_EQ(c.Rekordy[6].Pozycje.size(), 2);
    EXPECT_EQ(c.Rekordy[0].Podpis, k.Rekordy[0].Podpis); // captions stay
    // The user deletes the emptied lines: none is left.
    forma.Mem_Beton_Uwagi->selectAll();
    QTest::keyClick(forma.Mem_Beton_Uwagi, Qt::Key_Delete);
    EXPECT_EQ(forma.Mem_Beton_Uwagi->toPlainText(), QString());
    EXPECT_EQ(panel.Konfiguracja().Uwagi, QStringList());
    // One empty note line stays one line, and goes when its memo is typed in and emptied again.
    k.Uwagi = {QStringLiteral("x")};
    panel.UstawKonfiguracje(k);
    forma.ButWyczyscSpecClick();
    EXPECT_EQ(panel.Konfiguracja().Uwagi, QStringList{""});
    forma.Mem_Beton_Uwagi->setPlainText(QStringLiteral("y"));
    EXPECT_EQ(panel.Konfiguracja().Uwagi, QStringList{"y"});
    forma.Mem_Beton_Uwagi->clear();
    EXPECT_EQ(panel.Konfiguracja().Uwagi, QStringList());
    forma.ButZamknijSpec->click();
    EXPECT_TRUE(panel.isHidden());
}

// Keys as the X11 platform delivers them: Delete carries the text "\x7f", Tab "\t" (QTest's keys carry none).
TEST_F(Specyfikacja, EditingKeysWithTheirX11TextsReachTheNameAndNumberFields)
{
    forma.show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    const auto klawisz = [](QWidget* w, int key, const QString& tekst) {
        QKeyEvent wcisniety(QEvent::KeyPress, key, Qt::NoModifier, tekst);
        QApplication::sendEvent(w, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, key, Qt::NoModifier, tekst);
        QApplication::sendEvent(w, &puszczony);
    };
    forma.ButUtworzTypyClick();
    QLineEdit* nazwa = forma.LE_Bet_TypStud;
    nazwa->setText(QStringLiteral("Studnia*"));
    nazwa->setFocus();
    nazwa->setCursorPosition(0);
    klawisz(nazwa, Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(nazwa->text(), QStringLiteral("tudnia*"));
    klawisz(nazwa, Qt::Key_Asterisk, QStringLiteral("*"));
    EXPECT_EQ(nazwa->text(), QStringLiteral("tudnia*"));
    klawisz(nazwa, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_FALSE(nazwa->hasFocus());

    // The manhole panel's number fields.
    forma.STUDNIA->show();
    QLineEdit* dn = forma.Wiersze[1].sred;
    dn->setText(QStringLiteral("200"));
    dn->setFocus();
    dn->setCursorPosition(0);
    klawisz(dn, Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(dn->text(), QStringLiteral("00"));
    klawisz(dn, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_FALSE(dn->hasFocus());
    klawisz(forma.Wiersze[1].rzD, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(forma.Wiersze[1].rzD->text(), QString());
}
