// wsForma_zaznaczanie.cpp: the selection tool: clicks that toggle a manhole, the dragged rectangle, selecting every
// manhole, the copies of the selected manholes and the selected-manholes panel they fill; the report of all manholes;
// the handlers no control reaches.
#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/region.h"
#include "platform/textfile.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using platform::rnd;

namespace {

// Marks that the mouse has not moved since the press. ZaznaczanieRuch overwrites it with the
// cursor position, so a click without movement is not taken as a rectangle.
constexpr int32_t NiePrzeciagnieto = -100000;

// The selection merge: every copy of the manhole's label is refreshed; a manhole not yet selected gets a new copy
// at the end.
void ScalZaznaczenie(const TWezel& studnia)
{
    bool jest = false;
    for (const auto& kopia : ZaznaczoneStudnie) {
        if (kopia->ozn == studnia.ozn) {
            kopia->Odpisz(studnia);
            jest = true;
        }
    }
    // Matching is by ozn alone, so manholes with the same label share one entry, and this includes
    // two manholes with an empty label.
    if (!jest) {
        ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
        ZaznaczoneStudnie.back()->Odpisz(studnia);
    }
}

const QString PodpowiedzZaznaczania = QStringLiteral("Umieść kursor nad studnią i kliknij LPM aby ją zaznaczyć");

} // namespace

// Binds the two menu commands and the two close buttons of the GhostS panel to their handlers.
void TFORMA::PodlaczZaznaczanie()
{
    Podlacz(MenuStudnieEdytuj, &QAction::triggered, &TFORMA::TOLM_btnZaznaczSClick);
    Podlacz(MenuZaznaczAllStud, &QAction::triggered, &TFORMA::MenuZaznaczAllStudClick);
    Podlacz(But_Zamknij_GhostS, &QPushButton::clicked, &TFORMA::But_Zamknij_GhostSClick);
    Podlacz(GhostS_btnZamknij, &QToolButton::clicked, &TFORMA::GhostS_btnZamknijClick);
}

void TFORMA::AktualizujPanelZaznaczonych()
{
    // Only the configurations the project has: none when it has none.
    EdycStud_CBTypStud->clear();
    for (int i = 0; i < CLB_Typy->count(); ++i) {
        EdycStud_CBTypStud->addItem(CLB_Typy->item(i)->text());
    }
    // A configuration as the list spells it: a manhole's "beton" is the listed "Beton", while "Beton" and a listed
    // "BETON" beside it stay two.
    const auto nazwa = [this](const TWezel& w) {
        const QString k = QString::fromStdString(w.Konfiguracja);
        const int i = IndeksKonfiguracji(EdycStud_CBTypStud, k);
        return i >= 0 ? EdycStud_CBTypStud->itemText(i) : k;
    };
    bool rozne = false;
    // Comparing neighbours is enough: if any two names differ, some adjacent pair differs. With
    // one selected manhole no pair is compared, and its own name is shown.
    for (size_t i = 0; i + 1 < ZaznaczoneStudnie.size(); ++i) {
        rozne = rozne || nazwa(*ZaznaczoneStudnie[i]) != nazwa(*ZaznaczoneStudnie[i + 1]);
    }
    if (!ZaznaczoneStudnie.empty()) {
        EdycStud_CBTypStud->setEditText(rozne ? QStringLiteral("różne") : nazwa(*ZaznaczoneStudnie.front()));
        UmiescPanel(EdycStudni, SzerokoscKlienta() - EdycStudni->width() - 20, 26);
        EdycStudni->show();
    } else {
        EdycStud_CBTypStud->setEditText(QString());
        EdycStudni->hide();
    }
}

void TFORMA::WlaczZaznaczanie()
{
    // ZerujZaznaczenie runs before ZerujNarzedzia, so flags are cleared and an unsaved last
    // manhole is dropped before the buttons are released. The selection button is then pressed
    // again.
    ZerujZaznaczenie();
    ZerujNarzedzia();
    ZaznaczoneStudnie.clear();
    TOLM_btnZaznaczS->setChecked(true);
    TrybNarzedzia = tnZaznaczanie;
    MAPA_pbxMapa->UstawKursor(31);
    UstawStan(0, QStringLiteral("Przeciągnij kursor z wciśniętym LPM aby zaznaczyć wiele studni"));
    UstawStan(1, PodpowiedzZaznaczania);
}

void TFORMA::TOLM_btnZaznaczSClick()
{
    WlaczZaznaczanie();
    // The menu command leaves no manhole marked as the one being edited.
    IndeksEdytowanej = -1;
}

void TFORMA::MenuZaznaczAllStudClick()
{
    // Every manhole is copied once by label and flagged, and the panel is then filled from those
    // copies.
    WlaczZaznaczanie();
    if (!TablicaStudni.empty()) {
        for (const auto& w : TablicaStudni) {
            ScalZaznaczenie(*w);
            w->Zaznaczona = 1;
        }
        AktualizujPanelZaznaczonych();
    }
    NarysujMape();
}

void TFORMA::MenuRaport_WSClick()
{
    if (TablicaStudni.empty()) {
        return;
    }
    // The report works from ZaznaczoneStudnie, so the list is rebuilt from all manholes, replacing
    // the selection copies, before the selected-manholes report runs. The Zaznaczona flags are
    // left as they were.
    ZaznaczoneStudnie.clear();
    for (const auto& w : TablicaStudni) {
        ScalZaznaczenie(*w);
    }
    MenuRaport_ZS->trigger();
}

void TFORMA::ZaznaczanieWcisniecie(double xw, double yw)
{
    // Starting each press at the sentinel lets ZaznaczanieZwolnienie tell a drag from a plain
    // click.
    KoniecRamki = {NiePrzeciagnieto, NiePrzeciagnieto};
    PoczatekRamki = {rnd(xw), rnd(yw)};
    // Every manhole whose circle contains the point is toggled. Unselecting removes every copy
    // that carries its label.
    for (const auto& w : TablicaStudni) {
        if (!PunktWKole(w->Punkt, rnd(xw), rnd(yw), WspPowiekszenia)) {
            continue;
        }
        if (w->Zaznaczona == 0) {
            w->Zaznaczona = 1;
            ScalZaznaczenie(*w);
        } else {
            // A second click unselects.
            w->Zaznaczona = 0;
            if (StudniaNajechana) {
                StudniaNajechana->Zaznaczona = 0;
            }
            const std::string ozn = w->ozn;
            std::erase_if(ZaznaczoneStudnie, [&](const std::unique_ptr<TWezel>& kopia) { return kopia->ozn == ozn; });
        }
    }
    // A rectangle starts only when the press is not on a hovered manhole.
    if (!StudniaNajechana || StudniaNajechana->Najechana == 0) {
        PoczatekRamki = {rnd(xw), rnd(yw)};
        RamkaWidoczna = 1;
    }
}

bool TFORMA::ZaznaczanieRuch(Qt::MouseButtons Przyciski, Qt::KeyboardModifiers Shift, double xw, double yw)
{
    // Hover is tracked only with no button and no modifier held. A left-button drag extends the
    // rectangle whatever modifiers are held.
    if (Przyciski == Qt::NoButton && Shift == Qt::NoModifier && !TablicaStudni.empty() && StudniaNajechana) {
        for (const auto& w : TablicaStudni) {
            if (PunktWKole(w->Punkt, rnd(xw), rnd(yw), WspPowiekszenia)) {
                StudniaNajechana->Odpisz(*w);
                StudniaNajechana->Najechana = 1;
                UstawStan(1, QStringLiteral("Studnia: ") + QString::fromStdString(w->ozn) + QStringLiteral("  ") +
                                 QString::fromStdString(w->Konfiguracja));
                NarysujMape();
                return true;
            }
            StudniaNajechana->Najechana = 0;
            UstawStan(1, PodpowiedzZaznaczania);
        }
        NarysujMape();
    }
    if (Przyciski & Qt::LeftButton) {
        RamkaWidoczna = 1;
        KoniecRamki = {rnd(xw), rnd(yw)};
        NarysujMapeRamka();
    }
    return false;
}

void TFORMA::ZaznaczanieZwolnienie()
{
    if (RamkaWidoczna != 0) {
        // Called before ProstokatRamki is read below.
        UporzadkujProstokat();
    }
    RamkaWidoczna = 0;
    const bool przeciagnieta = KoniecRamki.X != NiePrzeciagnieto && KoniecRamki.Y != NiePrzeciagnieto;
    const bool naStudni = StudniaNajechana && StudniaNajechana->Najechana != 0;
    if (przeciagnieta) {
        // A rectangle adds to the selection; it never unselects.
        const TProstokatRamki& r = ProstokatRamki;
        for (const auto& w : TablicaStudni) {
            // Only manholes with Rodzaj 0 are taken, tested by their rnd position X and Y.
            if (w->Rodzaj == 0 && platform::rectRegionContains(r.MinX, r.MinY, r.MaxX, r.MaxY, QPoint(w->X, w->Y))) {
                w->Zaznaczona = 1;
                ScalZaznaczenie(*w);
            }
        }
    } else if (!naStudni) {
        // A click on empty map clears the whole selection.
        ZaznaczoneStudnie.clear();
        for (const auto& w : TablicaStudni) {
            w->Zaznaczona = 0;
        }
        if (StudniaNajechana) {
            StudniaNajechana->Zaznaczona = 0;
        }
    }
    if (StudniaNajechana) {
        StudniaNajechana->Najechana = 0;
    }
    AktualizujPanelZaznaczonych();
    NarysujMape();
}

// ---- handlers no control reaches ----

void TFORMA::RZEDWEZ_Pas() {}

void TFORMA::Lab_GhostS_linkClick() {}

void TFORMA::But_Zamknij_GhostSClick()
{
    Panel_GhostS->hide();
}

void TFORMA::GhostS_btnZamknijClick()
{
    Panel_GhostS->hide();
}

// Reads DXF.txt from the program folder. The line after each group code line "  5" is parsed as
// hexadecimal and the largest value is kept. For example, handles "1A" and "FF" give 26 and 255,
// so the result is 255. A value that is not hexadecimal throws InOutError, and a file with no
// handles gives 0.
int64_t TFORMA::wyliczmaxhandleClick()
{
    platform::LineReader plik = platform::LineReader::fromFile(FolderProgramu + QStringLiteral("DXF.txt"));
    int64_t najwiekszy = 0;
    // The reading ends at "KONIECPLIKU" or at the end of the file.
    while (!plik.eof()) {
        const QString linia = plik.line();
        if (linia == QStringLiteral("KONIECPLIKU")) {
            break;
        }
        if (linia == QStringLiteral("  5") && !plik.eof()) {
            bool dobra = false;
            const int64_t uchwyt = plik.line().trimmed().toLongLong(&dobra, 16);
            if (!dobra) {
                throw platform::InOutError(QStringLiteral("Błąd odczytu pliku!").toStdString());
            }
            najwiekszy = std::max(najwiekszy, uchwyt);
        }
    }
    return najwiekszy;
}

// Digits and backspace pass unchanged. Enter moves focus to the next widget in the focus chain
// that takes Tab focus and is visible and enabled, or back to Sender when none is. Every other
// key, Enter included, is replaced by QChar(0).
void TFORMA::SKAL_edtSkalaKeyPress(QWidget* Sender, QChar& Key)
{
    if (Key == QChar(u'\b') || (Key >= QChar(u'0') && Key <= QChar(u'9'))) {
        return;
    }
    if (Key == QChar(u'\r') && Sender != nullptr) {
        QWidget* nastepna = Sender->nextInFocusChain();
        while (nastepna != Sender &&
               !((nastepna->focusPolicy() & Qt::TabFocus) && nastepna->isVisible() && nastepna->isEnabled())) {
            nastepna = nastepna->nextInFocusChain();
        }
        nastepna->setFocus(Qt::TabFocusReason);
    }
    Key = QChar(0);
}
