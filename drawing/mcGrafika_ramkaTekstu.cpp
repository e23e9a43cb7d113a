// mcGrafika_ramkaTekstu.cpp: the text boxes of imported texts: the text width through the installed measurer and
// the box of an unrotated text.
#include "drawing/mcGrafika.h"

#include <stdexcept>

TMiernikTekstu MiernikTekstu;

int32_t SzerokoscTekstu(const std::string& tekst, const std::string& czcionka, int32_t wysokosc, int32_t orientacja,
                        uint16_t waga, uint8_t kursywa)
{
    if (tekst.empty()) {
        return 0;
    }
    if (!MiernikTekstu) {
        throw std::logic_error("no text measurer installed");
    }
    // Weight 800 is bold, italic 1 with weight 200 or 800 italic; any other pair the default style.
    const bool pogrubiona = waga == 800 && (kursywa == 0 || kursywa == 1);
    const bool pochyla = kursywa == 1 && (waga == 200 || waga == 800);
    return MiernikTekstu(tekst, czcionka, wysokosc, orientacja, pogrubiona, pochyla);
}

void UstalRamkeTekstu(GElement& el)
{
    if (el.Punkty.empty()) {
        return;
    }
    if (el.Punkty.size() < 4) {
        el.Punkty.resize(4, el.Punkty[0]);
    }
    std::vector<DPunktXY>& p = el.Punkty;
    const double h = el.WysokoscZaokraglona;
    p[0] = DPunkt{p[1].X, p[1].Y - h, 0.0};
    const int32_t w = SzerokoscTekstu(el.Tekst, el.NazwaCzcionki, el.WysokoscZaokraglona, el.OrientacjaTekstu,
                                      el.WagaCzcionki, el.Kursywa);
    p[2] = DPunkt{p[0].X + w, p[1].Y, 0.0};
    p[3] = DPunkt{p[2].X, p[0].Y, 0.0};
}
