// mcObiekty_kanal.cpp: sizing of a gravity sewer segment: Colebrook-White full-pipe capacity with the partly filled
// circular section, the minimum slope, the inverts at both nodes, the filling and velocity limits, and the choice of
// a pipe from a pipe series. Every step is told as a line of KomunikatyObliczen.
#include "network/mcObiekty.h"
#include "platform/numbers.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

// Results shared by the steps of ObliczKan. Each step reads what the earlier step wrote, and
// ObliczKan zeroes them at its start.
double RzednaPoczatku = 0.0;
double RzednaKonca = 0.0;
double SpadekMinimalny = 0.0;
double SpadekOdcinka = 0.0;
double WysokoscNapelnienia = 0.0;
double PredkoscPrzeplywu = 0.0;
double NapelnienieProcent = 0.0;
// The two flags hold 1 when the last checked pipe keeps the filling or velocity limit and 0
// otherwise. WynikDoboru is 1 only after a pipe is accepted.
uint8_t NapelnienieWGranicy = 0;
uint8_t PredkoscWGranicy = 0;
uint8_t Kolizja = 0;
uint8_t WynikDoboru = 0;

namespace {

constexpr double Pi = std::numbers::pi;

// Degenerate input of a segment or pipe; ObliczKan turns it into its message line.
class BladDanych : public std::domain_error {
  public:
    // Thrown by any sizing step on degenerate input. Only ObliczKan catches it, turning it into
    // "Błąd danych odcinka" plus the segment's name.
    BladDanych() : std::domain_error("Błąd danych odcinka") {}
};

bool Dodatnia(double v)
{
    // NaN and infinities fail isfinite, so they count as not positive.
    return std::isfinite(v) && v > 0.0;
}

void Dodaj(const std::string& tekst)
{
    KomunikatyObliczen.push_back(tekst);
}

// The partly filled section for a flow: water depth, dry angle and wetted area.
struct TPrzekroj {
    double h = 0.0;
    double theta = 0.0;
    double A = 0.0;
};

// The largest inner diameter sized: the depth search steps 1 mm at a time, so a diameter far beyond any sewer would
// keep it going for hours.
constexpr double NajwiekszaSrednica = 10.0;

// The relative flow is compared with the depth curve 0.46 − 0.5cos(πh/d) + 0.04cos(2πh/d). At h =
// d/2 this is 0.42, so a flow at 42% of full capacity gives half depth. At h = d it reaches 1.0,
// and a flow above capacity stops the search at the full pipe.
TPrzekroj Przekroj(double d, double s, double k, double q)
{
    // Written as a negation, so a NaN diameter is also rejected.
    if (!(d <= NajwiekszaSrednica)) {
        throw BladDanych();
    }
    const double wzgledny = q / PrzeplywPelny(d, s, k);
    TPrzekroj p;
    // The depth and the dry angle are found by stepping, 1 mm and 0.001 rad at a time.
    do {
        p.h += 0.001;
    } while (!(0.46 - 0.5 * std::cos(Pi * p.h / d) + 0.04 * std::cos(2.0 * Pi * p.h / d) >= wzgledny || p.h >= d));
    // θ is the central angle of the dry segment above the water. At h = d/2 the bound is 0 and θ
    // stops near π, which gives A = πd²/8, half the section.
    const double granica = 2.0 * p.h / d - 1.0;
    do {
        p.theta += 0.001;
    } while (!(std::cos(p.theta / 2.0) <= granica || p.theta >= 2.0 * Pi));
    // The full circle minus the dry circular segment (θ − sinθ)d²/8. When θ reaches 2π, A is 0.
    p.A = Pi * d * d / 4.0 - (p.theta - std::sin(p.theta)) * d * d / 8.0;
    return p;
}

void SprawdzRure(const TRura& rura)
{
    if (!Dodatnia(rura.SrednicaZewnetrzna) || !Dodatnia(rura.SrednicaWewnetrzna)) {
        throw BladDanych();
    }
}

} // namespace

// Colebrook-White full-pipe capacity. Example: d = 0.3, s = 0.005, k = 0.0015 give √(sd) ≈ 0.0387,
// an argument of ≈ 0.00141 and q ≈ 0.069.
double PrzeplywPelny(double d, double s, double k)
{
    if (!Dodatnia(d) || !Dodatnia(s)) {
        throw BladDanych();
    }
    const double pierwiastek = std::sqrt(s * d);
    const double argument = 0.74 / (1e6 * d * pierwiastek) + k / (3.71 * d);
    const double q = -6.95 * d * d * pierwiastek * std::log10(argument);
    // A roughness or slope that leaves no positive capacity is not a pipe that can be sized.
    if (!Dodatnia(q)) {
        throw BladDanych();
    }
    return q;
}

// Mode 0: the slope is 1/dz per mille, so dz = 0.2 gives 0.005. Mode 1: the slope rises from
// 0.0006 in 0.0001 steps until the shear stress ρ·g·(A/wetted perimeter)·s reaches
// MinimalneNaprezenie. Mode 2: the pipe's own minimum per mille. Any other mode keeps the previous
// SpadekMinimalny.
void WyliczSpadek(const TOdcinek& odcinek, TRura rura, uint8_t tryb)
{
    switch (tryb) {
    case 0:
        if (!Dodatnia(rura.SrednicaZewnetrzna)) {
            throw BladDanych();
        }
        SpadekMinimalny = (1.0 / rura.SrednicaZewnetrzna) / 1000.0;
        break;
    case 1: {
        const double d = rura.SrednicaWewnetrzna;
        double s = 0.0005;
        double tau = 0.0;
        do {
            s += 0.0001;
            // A shear stress that no slope up to 1:1 reaches ends the search instead of looping.
            if (s > 1.0) {
                throw BladDanych();
            }
            const TPrzekroj p = Przekroj(d, s, Chropowatosc, odcinek.Przeplyw);
            // The wetted perimeter is the full circumference less the dry arc θd/2.
            const double obwod = Pi * d - p.theta * d / 2.0;
            tau = Gestosc * 9.81 * (p.A / obwod) * s;
        } while (!(tau >= MinimalneNaprezenie));
        SpadekMinimalny = s;
        break;
    }
    case 2:
        SpadekMinimalny = rura.SpadekMinimalnyRury / 1000.0;
        break;
    default:
        break;
    }
}

// Direction 1 fixes the start invert first: the given rzDobl, or otherwise terrain minus cover
// minus outer diameter (100 − 1.2 − 0.3 = 98.5). The end then follows from its given invert, the
// given slope in per mille, or the minimum slope. The other direction mirrors this starting from
// the end.
void SprawdzRzedne(const TOdcinek& odcinek, TRura rura, uint8_t KierunekLiczenia)
{
    const TWezel& pocz = *odcinek.Poczatek;
    const TWezel& kon = *odcinek.Koniec;
    const double dz = rura.SrednicaZewnetrzna;
    const double c = MinimalnePrzykrycie;
    const double L = odcinek.Dlugosc;
    const double smin = SpadekMinimalny;
    if (KierunekLiczenia == 1) {
        RzednaPoczatku = pocz.rzDobl != 0.0 ? pocz.rzDobl : pocz.rzT - c - dz;
        if (kon.rzDobl != 0.0) {
            RzednaKonca = kon.rzDobl;
            SpadekOdcinka = (RzednaPoczatku - RzednaKonca) / L;
            // A nonpositive slope leaves SpadekOdcinka ≤ 0, which makes ObliczKan reject the pipe.
            // A positive slope below the minimum only adds a warning and the sizing goes on.
            if (!(SpadekOdcinka > 0.0)) {
                Dodaj("        Podana rzędna dolotu wymusza spadek ujemny!!!");
                Dodaj("        ODRZUCONA!");
            } else if (SpadekOdcinka < smin) {
                Dodaj("        Podana rzędna dolotu wymusza zbyt mały spadek!");
            }
        } else if (odcinek.SpadekZadany > 0.0) {
            SpadekOdcinka = odcinek.SpadekZadany / 1000.0;
            RzednaKonca = RzednaPoczatku - SpadekOdcinka * L;
            if (SpadekOdcinka < smin) {
                Dodaj("        Podany spadek jest zbyt mały!");
            }
        } else {
            // If the minimum slope leaves too little cover at the end, the end is lowered to
            // terrain − cover − dz, and the slope is recomputed from both inverts, steeper.
            RzednaKonca = RzednaPoczatku - smin * L;
            if (kon.rzT - RzednaKonca < dz + c) {
                RzednaKonca = kon.rzT - c - dz;
            }
            SpadekOdcinka = (RzednaPoczatku - RzednaKonca) / L;
        }
        return;
    }
    RzednaKonca = kon.rzDobl != 0.0 ? kon.rzDobl : kon.rzT - c - dz;
    if (pocz.rzDobl != 0.0) {
        RzednaPoczatku = pocz.rzDobl;
        SpadekOdcinka = (RzednaPoczatku - RzednaKonca) / L;
        if (!(SpadekOdcinka > 0.0)) {
            Dodaj("        Podana rzędna wylotu wymusza spadek ujemny!!!");
            Dodaj("        ODRZUCONA!");
        } else if (SpadekOdcinka < smin) {
            Dodaj("        Podana rzędna wylotu wymusza zbyt mały spadek!");
        }
    } else if (odcinek.SpadekZadany > 0.0) {
        SpadekOdcinka = odcinek.SpadekZadany / 1000.0;
        RzednaPoczatku = RzednaKonca + SpadekOdcinka * L;
        if (SpadekOdcinka < smin) {
            Dodaj("        Podany spadek jest zbyt mały!");
        }
    } else {
        // Working upstream, the start is raised by the minimum slope. Too little cover there
        // cannot be cured by lowering, so the pipe is rejected.
        RzednaPoczatku = RzednaKonca + smin * L;
        if (pocz.rzT - RzednaPoczatku < dz + c) {
            Dodaj("          Nie można zachować minimalnego przykrycia!");
            Dodaj("          ODRZUCONA!");
            // No slope: a pipe tried before this one must not lend it its own.
            SpadekOdcinka = 0.0;
        } else {
            SpadekOdcinka = (RzednaPoczatku - RzednaKonca) / L;
        }
    }
}

void WyliczNapelnienie(const TOdcinek& odcinek, TRura rura)
{
    const double d = rura.SrednicaWewnetrzna;
    // Uses the slope that SprawdzRzedne left. The velocity is Q/A, and NapelnienieProcent is the
    // wetted-area share of the section, not the depth ratio.
    const TPrzekroj p = Przekroj(d, SpadekOdcinka, Chropowatosc, odcinek.Przeplyw);
    WysokoscNapelnienia = p.h;
    PredkoscPrzeplywu = odcinek.Przeplyw / p.A;
    NapelnienieProcent = p.A / (Pi * d * d / 4.0) * 100.0;
}

void SprawdzOgraniczenia(const TOdcinek&, TRura rura)
{
    double predkosc = 0.0;
    double napelnienie = 0.0;
    if (OgraniczeniaFlaga != 0) {
        predkosc = LimitHydrauliczny1;
        napelnienie = LimitNapelnienia4;
    } else {
        predkosc = LimitHydrauliczny2;
        const double dz = rura.SrednicaZewnetrzna;
        napelnienie = dz < 0.315 ? LimitNapelnienia1 : (dz <= 0.6 ? LimitNapelnienia2 : LimitNapelnienia3);
    }
    NapelnienieWGranicy = NapelnienieProcent <= napelnienie ? 1 : 0;
    if (NapelnienieWGranicy == 0) {
        Dodaj("        Jest zbyt duże napełnienie!");
    }
    PredkoscWGranicy = PredkoscPrzeplywu <= predkosc ? 1 : 0;
    if (PredkoscWGranicy == 0) {
        Dodaj("        Jest zbyt duża prędkość przepływu!");
    }
}

// Stores roughness, slope and depth in thousandths (slope 0.005 becomes 5). Each node's rzDobl is
// always overwritten, but rzD only when it is still 0.
void OpiszOdcinek(TOdcinek& odcinek)
{
    odcinek.Chropowatosc = Chropowatosc * 1000.0;
    odcinek.Predkosc = PredkoscPrzeplywu;
    odcinek.Spadek = SpadekOdcinka * 1000.0;
    odcinek.Wynik1 = WysokoscNapelnienia * 1000.0;
    odcinek.Napelnienie = NapelnienieProcent;
    for (auto [wezel, rzedna] :
         {std::pair{odcinek.Poczatek.get(), RzednaPoczatku}, {odcinek.Koniec.get(), RzednaKonca}}) {
        wezel->rzDobl = rzedna;
        if (wezel->rzD == 0.0) {
            wezel->rzD = rzedna;
        }
    }
    // The diameter sign stands before the pipe's name.
    odcinek.Opis = "L=" + platform::formatPattern(odcinek.Dlugosc, "0.00") + "m. " + "Ø" + odcinek.Rura.Nazwa;
}

// Dobor 0 checks the segment's own pipe, and SprawdzOgraniczenia is not called for it. Any other
// value walks the chosen pipe series in order and accepts the first pipe that keeps both limits.
// If no pipe is accepted, WynikDoboru stays 0.
void TOdcinek::ObliczKan(uint8_t KierunekLiczenia, uint8_t Dobor, uint8_t TrybSpadku)
{
    NapelnienieWGranicy = 0;
    PredkoscWGranicy = 0;
    RzednaPoczatku = 0.0;
    RzednaKonca = 0.0;
    WysokoscNapelnienia = 0.0;
    NapelnienieProcent = 0.0;
    PredkoscPrzeplywu = 0.0;
    SpadekOdcinka = 0.0;
    WynikDoboru = 0;
    Dodaj("Odcinek - " + ozn);

    // The series pipe is copied in before OpiszOdcinek, so Opis names the chosen pipe.
    const auto przyjmij = [this](const TRura& rura, uint16_t nr, bool zDoboru) {
        if (zDoboru) {
            Rura = rura;
        }
        OpiszOdcinek(*this);
        if (zDoboru) {
            NrRury = nr;
        }
        WynikDoboru = 1;
        Dodaj("            DOBRANA!");
        // Nothing sets the collision flag yet; when something does, it is told as a line, not a box.
        if (Kolizja != 0) {
            Dodaj("Na odcinku " + ozn + " występuje kolizja!");
        }
    };

    try {
        if (!Poczatek || !Koniec || !Dodatnia(Dlugosc) || !Dodatnia(Przeplyw)) {
            throw BladDanych();
        }
        if (Dobor == 0) {
            Kolizja = 0;
            SprawdzRure(Rura);
            WyliczSpadek(*this, Rura, TrybSpadku);
            SprawdzRzedne(*this, Rura, KierunekLiczenia);
            if (!(SpadekOdcinka > 0.0)) {
                WynikDoboru = 0;
                return;
            }
            WyliczNapelnienie(*this, Rura);
            przyjmij(Rura, NrRury, false);
            return;
        }
        if (NrTyposzeregu >= TablicaObliczen.size()) {
            throw BladDanych();
        }
        const TTyposzereg& szereg = TablicaObliczen[NrTyposzeregu];
        for (size_t i = 0; i < szereg.Rury.size(); ++i) {
            const TRura p = szereg.Rury[i];
            Kolizja = 0;
            Dodaj("    Rura - " + szereg.Nazwa + " - " + p.Nazwa);
            SprawdzRure(p);
            WyliczSpadek(*this, p, TrybSpadku);
            SprawdzRzedne(*this, p, KierunekLiczenia);
            // In direction 1 the first pipe with a nonpositive slope ends the search. In the other
            // direction the next pipe is tried.
            if (!(SpadekOdcinka > 0.0)) {
                WynikDoboru = 0;
                if (KierunekLiczenia == 1) {
                    return;
                }
                continue;
            }
            WyliczNapelnienie(*this, p);
            SprawdzOgraniczenia(*this, p);
            if (NapelnienieWGranicy == 1 && PredkoscWGranicy == 1) {
                przyjmij(p, static_cast<uint16_t>(i), true);
                return;
            }
            WynikDoboru = 0;
            Dodaj("            ODRZUCONA!");
        }
    } catch (const BladDanych&) {
        WynikDoboru = 0;
        Dodaj("Błąd danych odcinka " + ozn);
    }
}
