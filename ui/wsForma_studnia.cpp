// wsForma_studnia.cpp: the manhole parameters panel STUDNIA: filling and clearing it from StudniaBiezaca, saving it
// into the map's manholes with the configuration names refreshed, cancel and close; the channel kinds and the
// prefabricated channel bases.
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "ui/wsForma.h"
#include "ui/wsLiczby.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace {

const QString ZgodnaZZegarem = QStringLiteral("zgodna z zegarem");
const QString Prefabrykowana = QStringLiteral("prefabrykowana");

void UstawTekstListy(QComboBox* lista, const QString& tekst)
{
    const int i = lista->findText(tekst);
    if (i >= 0 || !lista->isEditable()) {
        lista->setCurrentIndex(i);
    } else {
        lista->setCurrentText(tekst);
    }
}

// The lines of a configuration's member; none when it is missing. Raises platform::InOutError when its file does not
// read.
QStringList CzytajLinieKonfiguracji(const QString& nazwa)
{
    return CzytajCzlonKonfiguracji(FolderTypyStudni, nazwa).value_or(QStringList());
}

// The same, with a file that does not read counted as missing.
QStringList LinieKonfiguracji(const QString& nazwa)
{
    try {
        return CzytajLinieKonfiguracji(nazwa);
    } catch (const platform::InOutError&) {
        return QStringList();
    }
}

const QString BladOdczytu = QStringLiteral("Błąd odczytu pliku!");

} // namespace

void TFORMA::WypelnijPanelStudni()
{
    UmiescPanel(STUDNIA, SzerokoscKlienta() - STUDNIA->width() - 20, 26);
    STUDNIA->show();
    if (!StudniaBiezaca) {
        return;
    }
    const TWezel& s = *StudniaBiezaca;
    // The manhole's configuration is found whatever its case, as its file is.
    EdycStud_CBTypStud1->setCurrentIndex(
        IndeksKonfiguracji(EdycStud_CBTypStud1, QString::fromStdString(s.Konfiguracja)));
    ChB_OdczytRzedn->setChecked(false);
    // Decoded so that a U+FEFF at the start stays (QString::fromStdString drops it).
    STUD_ozn->setText(platform::decodeUtf8OrCp1250(s.ozn));
    PokazLiczbe(STUD_rzT, s.rzT, "0.00");
    PokazLiczbe(STUD_rzD, s.rzD, "0.00");
    const std::array<TWloty, 6>* wloty = nullptr;
    if (s.RodzajKinety == 0) {
        UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
        CB_KinetyStand->hide();
        wloty = &s.WlotyZegar;
    } else if (s.RodzajKinety == 1) {
        UstawTekstListy(KinetaRodzaj1, Prefabrykowana);
        CB_KinetyStand->show();
        wloty = &s.WlotyPrefabr;
    }
    if (wloty) {
        PokazWiersze(*wloty);
    }
    QStringList linie;
    bool blad = false;
    try {
        linie = CzytajLinieKonfiguracji(EdycStud_CBTypStud1->currentText());
    } catch (const platform::InOutError&) {
        blad = true;
    }
    if (s.RodzajKinety == 1) {
        WczytajKinety(linie);
        const QString baza = QString::fromStdString(s.KinetaPrefabr);
        CB_KinetyStand->setPlaceholderText(QStringLiteral("wybierz kinetę"));
        CB_KinetyStand->setCurrentIndex(baza.isEmpty() ? -1 : CB_KinetyStand->findText(baza));
    }
    UstawWidocznoscKinety(linie);
    if (blad) {
        mDialogi.message(BladOdczytu);
    }
}

void TFORMA::WyczyscPanelStudni()
{
    EdycStud_CBTypStud1->setCurrentIndex(-1);
    mKonfiguracjaPanelu.clear();
    STUD_ozn->clear();
    STUD_rzT->clear();
    STUD_rzD->clear();
    for (WierszPolaczenia& r : Wiersze) {
        r.typ->clear();
        r.sred->clear();
        r.rzD->clear();
        r.kat->clear();
    }
    UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
    CB_KinetyStand->clear();
    CB_KinetyStand->hide();
}

void TFORMA::STUDNIA_Wpr_ZmianyClick()
{
    if (!StudniaBiezaca) {
        return;
    }
    // Every number is read before anything changes.
    if (const auto zla = PierwszaZlaLiczba(true)) {
        mDialogi.message(QStringLiteral("Nieprawidłowa liczba w polu ") + zla->second);
        zla->first->setFocus();
        return;
    }
    TWezel& s = *StudniaBiezaca;
    s.ozn = STUD_ozn->text().toStdString();
    if (s.ozn.empty()) {
        mDialogi.message(QStringLiteral("Wpisz oznaczenie studni!"));
        STUD_ozn->setFocus();
        return;
    }
    for (const auto& w : TablicaStudni) {
        if (w->ozn == s.ozn && (w->X != s.X || w->Y != s.Y)) {
            mDialogi.message(QStringLiteral("Istnieje już studnia z oznaczeniem ") + STUD_ozn->text() +
                             QStringLiteral(". Zmień oznaczenie studni!"));
            STUD_ozn->setFocus();
            return;
        }
    }
    const QString konfiguracja = EdycStud_CBTypStud1->currentText();
    s.Konfiguracja = konfiguracja.toStdString();
    s.typ = s.Konfiguracja;
    if (konfiguracja.isEmpty()) {
        mDialogi.message(QStringLiteral("Najpierw wybierz z listy konfigurację studni. Jeżeli lista jest pusta, "
                                        "wczytaj konfiguracje studni - Menu / Konfiguracje Studni / Konfiguracje "
                                        "studni w projekcie"));
        return;
    }
    // The manhole's own configuration must be there before anything of it changes.
    const QString nieZnaleziono =
        QStringLiteral("Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni.");
    // A damaged or empty member counts as missing. Each configuration is read once: many manholes share one.
    QHash<QString, QStringList> czytane;
    const auto czlon = [&czytane](const QString& nazwa) -> QStringList {
        auto i = czytane.constFind(nazwa);
        if (i == czytane.cend()) {
            i = czytane.insert(nazwa, LinieKonfiguracji(nazwa));
        }
        return *i;
    };
    if (czlon(konfiguracja).isEmpty()) {
        mDialogi.message(nieZnaleziono);
        return;
    }
    OstatniaKonfiguracja = konfiguracja;
    s.rzT = LiczbaZPola(STUD_rzT);
    s.rzD = LiczbaZPola(STUD_rzD);
    std::array<TWloty, 6>* wloty = nullptr;
    if (KinetaRodzaj1->currentText() == ZgodnaZZegarem) {
        s.RodzajKinety = 0;
        s.KinetaPrefabr.clear();
        wloty = &s.WlotyZegar;
    } else if (KinetaRodzaj1->currentText() == Prefabrykowana) {
        s.RodzajKinety = 1;
        s.KinetaPrefabr = CB_KinetyStand->currentText().toStdString();
        wloty = &s.WlotyPrefabr;
    }
    if (wloty) {
        ZachowajWiersze(*wloty);
    }
    for (const auto& w : TablicaStudni) {
        if (w->X == s.X && w->Y == s.Y) {
            w->Odpisz(s);
            // Odpisz keeps an old angle where the new one is 0: each row keeps exactly the angle saved, so an emptied
            // row loses its direction and a typed one keeps it, whatever its type and diameter.
            if (wloty) {
                std::array<TWloty, 6>& cel = s.RodzajKinety == 1 ? w->WlotyPrefabr : w->WlotyZegar;
                for (size_t i = 0; i < cel.size(); ++i) {
                    cel[i].kat = (*wloty)[i].kat;
                }
            }
        }
    }
    // The configurations' own names (first line of each member). A manhole whose configuration is missing keeps its
    // name and is named in the message; the others, and the manhole saved, are updated all the same.
    QStringList bezKonfiguracji;
    for (const auto& w : TablicaStudni) {
        TWezel& m = *w;
        const bool ta = m.X == s.X && m.Y == s.Y;
        const QString nazwa = ta ? konfiguracja : QString::fromStdString(m.Konfiguracja);
        const QStringList linie = czlon(nazwa);
        if (linie.isEmpty()) {
            bezKonfiguracji << QString::fromStdString(m.ozn) + QStringLiteral(" (") +
                                   QString::fromStdString(m.Konfiguracja) + QLatin1Char(')');
            continue;
        }
        m.typ = NazwaPoZapisie(nazwa, linie).toStdString();
        m.Konfiguracja = m.typ;
        if (ta) {
            s.typ = m.typ;
            s.Konfiguracja = m.typ;
        }
    }
    if (!bezKonfiguracji.isEmpty()) {
        mDialogi.message(nieZnaleziono + QStringLiteral("\nStudnie bez konfiguracji: ") +
                         bezKonfiguracji.join(QStringLiteral(", ")));
    }
    ZerujZaznaczenie();
    if (PowrotDoEdycji) {
        MAPA_pbxMapa->UstawKursor(26);
        TrybNarzedzia = tnEdycja;
    } else {
        LicznikKlikniec = 0;
    }
    NarysujMape();
}

void TFORMA::STUDNIA_AnulujClick()
{
    if (StudniaNajechana && StudniaNajechana->Zaznaczona) {
        WypelnijPanelStudni();
        return;
    }
    if (LiniaKierunku) {
        LiniaKierunku->Rysowany = 0;
    }
    if (EtykietaKata()) {
        EtykietaKata()->hide();
    }
    if (!TablicaStudni.empty() && TablicaStudni.back()->ozn.empty()) {
        TablicaStudni.pop_back();
    }
    WyczyscPanelStudni();
    LicznikKlikniec = 0;
    CB_KinetyStand->hide();
    UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
    NarysujMape();
}

void TFORMA::STUDNIA_ZamknijClick()
{
    STUDNIA->hide();
    ZerujZaznaczenie();
    ZerujNarzedzia();
}

void TFORMA::STUDNIA_Pasek_ZamknijClick()
{
    STUDNIA_ZamknijClick();
}

// ---- connection rows ----

std::optional<std::pair<QLineEdit*, QString>> TFORMA::PierwszaZlaLiczba(bool zeStudnia) const
{
    struct Pole {
        QLineEdit* edycja;
        QString nazwa;
        RodzajLiczby rodzaj;
    };
    std::vector<Pole> liczbowe;
    if (zeStudnia) {
        liczbowe = {{STUD_rzD, QStringLiteral("Studnia, Rz. dna"), RodzajLiczby::Rzedna},
                    {STUD_rzT, QStringLiteral("Studnia, Rz. teren"), RodzajLiczby::Rzedna}};
    }
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        const QString wiersz = i == 0 ? QStringLiteral("WYLOT") : QStringLiteral("WLOT%1").arg(i);
        liczbowe.push_back({Wiersze[i].sred, wiersz + QStringLiteral(", DN rury"), RodzajLiczby::Srednica});
        liczbowe.push_back({Wiersze[i].rzD, wiersz + QStringLiteral(", Rz. dna"), RodzajLiczby::Rzedna});
        liczbowe.push_back({Wiersze[i].kat, wiersz + QStringLiteral(", Kąt"), RodzajLiczby::Kat});
    }
    for (const Pole& p : liczbowe) {
        const std::optional<double> v = SprobujLiczbeZPola(p.edycja);
        if (!v || !LiczbaWZakresie(p.rodzaj, *v)) {
            return std::make_pair(p.edycja, p.nazwa);
        }
    }
    return std::nullopt;
}

void TFORMA::ZachowajWiersze(std::array<TWloty, 6>& wloty) const
{
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        TWloty& w = wloty[i];
        w.typ = Wiersze[i].typ->text().toStdString();
        w.DN = LiczbaZPola(Wiersze[i].sred);
        w.rzD = LiczbaZPola(Wiersze[i].rzD);
        w.kat = LiczbaZPola(Wiersze[i].kat);
    }
}

void TFORMA::PokazWiersze(const std::array<TWloty, 6>& wloty)
{
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        const TWloty& w = wloty[i];
        WierszPolaczenia& r = Wiersze[i];
        // Each value as given, a value not given (0) empty: the rows show what the clock and the report print.
        r.typ->setText(platform::decodeUtf8OrCp1250(w.typ));
        PokazLiczbe(r.sred, w.DN, "0");
        PokazLiczbe(r.rzD, w.rzD, "0.00");
        if (i == 0) {
            const bool uzyty = !w.typ.empty() || w.DN != 0 || w.rzD != 0;
            r.kat->setText(uzyty ? QStringLiteral("0") : QString());
        } else {
            PokazLiczbe(r.kat, w.kat, "0");
        }
    }
}

// ---- channel kinds and prefabricated bases ----

int TFORMA::WczytajKinety(const QStringList& linieKonfiguracji)
{
    CB_KinetyStand->clear();
    const TKinetyKonfiguracji k = KinetyKonfiguracji(linieKonfiguracji);
    CB_KinetyStand->addItems(k.Kinety);
    // Each configuration read has its own rise: one without a rise line has none, whatever was read before.
    WartoscPodniesienia = k.Podniesienie.value_or(0.0);
    return CB_KinetyStand->count();
}

void TFORMA::UstawWidocznoscKinety(const QStringList& linieKonfiguracji)
{
    mKonfiguracjaPanelu = EdycStud_CBTypStud1->currentText();
    const bool oferuje =
        !KinetyKonfiguracji(linieKonfiguracji).Kinety.isEmpty() || KinetaRodzaj1->currentText() == Prefabrykowana;
    L7->setVisible(oferuje);
    KinetaRodzaj1->setVisible(oferuje);
}

void TFORMA::EdycStud_CBTypStud1Change()
{
    if (!StudniaBiezaca) {
        return;
    }
    // The chosen configuration is read before anything of the panel changes: a damaged file leaves the panel, and
    // the configuration it showed, as they were.
    QStringList linie;
    try {
        linie = CzytajLinieKonfiguracji(EdycStud_CBTypStud1->currentText());
    } catch (const platform::InOutError&) {
        UstawTekstListy(EdycStud_CBTypStud1, mKonfiguracjaPanelu);
        mDialogi.message(BladOdczytu);
        return;
    }
    if (KinetaRodzaj1->currentText() == ZgodnaZZegarem) {
        if (const auto zla = PierwszaZlaLiczba(false)) {
            mDialogi.message(QStringLiteral("Nieprawidłowa liczba w polu ") + zla->second);
            zla->first->setFocus();
            return;
        }
        ZachowajWiersze(StudniaBiezaca->WlotyZegar);
    }
    UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
    CB_KinetyStand->hide();
    PokazWiersze(StudniaBiezaca->WlotyZegar);
    UstawWidocznoscKinety(linie);
}

void TFORMA::KinetaRodzaj1Change()
{
    if (!StudniaBiezaca) {
        return;
    }
    if (KinetaRodzaj1->currentText() == Prefabrykowana) {
        if (EdycStud_CBTypStud1->currentText().isEmpty()) {
            mDialogi.message(QStringLiteral("Najpierw wybierz typ studni!"));
            UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
            return;
        }
        if (const auto zla = PierwszaZlaLiczba(false)) {
            UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
            mDialogi.message(QStringLiteral("Nieprawidłowa liczba w polu ") + zla->second);
            zla->first->setFocus();
            return;
        }
        QStringList linie;
        try {
            linie = CzytajLinieKonfiguracji(EdycStud_CBTypStud1->currentText());
        } catch (const platform::InOutError&) {
            // Nothing was shown or stored yet: the clock rows stay.
            UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
            mDialogi.message(BladOdczytu);
            return;
        }
        ZachowajWiersze(StudniaBiezaca->WlotyZegar);
        PokazWiersze(StudniaBiezaca->WlotyPrefabr);
        if (WczytajKinety(linie) == 0) {
            mDialogi.message(QStringLiteral("Nie znaleziono kinet prefabrykowanych"));
            CB_KinetyStand->hide();
            UstawTekstListy(KinetaRodzaj1, ZgodnaZZegarem);
            // The clock rows come back, so that the next save cannot store the prefabricated ones as clock rows.
            PokazWiersze(StudniaBiezaca->WlotyZegar);
            return;
        }
        CB_KinetyStand->show();
        const QString baza = QString::fromStdString(StudniaBiezaca->KinetaPrefabr);
        CB_KinetyStand->setPlaceholderText(QStringLiteral("wybierz kinetę"));
        CB_KinetyStand->setCurrentIndex(baza.isEmpty() ? -1 : CB_KinetyStand->findText(baza));
    } else if (KinetaRodzaj1->currentText() == ZgodnaZZegarem) {
        CB_KinetyStand->hide();
        PokazWiersze(StudniaBiezaca->WlotyZegar);
    }
}

void TFORMA::CB_KinetyStandChange()
{
    if (!StudniaBiezaca) {
        return;
    }
    const QString t = CB_KinetyStand->currentText();
    const std::optional<TKinetaPrefabr> k = ParsujKinete(t);
    if (!k) {
        return;
    }
    const QString E = QStringLiteral("zgodnie z typem studni");
    const auto ustaw = [this](size_t i, const QString& typ, const QString& dn, const QString& rzD,
                              const QString& kat) {
        Wiersze[i].typ->setText(typ);
        Wiersze[i].sred->setText(dn);
        Wiersze[i].rzD->setText(rzD);
        Wiersze[i].kat->setText(kat);
    };
    const auto oproznij = [this](size_t od) {
        for (size_t i = od; i < Wiersze.size(); ++i) {
            Wiersze[i].typ->clear();
            Wiersze[i].sred->clear();
            Wiersze[i].rzD->clear();
            Wiersze[i].kat->clear();
        }
    };
    // The outlet shows the stored elevation of the prefabricated set, and the straight inlet lies exactly at it; the
    // raised inlets take the shown elevation and the rise, and stay empty while the outlet has no elevation.
    const double rzDWylotu = StudniaBiezaca->WlotyPrefabr[0].rzD;
    ustaw(0, E, k->DN, QString(), QStringLiteral("0"));
    PokazLiczbe(Wiersze[0].rzD, rzDWylotu, "0.00");
    const QString wylot = Wiersze[0].rzD->text();
    const QString podniesiona =
        wylot.isEmpty() ? QString() : FormatujLiczbe(NaLiczbe(wylot) + WartoscPodniesienia / 1000.0, "0.000");
    const auto prosty = [&](size_t i, const QString& kat) {
        ustaw(i, E, k->DN, QString(), kat);
        PokazLiczbe(Wiersze[i].rzD, rzDWylotu, "0.00");
    };
    switch (k->rodzaj) {
    case TKinetaPrefabr::Rodzaj::Przelotowa:
        prosty(1, k->Kat1);
        oproznij(2);
        break;
    case TKinetaPrefabr::Rodzaj::PrzelotowaZBoczna:
        prosty(2, QStringLiteral("180"));
        ustaw(1, E, k->DNBoczny, podniesiona, k->Kat1);
        oproznij(3);
        break;
    case TKinetaPrefabr::Rodzaj::Zbiorcza:
        prosty(2, QStringLiteral("180"));
        ustaw(1, E, k->DN, podniesiona, k->Kat1);
        ustaw(3, E, k->DN, podniesiona, k->Kat3);
        oproznij(4);
        break;
    }
}
