// przeksztalcenie.cpp: the view transform and its inverse.
#include "drawing/przeksztalcenie.h"

#include "drawing/mcGlobalne.h"

#include "platform/assert.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

using platform::rnd;

uint16_t SzerokoscPanelu = 0;
uint16_t WysokoscPanelu = 0;
uint16_t SzerokoscOkna = 0;
uint16_t WysokoscOkna = 0;
uint16_t NadmiarWysokosci = 0;
uint8_t TrybNarzedzia = 0;

TPrzeksztalcenieWidoku::TPrzeksztalcenieWidoku(int32_t przesuniecieX, int32_t przesuniecieY, double wspPowiekszenia,
                                               double wspolczynnikSkali, int szerokoscPanelu, int wysokoscPanelu)
    : PrzesuniecieX(przesuniecieX), PrzesuniecieY(przesuniecieY), WspPowiekszenia(wspPowiekszenia),
      WspolczynnikSkali(wspolczynnikSkali), SzerokoscPanelu(szerokoscPanelu), WysokoscPanelu(wysokoscPanelu),
      SzerokoscOkna(rnd(szerokoscPanelu * wspolczynnikSkali)), WysokoscOkna(rnd(wysokoscPanelu * wspolczynnikSkali))
{
    KWT_ASSERT(std::isfinite(wspPowiekszenia) && wspPowiekszenia > 0.0, "zoom must be finite and positive");
    KWT_ASSERT(std::isfinite(wspolczynnikSkali) && wspolczynnikSkali > 0.0, "scale must be finite and positive");
}

TPrzeksztalcenieWidoku TPrzeksztalcenieWidoku::Biezace()
{
    return TPrzeksztalcenieWidoku(::PrzesuniecieX, ::PrzesuniecieY, ::WspPowiekszenia, ::WspolczynnikSkali,
                                  ::SzerokoscPanelu, ::WysokoscPanelu);
}

TPunktLogiczny TPrzeksztalcenieWidoku::NaLogiczne(double Wx, double Wy) const
{
    return PunktLogiczny(Wx, Wy, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
}

platform::Mapping TPrzeksztalcenieWidoku::Odwzorowanie(int wysokoscBitmapy) const
{
    // Exactly 1 / WspolczynnikSkali on both axes rather than GDI's isotropic scale of the rounded window extents:
    // that one differs from 1 / 2.3516 by up to 0.05 %, which moves far points several pixels away from where the
    // mouse tools, which invert with 2.3516 itself, look for them.
    const double s = 1.0 / WspolczynnikSkali;
    return platform::Mapping{s, -s, 0.0, static_cast<double>(wysokoscBitmapy)};
}

TPunktEkranu TPrzeksztalcenieWidoku::NaPiksele(double Wx, double Wy) const
{
    // The panel shows the bottom WysokoscPanelu rows of the view bitmap.
    const TPunktLogiczny l = NaLogiczne(Wx, Wy);
    const QPointF p = Odwzorowanie(WysokoscPanelu).map(l.X, l.Y);
    return {p.x(), p.y()};
}

TPozycjaMyszy TPrzeksztalcenieWidoku::ZPikseli(int X, int Y) const
{
    TPozycjaMyszy p;
    p.Lx = rnd(X * WspolczynnikSkali);
    p.Ly = rnd(Y * WspolczynnikSkali);
    p.Rx = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(p.Lx) - PrzesuniecieX, INT32_MIN, INT32_MAX));
    p.Ry = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(WysokoscOkna) - PrzesuniecieY - p.Ly, INT32_MIN, INT32_MAX));
    p.xw = p.Rx / WspPowiekszenia;
    p.yw = p.Ry / WspPowiekszenia;
    return p;
}
