// wsForma_wprowadzanie.cpp: the manhole-entry tool (centre, outlet and inlet clicks, recognition of map circles and
// lines, the live direction line with its angle label) and the edit tool's pick and hover.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "ui/wsForma.h"
#include "ui/wsLiczby.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "platform/dialogs.h"

using platform::rnd;

namespace {

// Keeps the exact point in Punkt and its rnd copy in X and Y. The duplicate check in
// KliknijWprowadzanie compares only the rnd copies, so two clicks whose rnd values agree count as
// the same place.
void UstawWezel(TWezel& w, double x, double y)
{
    w.Punkt.X = x;
    w.Punkt.Y = y;
    w.X = rnd(x);
    w.Y = rnd(y);
}

// The element under the cursor of one of the wanted kinds, visited from the last painted element to the first; an
// element of another kind that is hit forgets the recognised one.
void Rozpoznaj(GGrafika& wektor, int32_t x, int32_t y, uint8_t rodzaj1, uint8_t rodzaj2)
{
    // The callback returns true at the first element of a wanted kind and false for any other hit.
    // Stan 5 is the transient hover mark: it is set only over Stan 0, so an element in another
    // state keeps that state. RuchWprowadzania turns a leftover 5 back to 0 before each new
    // recognition.
    wektor.OdwiedzTrafioneNarysowane(x, y, [&](size_t i, GElement& el) {
        if (el.Rodzaj == rodzaj1 || el.Rodzaj == rodzaj2) {
            if (el.Stan == 0) {
                el.Stan = 5;
            }
            UstawRozpoznany(static_cast<int32_t>(i));
            return true;
        }
        ZerujRozpoznanie();
        return false;
    });
}

} // namespace

// The click counter picks the step. Click 1 places the manhole centre. Click 2 fixes the outlet
// angle and fills row 0. Clicks 3 to 7 fill inlet rows 1 to 5 with angles measured from the
// outlet. Later clicks still update the angles but fill no row.
void TFORMA::KliknijWprowadzanie(double xw, double yw)
{
    LicznikKlikniec = LicznikKlikniec + 1;
    EtykietaKata()->hide();
    GElement* rozpoznany = ElementRozpoznany();
    if (LicznikKlikniec == 1) {
        DPunkt p{xw, yw, 0.0};
        // A recognised circle or polygon snaps the centre to its Srodek instead of the clicked
        // point.
        if (rozpoznany) {
            p = DPunkt{rozpoznany->Srodek.X, rozpoznany->Srodek.Y, 0.0};
        }
        for (const auto& w : TablicaStudni) {
            if (w->X == rnd(p.X) && w->Y == rnd(p.Y)) {
                // Resetting the counter makes the next click start a new centre rather than count
                // as an outlet.
                LicznikKlikniec = 0;
                mDialogi.message(QStringLiteral("Studnia w tym miejscu już istnieje!"));
                return;
            }
        }
        // The panel is placed 20 pixels from the right edge of the client area and 26 from its
        // top.
        UmiescPanel(STUDNIA, SzerokoscKlienta() - STUDNIA->width() - 20, 26);
        STUDNIA->show();
        STUDNIA->raise();
        WyczyscPanelStudni();
        EdycStud_CBTypStud1->setCurrentIndex(IndeksKonfiguracji(EdycStud_CBTypStud1, OstatniaKonfiguracja));
        ChB_OdczytRzedn->setChecked(false);
        auto nowa = std::make_unique<TWezel>();
        UstawWezel(*nowa, p.X, p.Y);
        // The direction line's start is pinned to the new centre, so that during the outlet step
        // RuchWprowadzania moves only its end.
        if (LiniaKierunku && LiniaKierunku->Poczatek) {
            LiniaKierunku->Poczatek->X = nowa->X;
            LiniaKierunku->Poczatek->Y = nowa->Y;
            LiniaKierunku->Poczatek->Punkt = nowa->Punkt;
        }
        if (StudniaBiezaca) {
            StudniaBiezaca->Zeruj();
            StudniaBiezaca->Odpisz(*nowa);
        }
        // The new node is appended last. ZerujZaznaczenie relies on this when it drops the last
        // manhole if it has no ozn, which ends an interrupted entry.
        TablicaStudni.push_back(std::move(nowa));
    }
    if (LicznikKlikniec == 2 && LiniaKierunku) {
        // After the outlet click the line is hidden until the next mouse move sets Rysowany to 1
        // again.
        LiniaKierunku->Rysowany = 0;
    }
    if (LicznikKlikniec > 1 && !TablicaStudni.empty()) {
        // From click 2 on, the centre is the last node in TablicaStudni, which is the one added by
        // click 1.
        SrodekStudni = TablicaStudni.back()->Punkt;
        // The end is moved onto the centre, so from now on the mouse drags the start. An inlet
        // line therefore runs from the cursor into the manhole.
        if (LiniaKierunku && LiniaKierunku->Koniec) {
            LiniaKierunku->Koniec->X = rnd(SrodekStudni.X);
            LiniaKierunku->Koniec->Y = rnd(SrodekStudni.Y);
            LiniaKierunku->Koniec->Punkt = SrodekStudni;
        }
        PunktKierunku =
            rozpoznany ? DalszyKoniec(TrafionyPunkt1, TrafionyPunkt2, SrodekStudni, xw, yw) : DPunkt{xw, yw, 0.0};
        KatKierunku = KatZPunktow(SrodekStudni, PunktKierunku);
        if (LicznikKlikniec == 2) {
            KatWylotu = KatKierunku;
            Wiersze[0].kat->setText(QStringLiteral("0"));
            Wiersze[0].typ->setText(LE_DomysTypRury->text());
            Wiersze[0].sred->setText(LE_DomysDN->text());
        }
        KatWlotu = KatWzgledny(KatKierunku, KatWylotu);
        if (LicznikKlikniec >= 3 && LicznikKlikniec <= 7) {
            if (KatWlotu == 0) {
                KatWlotu = 180;
            }
            // The row is the click count minus 2: click 3 fills Wiersze[1] and click 7 fills
            // Wiersze[5]. An inlet whose relative angle comes out 0 is written as 180.
            WierszPolaczenia& w = Wiersze[static_cast<size_t>(LicznikKlikniec - 2)];
            w.kat->setText(FormatujLiczbe(KatWlotu, "0"));
            w.typ->setText(LE_DomysTypRury->text());
            w.sred->setText(LE_DomysDN->text());
        }
    }
    // The click consumes the recognised element: the next step looks for its own (a circle's side is no pipe, a
    // pipe's middle no manhole centre).
    if (rozpoznany) {
        rozpoznany->Stan = 0;
        ZerujRozpoznanie();
    }
    NarysujMape();
}

void TFORMA::RuchWprowadzania(int X, int Y, double xw, double yw)
{
    const QString lpm = QStringLiteral("LPM - lewy przycisk myszki");
    const QString esc = QStringLiteral("Naciśnij klawisz ESC aby zakończyć wprowadzanie wlotów");
    if (Rozpoznawanie && PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Pokaz != 0 && PodkladMapy->Wektor) {
        if (LicznikKlikniec == 0) {
            UstawStan(0, QStringLiteral("Najedź kursorem na okrąg wyznaczający studnię, gdy zmieni kolor na czerwony "
                                        "kliknij LPM"));
            UstawStan(1, lpm);
        } else if (LicznikKlikniec == 1) {
            UstawStan(0, QStringLiteral("Najedź kursorem na linię wyznaczającą wylot ze studni, gdy zmieni kolor na "
                                        "czerwony kliknij LPM"));
        } else {
            UstawStan(0, QStringLiteral("Najedź kursorem na linię wyznaczającą wlot do studni, gdy zmieni kolor na "
                                        "czerwony kliknij LPM"));
            UstawStan(1, esc);
        }
        // The previous hover mark is cleared first, so only the element under the current cursor
        // shows red.
        if (GElement* el = ElementRozpoznany(); el && el->Stan == 5) {
            el->Stan = 0;
        }
        if (LicznikKlikniec == 0) {
            // Circles are recognised with tolerance 6 and lines with tolerance 4, both passed
            // together with the zoom factor.
            TolerancjaTrafienia = TolerancjaRozpoznawania(6, WspPowiekszenia);
            Rozpoznaj(*PodkladMapy->Wektor, rnd(xw), rnd(yw), rgElipsa, rgWielokat);
        } else {
            TolerancjaTrafienia = TolerancjaRozpoznawania(4, WspPowiekszenia);
            Rozpoznaj(*PodkladMapy->Wektor, rnd(xw), rnd(yw), rgLinia, rgLamana);
        }
        NarysujMape();
    }
    if (LicznikKlikniec == 0 && !Rozpoznawanie) {
        UstawStan(0, QStringLiteral("Ustaw kursor w środku okręgu wyznaczającego studnię i kliknij LPM"));
        UstawStan(1, lpm);
    }
    // The direction line is drawn only after the centre click, and only if both its nodes exist.
    if (LicznikKlikniec < 1 || !LiniaKierunku || !LiniaKierunku->Poczatek || !LiniaKierunku->Koniec) {
        return;
    }
    LiniaKierunku->Rysowany = 1;
    // During the outlet step the end follows the cursor (UstalZwrot). From then on the start
    // follows the cursor (UstalZwrotP) and PunktKierunku tracks it.
    if (LicznikKlikniec == 1) {
        if (!Rozpoznawanie) {
            UstawStan(0, QStringLiteral("Ustaw kursor myszki tak, aby linia z zieloną strzałką wyznaczała wylot ze "
                                        "studni, następnie kliknij LPM"));
        }
        UstawWezel(*LiniaKierunku->Koniec, xw, yw);
        LiniaKierunku->UstalZwrot(WspPowiekszenia);
    } else {
        if (!Rozpoznawanie) {
            UstawStan(0, QStringLiteral("Ustaw kursor myszki tak, aby linia z zieloną strzałką wyznaczała wlot do "
                                        "studni, następnie kliknij LPM"));
            UstawStan(1, esc);
        }
        UstawWezel(*LiniaKierunku->Poczatek, xw, yw);
        PunktKierunku = DPunkt{xw, yw, 0.0};
        LiniaKierunku->UstalZwrotP(WspPowiekszenia);
    }
    // The redraw of a dragged direction line, shown on the panel.
    NarysujMapeLiniaBitmapa();
    MAPA_pbxMapa->UstawObraz(&ObrazPanelu());
    KatKierunku = KatZPunktow(SrodekStudni, PunktKierunku);
    if (LicznikKlikniec == 1) {
        KatWylotu = KatKierunku;
    }
    KatWlotu = KatWzgledny(KatKierunku, KatWylotu);
    if (LicznikKlikniec > 1 && KatWlotu == 0) {
        KatWlotu = 180;
    }
    const QString etykieta = FormatujLiczbe(KatWlotu, "0") + QStringLiteral("°");
    QLabel* e = EtykietaKata();
    e->setText(etykieta);
    e->adjustSize();
    // The angle label sits 14 pixels right of the cursor. It goes 5 pixels below the cursor when
    // the cursor is left of and below the press point, otherwise 15 above. For example, with the
    // press at (200,100) and the cursor at (150,130), it moves to (164,135).
    const bool lewoNizej = X < PozycjaWcisnieciaX && Y > PozycjaWcisnieciaY;
    e->move(X + 14, lewoNizej ? Y + 5 : Y - 15);
    e->show();
    e->raise();
    // Status field 2 shows the angle only while inlets are being entered.
    if (LicznikKlikniec > 1) {
        UstawStan(2, QStringLiteral("Kąt wlotu: ") + etykieta);
    }
}

// Each manhole whose circle contains the point is flagged and copied in turn, so when circles
// overlap the last hit wins in StudniaNajechana and IndeksEdytowanej. With no hit, the copy Zeruj
// left in StudniaNajechana is what reaches StudniaBiezaca and the panel.
void TFORMA::WybierzStudnieDoEdycji(double xw, double yw)
{
    if (TablicaStudni.empty() || !StudniaNajechana || !StudniaBiezaca) {
        return;
    }
    StudniaNajechana->Zeruj();
    for (size_t i = 0; i < TablicaStudni.size(); ++i) {
        TWezel& w = *TablicaStudni[i];
        w.Zaznaczona = 0;
        if (PunktWKole(w.Punkt, rnd(xw), rnd(yw), WspPowiekszenia)) {
            w.Zaznaczona = 1;
            StudniaNajechana->Odpisz(w);
            IndeksEdytowanej = static_cast<int32_t>(i);
        }
    }
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(*StudniaNajechana);
    WyczyscPanelStudni();
    WypelnijPanelStudni();
    StudniaNajechana->Zaznaczona = 1;
    StudniaNajechana->Najechana = 0;
    NarysujMape();
}

// Returns true at the first manhole under the cursor other than the one being edited; the edited
// one is passed over and the loop goes on. Each manhole visited before that first hit resets the
// hover flag and the status text.
bool TFORMA::NajedzNaStudnie(double xw, double yw)
{
    if (!StudniaNajechana) {
        return false;
    }
    for (size_t i = 0; i < TablicaStudni.size(); ++i) {
        const TWezel& w = *TablicaStudni[i];
        if (PunktWKole(w.Punkt, rnd(xw), rnd(yw), WspPowiekszenia)) {
            if (static_cast<int32_t>(i) != IndeksEdytowanej) {
                StudniaNajechana->Odpisz(w);
                StudniaNajechana->Najechana = 1;
                UstawStan(1, QStringLiteral("Studnia: ") + QString::fromStdString(w.ozn) + QStringLiteral("  ") +
                                 QString::fromStdString(w.Konfiguracja));
                NarysujMape();
                return true;
            }
        } else {
            StudniaNajechana->Najechana = 0;
            UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
        }
    }
    NarysujMape();
    return false;
}
