// wsForma_widok.cpp: the map view: view bitmap, raster placement, the full redraw and the drag redraws.
#include "ui/wsWidok.h"

#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::rnd;

TRect ProstokatRastra;
TProstokatGP CelRastra;
TProstokatGP CelOdswiezenia;
TProstokatGP ZrodloRastra;
TObszarZmian ObszarZmian;
QTransform TransformacjaGrafikiWidoku;

namespace {

// The pen, brush and font of the view bitmap's canvas, which last from one redraw to the next.
struct TStanPlotna {
    platform::CanvasPen Pioro;
    platform::CanvasBrush Pedzel;
    platform::CanvasFont Czcionka;
};
TStanPlotna StanPlotna;

// A canvas over BitmapaWidoku that takes over and gives back the lasting state.
class PlotnoWidoku {
  public:
    explicit PlotnoWidoku(QImage& obraz) : mPainter(&obraz), mCanvas(mPainter)
    {
        mCanvas.pen() = StanPlotna.Pioro;
        mCanvas.brush() = StanPlotna.Pedzel;
        mCanvas.font() = StanPlotna.Czcionka;
    }
    ~PlotnoWidoku() { StanPlotna = {mCanvas.pen(), mCanvas.brush(), mCanvas.font()}; }
    platform::Canvas& Canvas() { return mCanvas; }
    QPainter& Painter() { return mPainter; }

  private:
    QPainter mPainter;
    platform::PainterCanvas mCanvas;
};

bool RasterWidoczny()
{
    return PodkladMapy && PodkladMapy->Pokaz && PodkladMapy->JestRaster && PodkladMapy->Raster &&
           !PodkladMapy->Raster->isNull();
}

bool WektorWidoczny()
{
    return PodkladMapy && PodkladMapy->Pokaz && PodkladMapy->JestWektor && PodkladMapy->Wektor;
}

QImage* ObrazWidoku()
{
    if (!BitmapaWidoku || BitmapaWidoku->isNull()) {
        return nullptr;
    }
    return &BitmapaWidoku->image();
}

void WyczyscCalosc(QImage& obraz)
{
    obraz.fill(Qt::white);
}

QRectF Prostokat(const TProstokatGP& r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

// Vector map, working drawing, rubber band, template element.
void RysujPodkladIRobocza(platform::Canvas& c)
{
    if (WektorWidoczny()) {
        PodkladMapy->Wektor->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna,
                                             WysokoscOkna);
    }
    if (GrafikaRobocza) {
        GrafikaRobocza->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna, WysokoscOkna);
    }
    if (RamkaWidoczna) {
        NarysujRamkeZaznaczenia(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    if (ElementWzorcowy && ElementWzorcowy->Pokaz) {
        NarysujElement(*ElementWzorcowy, c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
    }
}

void RysujStudnie(platform::Canvas& c)
{
    for (const std::unique_ptr<TWezel>& w : TablicaStudni) {
        w->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
        w->NarysujWskazane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
}

// The drag redraws: repaint the raster under the union of the touched areas, or clear everything without one.
void OdswiezRaster(QPainter& p, QImage& obraz, double x1, double y1, double x2, double y2)
{
    if (!RasterWidoczny()) {
        WyczyscCalosc(obraz);
        return;
    }
    auto poszerz = [](double& a, double& b) {
        if (a < b) {
            a -= 1;
            b += 1;
        } else {
            a += 1;
            b -= 1;
        }
    };
    poszerz(x1, x2);
    poszerz(y1, y2);
    for (double x : {x1, x2}) {
        ObszarZmian.MinX = x < ObszarZmian.MinX ? x : ObszarZmian.MinX;
        ObszarZmian.MaxX = x > ObszarZmian.MaxX ? x : ObszarZmian.MaxX;
    }
    for (double y : {y1, y2}) {
        ObszarZmian.MinY = y < ObszarZmian.MinY ? y : ObszarZmian.MinY;
        ObszarZmian.MaxY = y > ObszarZmian.MaxY ? y : ObszarZmian.MaxY;
    }
    CelOdswiezenia = {static_cast<float>(ObszarZmian.MinX), static_cast<float>(ObszarZmian.MinY),
                      static_cast<float>(ObszarZmian.MaxX - ObszarZmian.MinX),
                      static_cast<float>(ObszarZmian.MaxY - ObszarZmian.MinY)};
    UstalZakresWidoku();
    // GDI's rectangle with a white pen: the pixels from the first corner up to, not including, the second.
    const int l = rnd(ObszarZmian.MinX) + 1;
    const int t = rnd(ObszarZmian.MinY) + 1;
    p.fillRect(QRect(QPoint(l, t), QPoint(rnd(ObszarZmian.MaxX) - 1, rnd(ObszarZmian.MaxY) - 1)), Qt::white);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(Prostokat(CelOdswiezenia), PodkladMapy->Raster->image(), Prostokat(ZrodloRastra));
}

// View-bitmap pixel of a world point, for the touched areas of the drag redraws.
QPointF PikselBitmapy(double x, double y, int wysokoscBitmapy)
{
    const double s = WspolczynnikSkali;
    return QPointF(x * WspPowiekszenia / s + PrzesuniecieX / s,
                   wysokoscBitmapy - (y * WspPowiekszenia / s + PrzesuniecieY / s));
}

void Krzyz(platform::Canvas& c)
{
    NarysujKrzyzPrzesuwu(c, PrzesuniecieX, PrzesuniecieY);
}

} // namespace

void UtworzBuforWidoku(int szerokoscPanelu, int wysokoscPanelu)
{
    SzerokoscPanelu = static_cast<uint16_t>(std::clamp(szerokoscPanelu, 0, 65535));
    WysokoscPanelu = static_cast<uint16_t>(std::clamp(wysokoscPanelu, 0, 65535));
    SzerokoscOkna = static_cast<uint16_t>(rnd(SzerokoscPanelu * WspolczynnikSkali));
    WysokoscOkna = static_cast<uint16_t>(rnd(WysokoscPanelu * WspolczynnikSkali));
    NadmiarWysokosci = static_cast<uint16_t>(rnd(WysokoscPanelu / WspolczynnikSkali));
    if (!BitmapaWidoku) {
        BitmapaWidoku = std::make_unique<platform::Picture>();
    }
    BitmapaWidoku->setPixelFormat(platform::Picture::PixelFormat::Rgb32);
    BitmapaWidoku->setSize(SzerokoscPanelu, WysokoscPanelu + NadmiarWysokosci);
}

int PrzesuniecieKopiiWidoku()
{
    return NadmiarWysokosci;
}

const QImage& ObrazPanelu()
{
    static QImage panel;
    const QImage* obraz = ObrazWidoku();
    if (!obraz || obraz->height() < NadmiarWysokosci + WysokoscPanelu || WysokoscPanelu == 0) {
        panel = QImage();
        return panel;
    }
    if (panel.size() != QSize(obraz->width(), WysokoscPanelu) || panel.format() != obraz->format()) {
        panel = QImage(obraz->width(), WysokoscPanelu, obraz->format());
    }
    // Row by row into the same storage: no allocation per redraw.
    const qsizetype dlugosc = std::min(panel.bytesPerLine(), obraz->bytesPerLine());
    for (int y = 0; y < WysokoscPanelu; ++y) {
        std::memcpy(panel.scanLine(y), obraz->constScanLine(y + NadmiarWysokosci), static_cast<size_t>(dlugosc));
    }
    return panel;
}

void UstalZakresWidoku()
{
    if (!PodkladMapy || !PodkladMapy->Raster || PodkladMapy->Raster->isNull() || !BitmapaWidoku) {
        return;
    }
    const double w = PodkladMapy->Raster->width();
    const double h = PodkladMapy->Raster->height();
    const int32_t H = BitmapaWidoku->height();
    const double z = WspPowiekszenia;
    ProstokatRastra.Left = rnd(PrzesuniecieX / WspolczynnikSkali);
    ProstokatRastra.Top = H - rnd(h * z) - rnd(PrzesuniecieY / WspolczynnikSkali);
    ProstokatRastra.Right = ProstokatRastra.Left + rnd(w * z);
    ProstokatRastra.Bottom = ProstokatRastra.Top + rnd(h * z);
    CelRastra = {static_cast<float>(ProstokatRastra.Left), static_cast<float>(ProstokatRastra.Top),
                 static_cast<float>(std::abs(ProstokatRastra.Right - ProstokatRastra.Left)),
                 static_cast<float>(std::abs(ProstokatRastra.Bottom - ProstokatRastra.Top))};
    ZrodloRastra = {static_cast<float>((CelOdswiezenia.X - ProstokatRastra.Left) / z),
                    static_cast<float>((CelOdswiezenia.Y - ProstokatRastra.Top) / z),
                    static_cast<float>(CelOdswiezenia.Width / z), static_cast<float>(CelOdswiezenia.Height / z)};
}

void NarysujMapeBitmapa()
{
    QImage* obraz = ObrazWidoku();
    if (!obraz) {
        ObszarZmian = TObszarZmian{};
        return;
    }
    PlotnoWidoku plotno(*obraz);
    QPainter& p = plotno.Painter();
    platform::Canvas& c = plotno.Canvas();
    WyczyscCalosc(*obraz);
    if (RasterWidoczny()) {
        UstalZakresWidoku();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setTransform(TransformacjaGrafikiWidoku);
        p.drawImage(Prostokat(CelRastra), PodkladMapy->Raster->image());
        p.resetTransform();
    }
    const platform::Mapping poprzednie = c.mapping();
    c.setMapping(TPrzeksztalcenieWidoku::Biezace().Odwzorowanie(obraz->height()));
    RysujPodkladIRobocza(c);
    RysujStudnie(c);
    if (LiniaKierunku && LiniaKierunku->Rysowany) {
        LiniaKierunku->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    if (StudniaNajechana && StudniaNajechana->Zaznaczona) {
        StudniaNajechana->NarysujWskazane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
        StudniaNajechana->NarysujNajechane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    Krzyz(c);
    c.setMapping(poprzednie);
    ObszarZmian = TObszarZmian{};
}

namespace {

// The drag redraws: the rubber band (ramka) or the direction line (linia) is what moves.
void NarysujMapePrzeciagania(bool linia)
{
    QImage* obraz = ObrazWidoku();
    if (!obraz) {
        return;
    }
    PlotnoWidoku plotno(*obraz);
    platform::Canvas& c = plotno.Canvas();
    if (!linia) {
        const QPointF a = PikselBitmapy(PoczatekRamki.X, PoczatekRamki.Y, obraz->height());
        const QPointF b = PikselBitmapy(KoniecRamki.X, KoniecRamki.Y, obraz->height());
        OdswiezRaster(plotno.Painter(), *obraz, a.x(), a.y(), b.x(), b.y());
    } else if (LiniaKierunku && LiniaKierunku->Poczatek && LiniaKierunku->Koniec) {
        const QPointF a = PikselBitmapy(LiniaKierunku->Poczatek->X, LiniaKierunku->Poczatek->Y, obraz->height());
        const QPointF b = PikselBitmapy(LiniaKierunku->Koniec->X, LiniaKierunku->Koniec->Y, obraz->height());
        OdswiezRaster(plotno.Painter(), *obraz, a.x(), a.y(), b.x(), b.y());
    } else {
        WyczyscCalosc(*obraz);
    }
    const platform::Mapping poprzednie = c.mapping();
    c.setMapping(TPrzeksztalcenieWidoku::Biezace().Odwzorowanie(obraz->height()));
    if (WektorWidoczny()) {
        PodkladMapy->Wektor->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna,
                                             WysokoscOkna);
    }
    RysujStudnie(c);
    if (GrafikaRobocza) {
        GrafikaRobocza->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna, WysokoscOkna);
    }
    if (!linia && RamkaWidoczna) {
        NarysujRamkeZaznaczenia(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    if (ElementWzorcowy && ElementWzorcowy->Pokaz) {
        NarysujElement(*ElementWzorcowy, c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
    }
    if (linia && LiniaKierunku && LiniaKierunku->Rysowany) {
        LiniaKierunku->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    // The plain manhole circle, not the selection circle of the full redraw.
    if (StudniaNajechana && StudniaNajechana->Zaznaczona) {
        StudniaNajechana->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
        StudniaNajechana->NarysujNajechane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    Krzyz(c);
    c.setMapping(poprzednie);
}

} // namespace

void NarysujMapeRamkaBitmapa()
{
    NarysujMapePrzeciagania(false);
}

void NarysujMapeLiniaBitmapa()
{
    NarysujMapePrzeciagania(true);
}

int MaksimumSuwakaPoziomego()
{
    return rnd(ZasiegX * WspPowiekszenia);
}

int MinimumSuwakaPionowego()
{
    return -rnd(ZasiegY * WspPowiekszenia);
}
