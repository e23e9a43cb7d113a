// mcGrafika_obrot.cpp: turning the elements of one display state of a drawing about the centre of their box.
#include "drawing/mcGrafika.h"

#include <cmath>
#include <numbers>

DPunkt GGrafika::Obroc(uint16_t kat, uint8_t stan)
{
    // The box of the selection; the element's own turn is counted on the way.
    double minX = 1.0e7;
    double minY = 1.0e7;
    double maxX = -1.0e7;
    double maxY = -1.0e7;
    for (const std::unique_ptr<GElement>& el : Elementy) {
        if (el->Stan != stan || el->Punkty.empty()) {
            continue;
        }
        int32_t obrot = el->Obrot + kat;
        if (obrot > 360) {
            obrot -= 360;
        }
        el->Obrot = static_cast<uint16_t>(obrot);
        for (const DPunkt& p : el->Punkty) {
            minX = p.X < minX ? p.X : minX;
            maxX = p.X > maxX ? p.X : maxX;
            minY = p.Y < minY ? p.Y : minY;
            maxY = p.Y > maxY ? p.Y : maxY;
        }
    }
    const double cx = (maxX + minX) * 0.5;
    const double cy = (maxY + minY) * 0.5;
    const double fi = std::numbers::pi / 180.0 * kat;
    const double c = std::cos(fi);
    const double s = std::sin(fi);
    for (const std::unique_ptr<GElement>& el : Elementy) {
        if (el->Stan != stan || el->Punkty.empty()) {
            continue;
        }
        if (el->Rodzaj == rgTekst) {
            int32_t katTekstu = el->KatTekstu + 10 * static_cast<int32_t>(kat);
            if (katTekstu >= 3600) {
                katTekstu -= 3600;
            }
            el->KatTekstu = static_cast<uint16_t>(katTekstu);
            el->OrientacjaTekstu = el->KatTekstu;
        }
        // Every point, also the corner size of a round rectangle; Srodek and Promienie stay.
        for (DPunkt& p : el->Punkty) {
            const double u = p.X - cx;
            const double v = p.Y - cy;
            p.X = c * u + cx - s * v;
            p.Y = s * u + cy + c * v;
        }
        UstalProstokatElementu(*el);
    }
    return {cx, cy, 0.0};
}
