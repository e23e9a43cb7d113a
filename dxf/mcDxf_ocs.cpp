// mcDxf_ocs.cpp: entities given in an object coordinate system (extrusion other than (0, 0, 1)) taken to world
// coordinates with the arbitrary axis algorithm and projected on the XY plane. A mirror ((0, 0, -1)) keeps circles,
// arcs and bulges; a tilted system turns circles into ellipses and arcs and bulges into sampled polylines.
#include "dxf/mcDxf.h"

#include "platform/numbers.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace {

constexpr double Pi = std::numbers::pi;

// The XY projection of the object system: images of its X, Y and Z axes.
struct Mapa {
    double ax = 1, ay = 0, bx = 0, by = 1, cx = 0, cy = 0;
    bool podobna = true; // the projection keeps shapes (a turn or a mirror, maybe scaled)
    double skala = 1;
    double znak = 1; // -1 for a mirror

    DPunkt operator()(const DPunkt& p, double z) const
    {
        return DPunkt{ax * p.X + bx * p.Y + cx * z, ay * p.X + by * p.Y + cy * z, p.Z};
    }
    DPunkt Wektor(double x, double y) const { return DPunkt{ax * x + bx * y, ay * x + by * y, 0}; }
};

// None for the world system itself and for an extrusion that is no direction.
std::optional<Mapa> MapaOcs(const DPunkt& w)
{
    const double d = std::sqrt(w.X * w.X + w.Y * w.Y + w.Z * w.Z);
    if (!std::isfinite(d) || !(d > 0)) {
        return std::nullopt;
    }
    const double nx = w.X / d;
    const double ny = w.Y / d;
    const double nz = w.Z / d;
    if (nx == 0 && ny == 0 && nz > 0) {
        return std::nullopt;
    }
    // Arbitrary axis algorithm: X axis from the world Y (near the poles) or Z axis crossed with the extrusion.
    double x0, x1, x2;
    if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) {
        x0 = nz;
        x1 = 0;
        x2 = -nx;
    } else {
        x0 = -ny;
        x1 = nx;
        x2 = 0;
    }
    const double dx = std::sqrt(x0 * x0 + x1 * x1 + x2 * x2);
    x0 /= dx;
    x1 /= dx;
    x2 /= dx;
    double y0 = ny * x2 - nz * x1;
    double y1 = nz * x0 - nx * x2;
    double y2 = nx * x1 - ny * x0;
    const double dy = std::sqrt(y0 * y0 + y1 * y1 + y2 * y2);
    y0 /= dy;
    y1 /= dy;
    Mapa m;
    m.ax = x0;
    m.ay = x1;
    m.bx = y0;
    m.by = y1;
    m.cx = nx;
    m.cy = ny;
    const double aa = m.ax * m.ax + m.ay * m.ay;
    const double bb = m.bx * m.bx + m.by * m.by;
    const double ab = m.ax * m.bx + m.ay * m.by;
    m.podobna = std::fabs(aa - bb) < 1e-12 && std::fabs(ab) < 1e-12 && aa > 0;
    m.skala = std::sqrt(aa);
    m.znak = m.ax * m.by - m.ay * m.bx < 0 ? -1 : 1;
    return m;
}

double KatWektora(const DPunkt& v)
{
    return std::atan2(v.Y, v.X) * 180 / Pi;
}

// The axes of the ellipse c + P cos t + Q sin t: the major one (kept on P's side) and the ratio.
void OsieElipsy(const DPunkt& P, const DPunkt& Q, DPunkt& os, double& stosunek)
{
    const double sxx = P.X * P.X + Q.X * Q.X;
    const double syy = P.Y * P.Y + Q.Y * Q.Y;
    const double sxy = P.X * P.Y + Q.X * Q.Y;
    const double sr = (sxx + syy) / 2;
    const double r = std::hypot((sxx - syy) / 2, sxy);
    const double duza = std::sqrt(sr + r);
    const double mala = std::sqrt(std::max(sr - r, 0.0));
    const double t = 0.5 * std::atan2(2 * sxy, sxx - syy);
    os = DPunkt{duza * std::cos(t), duza * std::sin(t), 0};
    if (os.X * P.X + os.Y * P.Y < 0) {
        os.X = -os.X;
        os.Y = -os.Y;
    }
    stosunek = duza > 0 ? mala / duza : 0;
}

// Vertices with bulges (Z): a mirror turns the bulges round, a tilt samples them first.
void Wierzcholki(std::vector<DPunkt>& w, const Mapa& m, double z)
{
    if (m.podobna) {
        for (auto& p : w) {
            p = m(p, z);
            p.Z *= m.znak;
        }
        return;
    }
    std::vector<DPunkt> nowe;
    nowe.reserve(w.size());
    std::vector<DPunkt> luk;
    for (size_t i = 0; i < w.size(); ++i) {
        nowe.push_back(m(DPunkt{w[i].X, w[i].Y, 0}, z));
        if (w[i].Z != 0 && i + 1 < w.size()) {
            luk.clear();
            PunktyWybrzuszenia(w[i], w[i + 1], w[i].Z, luk);
            for (const auto& p : luk) {
                nowe.push_back(m(p, z));
            }
        }
    }
    w = std::move(nowe);
}

void PunktySwiat(std::vector<DPunkt>& w, const Mapa& m, double z)
{
    for (auto& p : w) {
        p = m(p, z);
    }
}

// A direction in tenths of a degree, through the projection.
double ObrotSwiat(double obrot, const Mapa& m)
{
    const double a = obrot / 10.0 * Pi / 180;
    const DPunkt d = m.Wektor(std::cos(a), std::sin(a));
    if (!(std::hypot(d.X, d.Y) > 0)) {
        return obrot;
    }
    return KatNormalny(KatWektora(d)) * 10.0;
}

template <class Z, class D> void Pioro(D& d, const Z& z)
{
    d.Uchwyt = z.Uchwyt;
    d.TypLinii = z.TypLinii;
    d.Warstwa = z.Warstwa;
    d.Grubosc = z.Grubosc;
    d.SkalaTypuLinii = z.SkalaTypuLinii;
    d.Kolor = z.Kolor;
}

// A circle seen askew is an ellipse.
DEllipse ElipsaZOkregu(const DCircle& o, const Mapa& m, double z)
{
    DEllipse e;
    Pioro(e, o);
    e.Srodek = m(o.Srodek, z);
    e.Srodek.Z = 0;
    OsieElipsy(m.Wektor(o.Promien, 0), m.Wektor(0, o.Promien), e.OsGlowna, e.Stosunek);
    e.ParametrKoncowy = 2 * Pi;
    return e;
}

// An arc seen askew: the points the conversion would draw, projected, as a polyline.
DLWPolyline PoliliniaZLuku(const DArc& o, const Mapa& m, double z)
{
    DLWPolyline p;
    Pioro(p, o);
    const double s = KatNormalny(o.KatPoczatkowy) * 0.01745;
    const double k = KatNormalny(o.KatKoncowy) * 0.01745;
    const bool pelny = o.KatPoczatkowy != o.KatKoncowy && s == k;
    if (s == k && !pelny) {
        return p;
    }
    const double w = pelny ? 2 * Pi : (k > s ? k - s : 2 * Pi - (s - k));
    const int32_t n = std::max(platform::rnd(10 * w), 1);
    auto punkt = [&](double t) {
        DPunkt q = m(DPunkt{o.Srodek.X + o.Promien * std::cos(t), o.Srodek.Y + o.Promien * std::sin(t), 0}, z);
        q.Z = 0;
        return q;
    };
    p.Wierzcholki.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i < n; ++i) {
        p.Wierzcholki.push_back(punkt(s + i * w / n));
    }
    p.Wierzcholki.push_back(punkt(pelny ? s + w : k));
    return p;
}

// A mirrored or turned arc: the centre moves, the angles turn, a mirror swaps them.
void LukPodobny(DArc& o, const Mapa& m, double z)
{
    const bool pelny = o.KatPoczatkowy != o.KatKoncowy && KatNormalny(o.KatPoczatkowy) == KatNormalny(o.KatKoncowy);
    const double a = o.KatPoczatkowy * Pi / 180;
    const double b = o.KatKoncowy * Pi / 180;
    double s = KatNormalny(KatWektora(m.Wektor(std::cos(a), std::sin(a))));
    double e = KatNormalny(KatWektora(m.Wektor(std::cos(b), std::sin(b))));
    if (m.znak < 0) {
        std::swap(s, e);
    }
    o.Srodek = m(o.Srodek, z);
    o.Srodek.Z = 0;
    o.Promien *= m.skala;
    o.KatPoczatkowy = s;
    o.KatKoncowy = pelny ? s + 360 : e;
}

template <class T> bool Swiat(const T& o, const DOcs* wspolna, Mapa& m, double& z)
{
    const DOcs& ocs = wspolna != nullptr ? *wspolna : o.Ocs;
    const auto mapa = MapaOcs(ocs.Wytloczenie);
    if (!mapa) {
        return false;
    }
    m = *mapa;
    z = ocs.Elewacja;
    return true;
}

} // namespace

void DoWspolrzednychSwiata(DEntities& e, const DOcs* Wspolna)
{
    Mapa m;
    double z = 0;
    const bool wspolna = Wspolna != nullptr;
    if (wspolna) {
        const auto mapa = MapaOcs(Wspolna->Wytloczenie);
        if (!mapa) {
            return;
        }
        // The copy of a block placed by the INSERT: every entity lies in the INSERT's system.
        m = *mapa;
        z = Wspolna->Elewacja;
        for (auto& o : e.Punkty) {
            o.Punkt = m(o.Punkt, z);
        }
        for (auto& o : e.Linie) {
            o.Poczatek = m(o.Poczatek, z);
            o.Koniec = m(o.Koniec, z);
        }
        for (auto& o : e.Odnosniki) {
            PunktySwiat(o.Wierzcholki, m, z);
        }
        for (auto& o : e.MLinie) {
            PunktySwiat(o.Wierzcholki, m, z);
            for (auto& k : o.KierunkiUkosu) {
                k = m.Wektor(k.X, k.Y);
            }
        }
        for (auto& o : e.Splajny) {
            PunktySwiat(o.PunktyDopasowania, m, z);
            PunktySwiat(o.PunktyKontrolne, m, z);
        }
        for (auto& o : e.MTeksty) {
            o.Punkt = m(o.Punkt, z);
            if (o.Kierunek.X != 0 || o.Kierunek.Y != 0) {
                o.Kierunek = m.Wektor(o.Kierunek.X, o.Kierunek.Y);
            } else {
                o.Obrot = ObrotSwiat(o.Obrot, m);
            }
        }
    }
    for (auto& o : e.Polilinie) {
        // 3D polylines and meshes (flags 8, 16, 64) are world coordinates already.
        if ((wspolna || (o.Flagi & (8 | 16 | 64)) == 0) && Swiat(o, Wspolna, m, z)) {
            Wierzcholki(o.Wierzcholki, m, z);
            o.Ocs = DOcs{};
        }
    }
    for (auto& o : e.LWPolilinie) {
        if (Swiat(o, Wspolna, m, z)) {
            Wierzcholki(o.Wierzcholki, m, z);
            o.Ocs = DOcs{};
        }
    }
    for (auto& o : e.Wypelnienia) {
        if (Swiat(o, Wspolna, m, z)) {
            PunktySwiat(o.Wierzcholki, m, z);
            o.Ocs = DOcs{};
        }
    }
    for (auto& o : e.Elipsy) {
        if (!Swiat(o, Wspolna, m, z)) {
            continue;
        }
        const double r = o.Stosunek;
        if (wspolna) {
            // A flat ellipse of the block: its minor axis is the major one turned by 90 degrees.
            const DPunkt P = m.Wektor(o.OsGlowna.X, o.OsGlowna.Y);
            const DPunkt Q = m.Wektor(-r * o.OsGlowna.Y, r * o.OsGlowna.X);
            o.Srodek = m(o.Srodek, z);
            o.Srodek.Z = 0;
            OsieElipsy(P, Q, o.OsGlowna, o.Stosunek);
        } else {
            // Centre and major axis are world coordinates; the extrusion gives the minor axis's direction.
            const DPunkt& n = o.Ocs.Wytloczenie;
            const double d = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
            const double nx = n.X / d;
            const double ny = n.Y / d;
            const double nz = n.Z / d;
            const DPunkt M = o.OsGlowna;
            const double mz = nz != 0 ? -(M.X * nx + M.Y * ny) / nz : 0;
            const DPunkt Q{r * (ny * mz - nz * M.Y), r * (nz * M.X - nx * mz), 0};
            OsieElipsy(DPunkt{M.X, M.Y, 0}, Q, o.OsGlowna, o.Stosunek);
        }
        o.Ocs = DOcs{};
    }
    {
        std::vector<DCircle> zostaja;
        zostaja.reserve(e.Okregi.size());
        for (auto& o : e.Okregi) {
            if (!Swiat(o, Wspolna, m, z)) {
                zostaja.push_back(std::move(o));
            } else if (m.podobna) {
                o.Srodek = m(o.Srodek, z);
                o.Srodek.Z = 0;
                o.Promien *= m.skala;
                o.Ocs = DOcs{};
                zostaja.push_back(std::move(o));
            } else {
                e.Elipsy.push_back(ElipsaZOkregu(o, m, z));
            }
        }
        e.Okregi = std::move(zostaja);
    }
    {
        std::vector<DArc> zostaja;
        zostaja.reserve(e.Luki.size());
        for (auto& o : e.Luki) {
            if (!Swiat(o, Wspolna, m, z) || !std::isfinite(o.KatPoczatkowy) || !std::isfinite(o.KatKoncowy)) {
                zostaja.push_back(std::move(o));
            } else if (m.podobna) {
                LukPodobny(o, m, z);
                o.Ocs = DOcs{};
                zostaja.push_back(std::move(o));
            } else {
                e.LWPolilinie.push_back(PoliliniaZLuku(o, m, z));
            }
        }
        e.Luki = std::move(zostaja);
    }
    for (auto& o : e.Teksty) {
        if (Swiat(o, Wspolna, m, z)) {
            o.Punkt = m(o.Punkt, z);
            o.Punkt2 = m(o.Punkt2, z);
            o.Punkt.Z = 0;
            o.Punkt2.Z = 0;
            o.Obrot = ObrotSwiat(o.Obrot, m);
            o.Ocs = DOcs{};
        }
    }
}
