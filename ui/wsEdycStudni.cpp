// wsEdycStudni.cpp: the selected-manholes panel: its controls and its four commands.
#include "ui/wsEdycStudni.h"

#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <set>
#include <string>

namespace {

// The combo text for a selection whose copies have mixed configurations. In "Zmień" it assigns
// nothing, so only the base checks and renames run.
const QString Rozne = QStringLiteral("różne");

QPushButton* Przycisk(QWidget* panel, const char* nazwa, const QString& tekst, int x, const QString& podpowiedz)
{
    QPushButton* b = UtworzKontrolke<QPushButton>(panel, QString::fromLatin1(nazwa), tekst);
    // All four buttons share the row at y = 80 and the size 54 x 24; only x differs.
    b->setGeometry(x, 80, 54, 24);
    b->setToolTip(podpowiedz);
    return b;
}

} // namespace

// Scans the lines in order with an exact, case-sensitive match. The match is tested before the
// stop, so the "EndControls" line itself can match. Lines after it never count, and an empty list
// gives false.
bool KonfiguracjaMaKinete(const QStringList& linie, const QString& kineta)
{
    for (const QString& l : linie) {
        if (l == kineta) {
            return true;
        }
        if (l == QStringLiteral("EndControls")) {
            break;
        }
    }
    return false;
}

TEdycStudni::TEdycStudni(QWidget* rodzic, TFORMA& forma)
    : PanelPlywajacy(rodzic, QStringLiteral("EdycStudni"), 295, 116), mForma(forma)
{
    EdycStud_Pasek = DodajPasek(QStringLiteral("EdycStud_Pasek"), QStringLiteral("Zaznaczone studnie"));
    EdycStud_Pasek_Zamknij = EdycStud_Pasek->DodajZamknij(QStringLiteral("EdycStud_Pasek_Zamknij"));
    L17 = UtworzKontrolke<QLabel>(this, QStringLiteral("L17"), QStringLiteral("Konfiguracja:"));
    L17->move(13, 44);
    L17->adjustSize();
    EdycStud_CBTypStud = UtworzKontrolke<QComboBox>(this, QStringLiteral("EdycStud_CBTypStud"));
    EdycStud_CBTypStud->setGeometry(78, 40, 202, 21);
    EdycStud_CBTypStud->setEditable(true);
    EdycStud_CBTypStud->setInsertPolicy(QComboBox::NoInsert);
    UstawUzupelnianieKonfiguracji(EdycStud_CBTypStud);
    EdycStud_Zmien = Przycisk(this, "EdycStud_Zmien", QStringLiteral("Zmień"), 13,
                              QStringLiteral("Zmienia typy zaznaczonych studni"));
    EdycStud_Usun =
        Przycisk(this, "EdycStud_Usun", QStringLiteral("Usuń"), 84, QStringLiteral("Usuwa zaznaczone studnie"));
    EdycStud_Zest = Przycisk(this, "EdycStud_Zest", QStringLiteral("Raport"), 154,
                             QStringLiteral("Generuje raport dla zaznaczonych studni"));
    EdycStud_Zamknij =
        Przycisk(this, "EdycStud_Zamknij", QStringLiteral("Zamknij"), 226, QStringLiteral("Zamyka panel"));

    // One helper serves all five buttons: the member pointer is captured and each click runs that
    // handler through platform::runHandler with the window's dialogs.
    auto polacz = [this](auto* nadawca, auto sygnal, void (TEdycStudni::*obsluga)()) {
        connect(nadawca, sygnal, this,
                [this, obsluga] { platform::runHandler(mForma.Dialogi(), [&] { (this->*obsluga)(); }); });
    };
    polacz(EdycStud_Zmien, &QPushButton::clicked, &TEdycStudni::EdycStud_ZmienClick);
    polacz(EdycStud_Usun, &QPushButton::clicked, &TEdycStudni::EdycStud_UsunClick);
    polacz(EdycStud_Zest, &QPushButton::clicked, &TEdycStudni::EdycStud_ZestClick);
    polacz(EdycStud_Zamknij, &QPushButton::clicked, &TEdycStudni::EdycStud_ZamknijClick);
    polacz(EdycStud_Pasek_Zamknij, &QToolButton::clicked, &TEdycStudni::EdycStud_Pasek_ZamknijClick);
}

// Reads each name at most once per command. The returned pointer points into the std::map node,
// which stays put when later entries are added, so it stays valid while the map lives. A failed
// read is not cached and is tried again on the next call.
const QStringList* TEdycStudni::Konfiguracja(std::map<QString, QStringList>& wczytane, const QString& nazwa) const
{
    if (auto i = wczytane.find(nazwa); i != wczytane.end()) {
        return &i->second;
    }
    std::optional<QStringList> linie = CzytajCzlonKonfiguracji(FolderTypyStudni, nazwa);
    // The first line is the configuration's own name: a member without it is no configuration.
    if (!linie || linie->isEmpty()) {
        return nullptr;
    }
    return &wczytane.emplace(nazwa, std::move(*linie)).first->second;
}

void TEdycStudni::EdycStud_ZmienClick()
{
    const QString nieZnaleziono =
        QStringLiteral("Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni.");
    // A typed name is the listed one it equals, case aside; a name that is not listed is given to no manhole.
    QString T = EdycStud_CBTypStud->currentText();
    if (T != Rozne) {
        const int i = IndeksKonfiguracji(EdycStud_CBTypStud, T);
        if (i < 0) {
            mForma.Dialogi().message(nieZnaleziono);
            return;
        }
        // The listed spelling replaces the typed one, e.g. typed "abc" becomes the item "ABC".
        T = EdycStud_CBTypStud->itemText(i);
        EdycStud_CBTypStud->setCurrentIndex(i);
    }
    // Nothing is assigned when the text is "różne", nothing is selected or the map holds no
    // manholes.
    const bool przypisz = T != Rozne && !ZaznaczoneStudnie.empty() && !TablicaStudni.empty();
    // Map manholes are matched to the selected copies by label, so every map manhole sharing a
    // selected label is changed.
    std::set<std::string> oznaczenia;
    for (const auto& c : ZaznaczoneStudnie) {
        oznaczenia.insert(c->ozn);
    }
    // The configuration a copy or a map manhole carries once the combo's one is assigned.
    auto docelowa = [&](const TWezel& w, bool kopia) {
        // A copy with przypisz true gets T. A map manhole gets T only when its label is among the
        // selected ones. Otherwise each keeps its own configuration.
        return przypisz && (kopia || oznaczenia.count(w.ozn) > 0) ? T : QString::fromStdString(w.Konfiguracja);
    };

    // Every configuration the command reads, read before anything changes.
    std::map<QString, QStringList> wczytane;
    // Validation runs before any change, so a missing configuration leaves every manhole
    // untouched. Copies need theirs only for a prefabricated base (kind 1); every map manhole
    // needs its own for the rename below. The && stops reading after the first failure.
    bool wszystkie = !przypisz || Konfiguracja(wczytane, T) != nullptr;
    for (const auto& c : ZaznaczoneStudnie) {
        wszystkie = wszystkie && (c->RodzajKinety != 1 || Konfiguracja(wczytane, docelowa(*c, true)) != nullptr);
    }
    for (const auto& m : TablicaStudni) {
        wszystkie = wszystkie && Konfiguracja(wczytane, docelowa(*m, false)) != nullptr;
    }
    if (!wszystkie) {
        mForma.Dialogi().message(nieZnaleziono);
        return;
    }

    if (przypisz) {
        const std::string t = T.toStdString();
        for (const auto& c : ZaznaczoneStudnie) {
            c->Konfiguracja = t;
            c->typ = c->Konfiguracja;
            for (const auto& m : TablicaStudni) {
                if (m->ozn == c->ozn) {
                    m->Konfiguracja = t;
                    m->typ = t;
                }
            }
        }
    }
    // A manhole whose configuration does not offer its prefabricated base goes back to the clock channel.
    auto sprawdzKinete = [&](TWezel& w) {
        if (w.RodzajKinety != 1) {
            return;
        }
        // at() finds the entry: after the assignment each manhole's configuration equals the name
        // docelowa gave it during validation, and that name was loaded.
        const QStringList& linie = wczytane.at(QString::fromStdString(w.Konfiguracja));
        if (!KonfiguracjaMaKinete(linie, QString::fromStdString(w.KinetaPrefabr))) {
            // Kind 0 with an empty base is the clock channel.
            w.RodzajKinety = 0;
            w.KinetaPrefabr.clear();
        }
    };
    for (const auto& c : ZaznaczoneStudnie) {
        sprawdzKinete(*c);
    }
    for (const auto& m : TablicaStudni) {
        sprawdzKinete(*m);
    }
    // Only map manholes are renamed. Each takes NazwaPoZapisie of its configuration's loaded
    // lines, in both typ and Konfiguracja.
    for (const auto& m : TablicaStudni) {
        const QString k = QString::fromStdString(m->Konfiguracja);
        const std::string nazwa = NazwaPoZapisie(k, wczytane.at(k)).toStdString();
        m->typ = nazwa;
        m->Konfiguracja = nazwa;
    }
}

void TEdycStudni::EdycStud_UsunClick()
{
    mForma.UsunZaznaczoneStudnie();
}

void TEdycStudni::EdycStud_ZestClick()
{
    // Triggering the menu action runs the report through the handler bound to that item.
    mForma.MenuRaport_ZS->trigger();
}

void TEdycStudni::EdycStud_ZamknijClick()
{
    // The selection is cleared before the tools are reset, because ZerujNarzedzia redraws and the
    // redraw then shows no selection marks.
    mForma.ZerujZaznaczenie();
    mForma.ZerujNarzedzia();
    hide();
}

void TEdycStudni::EdycStud_Pasek_ZamknijClick()
{
    // The title bar's close acts exactly as "Zamknij".
    EdycStud_ZamknijClick();
}
