// wsForma_budowa.cpp: the floating panels of the main window with their controls, as designed (all hidden).
#include "ui/wsForma.h"
#include "ui/wsRysunki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

QLabel* Etykieta(QWidget* panel, const QString& nazwa, const QString& tekst, int x, int y)
{
    QLabel* l = UtworzKontrolke<QLabel>(panel, nazwa, tekst);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A read-only edit used as a row or column header of the manhole panel.
QLineEdit* Naglowek(QWidget* panel, const QString& tekst, int x, int y, int w)
{
    QLineEdit* e = UtworzKontrolke<QLineEdit>(panel, QString());
    e->setText(tekst);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setGeometry(x, y, w, 20);
    QPalette paleta = e->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    e->setPalette(paleta);
    return e;
}

QLineEdit* Edycja(QWidget* panel, const QString& nazwa, int x, int y, int w)
{
    QLineEdit* e = UtworzKontrolke<QLineEdit>(panel, nazwa);
    e->setGeometry(x, y, w, 20);
    return e;
}

EdycjaZEtykieta* EdycjaOpisana(QWidget* panel, const QString& nazwa, const QString& opis, int x, int y, int w,
                               const QString& tekst = QString())
{
    auto* e = new EdycjaZEtykieta(panel);
    e->setObjectName(nazwa);
    e->EditLabel()->setText(opis);
    e->setGeometry(x, y, w, 20);
    e->setText(tekst);
    return e;
}

QComboBox* Lista(QWidget* panel, const QString& nazwa, int x, int y, int w, const QStringList& pozycje = {})
{
    QComboBox* c = UtworzKontrolke<QComboBox>(panel, nazwa);
    c->setGeometry(x, y, w, 21);
    c->addItems(pozycje);
    return c;
}

QCheckBox* Pole(QWidget* panel, const QString& nazwa, const QString& tekst, int x, int y)
{
    QCheckBox* c = UtworzKontrolke<QCheckBox>(panel, nazwa, tekst);
    c->move(x, y);
    c->adjustSize();
    return c;
}

QPushButton* Przycisk(QWidget* panel, const QString& nazwa, const QString& tekst, int x, int y, int w, int h,
                      const QString& podpowiedz = QString())
{
    QPushButton* b = UtworzKontrolke<QPushButton>(panel, nazwa, tekst);
    b->setGeometry(x, y, w, h);
    if (!podpowiedz.isEmpty()) {
        b->setToolTip(podpowiedz);
    }
    return b;
}

} // namespace

void TFORMA::UtworzPanele()
{
    UtworzPanelStudni();
    UtworzPanelZaznaczonych();
    UtworzPanelTypow();
    UtworzPanelSpecyfikacji();
    UtworzPanelKontaktu();
    UtworzPanelKonfiguracjiRaportu();
    UtworzPanelOProgramie();
    UtworzPaneleCzekania();
    UtworzPaneleNieuzywane();

    LB_DodaneDoZest = UtworzKontrolke<QListWidget>(mKlient, QStringLiteral("LB_DodaneDoZest"));
    LB_DodaneDoZest->hide();
}

void TFORMA::UtworzPanelStudni()
{
    STUDNIA = new PanelPlywajacy(mKlient, QStringLiteral("STUDNIA"), 385, 358);
    STUDNIA_Pasek = STUDNIA->DodajPasek(QStringLiteral("STUDNIA_Pasek"), QStringLiteral("Parametry studni"));
    STUDNIA_Pasek_Zamknij = STUDNIA_Pasek->DodajZamknij(QStringLiteral("STUDNIA_Pasek_Zamknij"));
    QWidget* p = STUDNIA;

    Naglowek(p, QStringLiteral("Oznacz."), 65, 30, 60);
    Naglowek(p, QStringLiteral("Konfiguracja studni"), 127, 30, 130);
    Naglowek(p, QStringLiteral("Rz. dna"), 259, 30, 58);
    Naglowek(p, QStringLiteral("Rz. teren"), 319, 30, 58);
    Naglowek(p, QStringLiteral("Studnia"), 5, 50, 58);
    STUD_ozn = Edycja(p, QStringLiteral("STUD_ozn"), 65, 50, 60);
    EdycStud_CBTypStud1 = Lista(p, QStringLiteral("EdycStud_CBTypStud1"), 127, 50, 130);
    STUD_rzD = Edycja(p, QStringLiteral("STUD_rzD"), 259, 50, 58);
    STUD_rzT = Edycja(p, QStringLiteral("STUD_rzT"), 319, 50, 58);

    L7 = Etykieta(p, QStringLiteral("L7"), QStringLiteral("Kineta:"), 8, 79);
    KinetaRodzaj1 = Lista(p, QStringLiteral("KinetaRodzaj1"), 65, 76, 130,
                          {QStringLiteral("zgodna z zegarem"), QStringLiteral("prefabrykowana")});
    CB_KinetyStand = Lista(p, QStringLiteral("CB_KinetyStand"), 200, 76, 177);
    CB_KinetyStand->setMaxVisibleItems(12);
    L7->hide();
    KinetaRodzaj1->hide();
    CB_KinetyStand->hide();

    Naglowek(p, QStringLiteral("Typ rury"), 65, 100, 130);
    Naglowek(p, QStringLiteral("DN rury"), 197, 100, 58);
    Naglowek(p, QStringLiteral("Rz. dna"), 257, 100, 60);
    Naglowek(p, QStringLiteral("Kąt"), 319, 100, 58);
    for (int i = 0; i < 6; ++i) {
        const QString wiersz = i == 0 ? QStringLiteral("WYLOT") : QStringLiteral("WLOT%1").arg(i);
        const int y = 120 + 22 * i;
        Naglowek(p, wiersz, 5, y, 58);
        WierszPolaczenia& w = Wiersze[static_cast<size_t>(i)];
        w.typ = Edycja(p, wiersz + QStringLiteral("_typ"), 65, y, 130);
        w.sred = Edycja(p, wiersz + QStringLiteral("_sred"), 197, y, 58);
        w.rzD = Edycja(p, wiersz + QStringLiteral("_rzD"), 257, y, 60);
        w.kat = Edycja(p, wiersz + QStringLiteral("_kat"), 319, y, 58);
    }
    Wiersze[0].kat->setReadOnly(true);
    Wiersze[0].kat->setText(QStringLiteral("0"));

    Etykieta(p, QString(), QStringLiteral("Parametry domyślne rur:"), 8, 258);
    LE_DomysTypRury = EdycjaOpisana(p, QStringLiteral("LE_DomysTypRury"), QStringLiteral("Typ:"), 40, 276, 140,
                                    QStringLiteral("lita PVC-U SN8"));
    LE_DomysDN = EdycjaOpisana(p, QStringLiteral("LE_DomysDN"), QStringLiteral("Średnica [mm]:"), 290, 276, 50,
                               QStringLiteral("200"));
    ChB_OdczytRzedn = Pole(p, QStringLiteral("ChB_OdczytRzedn"), QStringLiteral("Odczytywanie rzędnych"), 8, 304);
    Etykieta(p, QString(), QStringLiteral("Metoda:"), 200, 305);
    CB_RodzajeOCR = Lista(p, QStringLiteral("CB_RodzajeOCR"), 245, 302, 132);
    CB_RodzajeOCR->addItems({QStringLiteral("OCRvec1"), QStringLiteral("OCRvec2"), QStringLiteral("OCRrast")});
    CB_RodzajeOCR->setCurrentIndex(0);

    STUDNIA_Anuluj = Przycisk(p, QStringLiteral("STUDNIA_Anuluj"), QStringLiteral("Anuluj"), 5, 328, 90, 24);
    STUDNIA_Wpr_Zmiany = Przycisk(p, QStringLiteral("STUDNIA_Wpr_Zmiany"), QStringLiteral("Zapisz"), 98, 328, 90, 24);
    But_PodgladStudni = Przycisk(p, QStringLiteral("But_PodgladStudni"), QStringLiteral("Podgląd"), 191, 328, 90, 24);
    STUDNIA_Zamknij = Przycisk(p, QStringLiteral("STUDNIA_Zamknij"), QStringLiteral("Zamknij"), 287, 328, 90, 24);
}

void TFORMA::UtworzPanelZaznaczonych()
{
    EdycStudni = new TEdycStudni(mKlient, *this);
    EdycStud_Pasek = EdycStudni->EdycStud_Pasek;
    EdycStud_Pasek_Zamknij = EdycStudni->EdycStud_Pasek_Zamknij;
    EdycStud_CBTypStud = EdycStudni->EdycStud_CBTypStud;
    EdycStud_Zmien = EdycStudni->EdycStud_Zmien;
    EdycStud_Usun = EdycStudni->EdycStud_Usun;
    EdycStud_Zest = EdycStudni->EdycStud_Zest;
    EdycStud_Zamknij = EdycStudni->EdycStud_Zamknij;
}

void TFORMA::UtworzPanelTypow()
{
    TypyStudniPanel = new PanelPlywajacy(mKlient, QStringLiteral("TypyStudniPanel"), 386, 214);
    TypyStudniPanel_Pasek = TypyStudniPanel->DodajPasek(QStringLiteral("TypyStudniPanel_Pasek"),
                                                        QStringLiteral("Konfiguracje studni w projekcie"));
    TypyStudniPanelPasekZamknij = TypyStudniPanel_Pasek->DodajZamknij(QStringLiteral("TypyStudniPanelPasekZamknij"));
    QWidget* p = TypyStudniPanel;
    Etykieta(p, QString(), QStringLiteral("Lista konfiguracji studni w projekcie:"), 10, 32);
    CLB_Typy = UtworzKontrolke<QListWidget>(p, QStringLiteral("CLB_Typy"));
    CLB_Typy->setGeometry(10, 50, 220, 155);
    CLB_Typy->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ButWczytajTypy = Przycisk(p, QStringLiteral("ButWczytajTypy"), QStringLiteral("Wczytaj konfiguracje"), 240, 50, 138,
                              26, QStringLiteral("Wczytuje do projektu typy studni"));
    ButUsunTypy = Przycisk(p, QStringLiteral("ButUsunTypy"), QStringLiteral("Usuń wybrane konfiguracje"), 240, 82, 138,
                           26, QStringLiteral("Usuwa wybrany typ studni z projektu"));
    ButZamknijTypy = Przycisk(p, QStringLiteral("ButZamknijTypy"), QStringLiteral("Zapisz"), 240, 179, 138, 26);
}

void TFORMA::UtworzPanelSpecyfikacji()
{
    PanelSpecyfikacja = new TPanelSpecyfikacji(mKlient);
    PanelSpec_Pasek = PanelSpecyfikacja->PanelSpec_Pasek;
    PanelSpecPasekZamknij = PanelSpecyfikacja->PanelSpecPasekZamknij;
    LE_Bet_TypStud = PanelSpecyfikacja->LE_Bet_TypStud;
    Mem_Beton_Uwagi = PanelSpecyfikacja->Mem_Beton_Uwagi;
    ButZapiszSpec = PanelSpecyfikacja->ButZapiszSpec;
    ButWyczyscSpec = PanelSpecyfikacja->ButWyczyscSpec;
    ButZamknijSpec = PanelSpecyfikacja->ButZamknijSpec;
}

void TFORMA::UtworzPanelKontaktu()
{
    Panel_Kontakt = new PanelPlywajacy(mKlient, QStringLiteral("Panel_Kontakt"), 560, 296);
    Kontakt_Pasek =
        Panel_Kontakt->DodajPasek(QStringLiteral("Kontakt_Pasek"), QStringLiteral("Dane kontaktowe zamówienia"));
    Kontakt_Pasek_Zamknij = Kontakt_Pasek->DodajZamknij(QStringLiteral("Kontakt_Pasek_Zamknij"));
    QWidget* p = Panel_Kontakt;

    // Child order of the panel = record order of the contact data file.
    struct Wiersz {
        const char* etykieta;
        const char* podpis;
        int xEtykiety;
        const char* edycja;
        int x, y, w;
        const char* przyklad;
    };
    struct Element {
        bool etykieta;
        int wiersz;
    };
    static const Wiersz wiersze[] = {
        {"L38", "NUMER ZAMÓWIENIA:", 22, "LE_Bet_TypStud22", 142, 39, 100, "1/2024"},
        {"L37", "DATA ZAMÓWIENIA:", 22, "LE_Bet_TypStud21", 132, 69, 100, "02.01.2024"},
        {"L33", "ZAMAWIAJĄCY:", 22, "LE_Bet_TypStud15", 108, 99, 438, "Nazwa i adres zamawiającego"},
        {"L32", "BUDOWA:", 22, "LE_Bet_TypStud17", 79, 129, 467, "Nazwa i adres budowy"},
        {"L34", "PLANOWANY TERMIN DOSTAWY:", 22, "LE_Bet_TypStud16", 202, 159, 100, "01.03.2024"},
        {"L31", "OSOBA DO KONTAKTU:", 22, "LE_Bet_TypStud19", 148, 189, 333, "Imię i nazwisko"},
        {"L35", "TELEFON:", 22, "LE_Bet_TypStud18", 79, 219, 100, "000 000 000"},
        {"L36", "E-MAIL:", 202, "LE_Bet_TypStud20", 245, 219, 236, "adres@firma.pl"},
    };
    // L33, LE15, L32, LE17, L34, LE16, L31, LE19, L35, LE18, LE20, L36, L37, LE21, LE22, L38.
    static const Element kolejnosc[] = {{true, 2}, {false, 2}, {true, 3},  {false, 3}, {true, 4},  {false, 4},
                                        {true, 5}, {false, 5}, {true, 6},  {false, 6}, {false, 7}, {true, 7},
                                        {true, 1}, {false, 1}, {false, 0}, {true, 0}};
    for (const Element& e : kolejnosc) {
        const Wiersz& w = wiersze[e.wiersz];
        if (e.etykieta) {
            Etykieta(p, QString::fromLatin1(w.etykieta), QString::fromUtf8(w.podpis), w.xEtykiety, w.y + 3);
        } else {
            EdycjaOpisana(p, QString::fromLatin1(w.edycja), QStringLiteral(" "), w.x, w.y, w.w,
                          QString::fromUtf8(w.przyklad));
        }
    }

    ButZpiszKontakt = Przycisk(p, QStringLiteral("ButZpiszKontakt"), QStringLiteral("Zapisz"), 270, 258, 86, 26);
    ButZpiszKontakt->hide();
    ButWyczyscKontakt = Przycisk(p, QStringLiteral("ButWyczyscKontakt"), QStringLiteral("Wyczyść"), 365, 258, 86, 26);
    ButZamknijKontakt = Przycisk(p, QStringLiteral("ButZamknijKontakt"), QStringLiteral("Zamknij"), 460, 258, 86, 26);
}

void TFORMA::UtworzPanelKonfiguracjiRaportu()
{
    Panel_Konfig = new PanelPlywajacy(mKlient, QStringLiteral("Panel_Konfig"), 216, 201);
    Konfig_Pasek1 = Panel_Konfig->DodajPasek(QStringLiteral("Konfig_Pasek1"), QStringLiteral("Raport"));
    KonfigPasekZamknij = Konfig_Pasek1->DodajZamknij(QStringLiteral("KonfigPasekZamknij"));
    GB_SkladoweRaportu = UtworzKontrolke<QGroupBox>(Panel_Konfig, QStringLiteral("GB_SkladoweRaportu"),
                                                    QStringLiteral("Wybierz składowe raportu"));
    GB_SkladoweRaportu->setGeometry(10, 35, 196, 112);
    CB_DaneKont = Pole(GB_SkladoweRaportu, QStringLiteral("CB_DaneKont"), QStringLiteral("Dane kontaktowe"), 12, 24);
    CB_TypyStud =
        Pole(GB_SkladoweRaportu, QStringLiteral("CB_TypyStud"), QStringLiteral("Konfiguracje studni"), 12, 50);
    CB_ZegaryStud = Pole(GB_SkladoweRaportu, QStringLiteral("CB_ZegaryStud"), QStringLiteral("Zegary studni"), 12, 76);
    for (QCheckBox* c : {CB_DaneKont, CB_TypyStud, CB_ZegaryStud}) {
        c->setChecked(true);
    }
    ButZamknijKonfig =
        Przycisk(Panel_Konfig, QStringLiteral("ButZamknijKonfig"), QStringLiteral("Zamknij"), 63, 160, 90, 26);
}

void TFORMA::UtworzPanelOProgramie()
{
    OPRO = new PanelPlywajacy(mKlient, QStringLiteral("OPRO"), 560, 249);
    OprogramiePasek = OPRO->DodajPasek(QStringLiteral("OprogramiePasek"), QStringLiteral("O programie"));
    OprogramiePasekZamknij = OprogramiePasek->DodajZamknij(QStringLiteral("OprogramiePasekZamknij"));

    QLabel* obrazek = new QLabel(OPRO);
    obrazek->setGeometry(15, 40, 170, 120);
    obrazek->setPixmap(ObrazekOProgramie());

    QLabel* opis = new QLabel(QStringLiteral("Program wspomagający tworzenie zegarów studni kanalizacyjnych"), OPRO);
    opis->setWordWrap(true);
    opis->setGeometry(200, 45, 340, 40);
    QFont czcionkaOpisu = opis->font();
    czcionkaOpisu.setPixelSize(15);
    opis->setFont(czcionkaOpisu);

    QLabel* produkt = new QLabel(QStringLiteral("Tarbolin"), OPRO);
    QFont czcionkaProduktu = produkt->font();
    czcionkaProduktu.setPixelSize(24);
    czcionkaProduktu.setBold(true);
    produkt->setFont(czcionkaProduktu);
    produkt->setGeometry(200, 95, 340, 32);

    QLabel* wersja = new QLabel(QStringLiteral("KWT 1.0"), OPRO);
    wersja->setGeometry(200, 135, 340, 20);

    Button1 = Przycisk(OPRO, QStringLiteral("Button1"), QStringLiteral("Przejdź do programu"), 380, 205, 160, 28);
}

void TFORMA::UtworzPaneleCzekania()
{
    auto panel = [this](const QString& nazwa, const QString& tekst) {
        auto* p = new PanelPlywajacy(mKlient, nazwa, 284, 68);
        QLabel* l = new QLabel(tekst, p);
        QFont czcionka(QStringLiteral("Arial"));
        czcionka.setPixelSize(13);
        l->setFont(czcionka);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(4, 4, 276, 60);
        return p;
    };
    Panel_ImportDXF =
        panel(QStringLiteral("Panel_ImportDXF"),
              QStringLiteral("Proszę czekać, trwa importowanie mapy.\nMoże to potrwać nawet kilka minut..."));
    Panel_OtwPliku = panel(QStringLiteral("Panel_OtwPliku"), QStringLiteral("Proszę czekać, trwa otwieranie pliku..."));
    Panel_AktuaProj =
        panel(QStringLiteral("Panel_AktuaProj"), QStringLiteral("Proszę czekać, trwa aktualizacja projektu..."));
}

void TFORMA::UtworzPaneleNieuzywane()
{
    Panel_GhostS = new PanelPlywajacy(mKlient, QStringLiteral("Panel_GhostS"), 420, 150);
    PasekTytulu* pasek =
        Panel_GhostS->DodajPasek(QStringLiteral("GhostS_Pasek"), QStringLiteral("Zainstaluj Ghostscript"));
    GhostS_btnZamknij = pasek->DodajZamknij(QStringLiteral("GhostS_btnZamknij"));
    QLabel* uwaga = new QLabel(QStringLiteral("Nie znaleziono interpretera języka PostScript i plików PDF. "
                                              "Zainstaluj program Ghostscript."),
                               Panel_GhostS);
    uwaga->setWordWrap(true);
    uwaga->setGeometry(15, 35, 390, 40);
    Lab_GhostS_link =
        Etykieta(Panel_GhostS, QStringLiteral("Lab_GhostS_link"), QStringLiteral("www.ghostscript.com"), 15, 82);
    But_Zamknij_GhostS =
        Przycisk(Panel_GhostS, QStringLiteral("But_Zamknij_GhostS"), QStringLiteral("Zamknij"), 315, 112, 90, 26);

    PSTP = new PanelPlywajacy(mKlient, QStringLiteral("PSTP"), 284, 68);
    auto* postep = UtworzKontrolke<QProgressBar>(PSTP, QStringLiteral("PSTP_Postep"));
    postep->setGeometry(12, 24, 260, 20);
}
