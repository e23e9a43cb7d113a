// wsForma_studnia.cpp: the manhole parameters panel STUDNIA: filling and clearing it from StudniaBiezaca, saving it
// into the map's manholes with the configuration names refreshed, cancel and close.
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "ui/wsForma.h"
#include "ui/wsLiczby.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QCheckBox>
#include <QComboBox>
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

} // namespace

void TFORMA::WypelnijPanelStudni()
{
    STUDNIA->move(SzerokoscKlienta() - STUDNIA->width() - 20, 26);
    STUDNIA->show();
    if (!StudniaBiezaca) {
        return;
    }
    const TWezel& s = *StudniaBiezaca;
    UstawTekstListy(EdycStud_CBTypStud1, QString::fromStdString(s.Konfiguracja));
    ChB_OdczytRzedn->setChecked(false);
    STUD_ozn->setText(QString::fromStdString(s.ozn));
    STUD_rzT->setText(FormatujLiczbe(s.rzT, "0.00"));
    STUD_rzD->setText(FormatujLiczbe(s.rzD, "0.00"));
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
        for (size_t i = 0; i < Wiersze.size(); ++i) {
            const TWloty& w = (*wloty)[i];
            WierszPolaczenia& r = Wiersze[i];
            r.typ->setText(QString::fromStdString(w.typ));
            if (!r.typ->text().isEmpty()) {
                r.sred->setText(FormatujLiczbe(w.DN, "0"));
                r.rzD->setText(FormatujLiczbe(w.rzD, "0.00"));
                r.kat->setText(i == 0 ? QStringLiteral("0") : FormatujLiczbe(w.kat, "0"));
            } else {
                r.sred->clear();
                r.rzD->clear();
                r.kat->clear();
            }
        }
    }
    if (s.RodzajKinety == 1) {
        // The configuration's prefabricated bases and channel rise, read from its member in memory.
        CB_KinetyStand->clear();
        const std::optional<QStringList> linie =
            CzytajCzlonKonfiguracji(FolderTypyStudni, EdycStud_CBTypStud1->currentText());
        static const QRegularExpression podniesienie(QStringLiteral("^Podniesienie\\s+(\\S+)\\s*$"));
        for (const QString& l : linie.value_or(QStringList())) {
            if (l == QStringLiteral("EndControls")) {
                break;
            }
            if (l.contains(QStringLiteral("Przelotowa ")) || l.contains(QStringLiteral("Zbiorcza "))) {
                CB_KinetyStand->addItem(l);
            }
            const QRegularExpressionMatch m = podniesienie.match(l);
            if (m.hasMatch()) {
                if (const std::optional<double> v = SprobujNaLiczbe(m.captured(1))) {
                    WartoscPodniesienia = *v;
                }
            }
        }
        const QString baza = QString::fromStdString(s.KinetaPrefabr);
        CB_KinetyStand->setPlaceholderText(QStringLiteral("wybierz kinetę"));
        CB_KinetyStand->setCurrentIndex(baza.isEmpty() ? -1 : CB_KinetyStand->findText(baza));
    }
}

void TFORMA::WyczyscPanelStudni()
{
    EdycStud_CBTypStud1->setCurrentIndex(-1);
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
    // Every number is read before anything changes. A field is named as the panel labels it: row, column.
    std::vector<std::pair<QLineEdit*, QString>> liczbowe{{STUD_rzD, QStringLiteral("Studnia, Rz. dna")},
                                                         {STUD_rzT, QStringLiteral("Studnia, Rz. teren")}};
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        const QString wiersz = i == 0 ? QStringLiteral("WYLOT") : QStringLiteral("WLOT%1").arg(i);
        liczbowe.emplace_back(Wiersze[i].sred, wiersz + QStringLiteral(", DN rury"));
        liczbowe.emplace_back(Wiersze[i].rzD, wiersz + QStringLiteral(", Rz. dna"));
        liczbowe.emplace_back(Wiersze[i].kat, wiersz + QStringLiteral(", Kąt"));
    }
    for (const auto& [e, nazwa] : liczbowe) {
        if (!SprobujNaLiczbe(e->text())) {
            mDialogi.message(QStringLiteral("Nieprawidłowa liczba w polu ") + nazwa);
            e->setFocus();
            return;
        }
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
    // The configurations' own names (first line of each member), all read before any manhole changes.
    std::vector<std::string> nazwy;
    for (const auto& m : TablicaStudni) {
        const bool ta = m->X == s.X && m->Y == s.Y;
        const std::optional<QStringList> linie =
            CzytajCzlonKonfiguracji(FolderTypyStudni, ta ? konfiguracja : QString::fromStdString(m->Konfiguracja));
        if (!linie || linie->isEmpty()) {
            mDialogi.message(
                QStringLiteral("Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni."));
            return;
        }
        nazwy.push_back(linie->front().toStdString());
    }
    OstatniaKonfiguracja = konfiguracja;
    s.rzT = NaLiczbe(STUD_rzT->text());
    s.rzD = NaLiczbe(STUD_rzD->text());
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
        for (size_t i = 0; i < Wiersze.size(); ++i) {
            TWloty& w = (*wloty)[i];
            w.typ = Wiersze[i].typ->text().toStdString();
            w.DN = NaLiczbe(Wiersze[i].sred->text());
            w.rzD = NaLiczbe(Wiersze[i].rzD->text());
            w.kat = NaLiczbe(Wiersze[i].kat->text());
        }
    }
    for (const auto& w : TablicaStudni) {
        if (w->X == s.X && w->Y == s.Y) {
            w->Odpisz(s);
            // Odpisz keeps an old angle where the new one is 0: an emptied row must not keep its direction.
            if (wloty) {
                std::array<TWloty, 6>& cel = s.RodzajKinety == 1 ? w->WlotyPrefabr : w->WlotyZegar;
                for (size_t i = 0; i < cel.size(); ++i) {
                    if ((*wloty)[i].typ.empty() || (*wloty)[i].kat == 0) {
                        cel[i].kat = 0;
                    }
                }
            }
        }
    }
    for (size_t i = 0; i < TablicaStudni.size(); ++i) {
        TWezel& m = *TablicaStudni[i];
        m.typ = nazwy[i];
        m.Konfiguracja = nazwy[i];
        if (m.X == s.X && m.Y == s.Y) {
            s.typ = nazwy[i];
            s.Konfiguracja = nazwy[i];
        }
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
