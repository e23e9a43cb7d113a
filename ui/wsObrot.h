// wsObrot.h: map rotation and the view drags without a window: quarter turns of the vector and raster maps with the
// manholes, the one-degree steps of the rotation drag, turning a picture about its centre and upside down, and the
// dynamic zoom's steps.
#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class Picture;
}

// Cosine and sine standing for the angle a command turns the manholes by (fixed values, not computed).
struct TParaObrotu {
    double c;
    double s;
};
inline constexpr TParaObrotu ParaRastraLewo{-5.103380744256661e-12, 1.0};
inline constexpr TParaObrotu ParaRastraPrawo{1.5310142232769983e-11, -1.0};
inline constexpr TParaObrotu ParaWektoraLewo{2.679489661917898e-08, 0.9999999999999997};
inline constexpr TParaObrotu ParaWektoraPrawo{-3.8468985790363237e-10, -1.0};
inline constexpr TParaObrotu ParaObrotuWGore{0.99984769490054508, -0.01745242109469396};
inline constexpr TParaObrotu ParaObrotuWDol{0.99984769520037031, 0.01745240391772402};

// Turns StudniaBiezaca, then every manhole of TablicaStudni, about (cx, cy) (map units) with the pair: Punkt is
// turned, X and Y become its rounded position. The selection's copies and the hover marker stay.
void ObrocStudnie(double cx, double cy, TParaObrotu para);

// Ends every highlight of the vector map (every element's Stan 0) and forgets the recognised element, so the whole
// map turns.
void ZerujPodswietlenieMapy();

// Quarter turn of the vector map (left: counter-clockwise) with the manholes about the centre the map turns about;
// KatWektora -90 (+90); then the map's lower-left corner goes back to the origin with the manholes (not with a raster
// picture present), and extents, element centres and the map's extent are recomputed. False, with nothing changed,
// when no vector map is present.
bool ObrocWektorOCwierc(bool wLewo);

// One step of the rotation drag: kierunek 1 (moved up) turns the maps and the manholes one degree clockwise, -1
// counter-clockwise, 0 nothing. The vector map turns itself; the raster picture only through the view transform
// (TransformacjaGrafikiWidoku) until the picture is rebuilt.
void ObrocMapeOStopien(int kierunek);

// Turns the picture's content in place about its centre by angle degrees (clockwise on screen, linear resampling,
// uncovered parts white, size kept) and saves it to fileName (format by extension) through a temporary file, so a
// failed save leaves the old file whole. False when the picture is empty or the save failed.
bool ObrocBitmape(platform::Picture& bitmap, const QString& fileName, double angle);
// Turns the picture upside down in place.
void OdwrocBitmape(platform::Picture& bitmap);

// Makes the raster picture turned by kat degrees from the work folder's unturned "mapka.jpg", writes it as
// "temp.jpg" and shows it; false, with the picture and "temp.jpg" as they were, when a step fails.
bool ZbudujObroconyRaster(double kat);

// Step of the dynamic zoom at the zoom z.
double KrokLupy(double z);
// The zoom after a move from (ostX, ostY) to (Lx, Ly) (logical units, y down): right or up adds a step, then left
// or down takes one off, the step chosen afresh; the result lies in 0.001 .. 100.
double PowiekszenieLupy(double z, int32_t Lx, int32_t Ly, int32_t ostX, int32_t ostY);
