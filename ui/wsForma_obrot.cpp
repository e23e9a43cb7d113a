// wsForma_obrot.cpp: map rotation: quarter turns of the raster picture and the vector map with the manholes, the
// rotation tool and its drag by single degrees, the dynamic zoom drag, and turning pictures about their centre.
#include "ui/wsObrot.h"

#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/picture_qt.h"
#include "ui/wsForma.h"
#include "ui/wsLiczby.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <vector>

using platform::rnd;

namespace {

const QString BladOdczytu = QStringLiteral("Błąd odczytu pliku!");

void ObrocWezel(TWezel& w, double cx, double cy, TParaObrotu para)
{
    const double dx = w.Punkt.X - cx;
    const double dy = w.Punkt.Y - cy;
    w.Punkt.X = cx + dx * para.c - dy * para.s;
    w.Punkt.Y = cy + dx * para.s + dy * para.c;
    w.X = rnd(w.Punkt.X);
    w.Y = rnd(w.Punkt.Y);
}

// StudniaBiezaca (when present), then every manhole of TablicaStudni.
std::vector<TWezel*> Studnie()
{
    std::vector<TWezel*> wynik;
    if (StudniaBiezaca) {
        wynik.push_back(StudniaBiezaca.get());
    }
    for (const auto& w : TablicaStudni) {
        wynik.push_back(w.get());
    }
    return wynik;
}

bool MaRaster()
{
    return PodkladMapy && PodkladMapy->Raster && !PodkladMapy->Raster->isNull();
}

bool MaWektor()
{
    return PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Wektor;
}

// Turns the vector map by kat degrees counter-clockwise; the centre it turned about (Srodek for a map without
// points, as then nothing turned).
DPunkt ObrocWektor(GGrafika& g, uint16_t kat)
{
    ZerujPodswietlenieMapy();
    const DPunkt os = g.Obroc(kat, 0);
    const bool punkty =
        std::any_of(g.Elementy.begin(), g.Elementy.end(), [](const auto& el) { return !el->Punkty.empty(); });
    if (punkty) {
        return os;
    }
    g.UstalMinMax();
    return g.Srodek;
}

// Moves the turned vector map's lower-left corner back to the origin and the manholes with it, as the import places
// a map: nothing of it is left below or left of the origin, where the scroll bars cannot reach. With a raster picture
// as well, the picture's frame holds the manholes and nothing moves.
void PrzesunDoPoczatku(GGrafika& g)
{
    if (PodkladMapy->JestRaster && MaRaster()) {
        return;
    }
    g.UstalMinMax();
    const double dx = g.Minimum.X;
    const double dy = g.Minimum.Y;
    // A map without points keeps the search's start values, with the minimum above the maximum.
    if (dx > g.Maksimum.X || dy > g.Maksimum.Y || (dx == 0.0 && dy == 0.0)) {
        return;
    }
    g.Obetnij(dx, dy);
    g.UstalMinMax();
    for (TWezel* w : Studnie()) {
        w->Punkt.X -= dx;
        w->Punkt.Y -= dy;
        w->X = rnd(w->Punkt.X);
        w->Y = rnd(w->Punkt.Y);
    }
}

// UstalSrodek on every element of the map, in runs on several threads for a large map.
void UstalSrodki(GGrafika& g)
{
    constexpr size_t wCzesci = 16384;
    const size_t n = g.Elementy.size();
    const size_t czesci = (n + wCzesci - 1) / wCzesci;
    platform::runParallel(czesci, czesci > 1 ? platform::usableProcessors() : 1, [&](size_t k, unsigned) {
        for (size_t i = k * wCzesci; i < std::min(n, (k + 1) * wCzesci); ++i) {
            UstalSrodek(*g.Elementy[i]);
        }
    });
}

// Centre of the raster picture in map units.
DPunkt SrodekRastra()
{
    const platform::Picture& r = *PodkladMapy->Raster;
    return {r.width() * 0.5 * WspolczynnikSkali, r.height() * 0.5 * WspolczynnikSkali, 0.0};
}

// Adds a turn by kat degrees (clockwise on screen) about the raster picture's centre on the view to the view
// transform, before the turns already in it.
void DodajObrotWidoku(double kat)
{
    const platform::Picture& r = *PodkladMapy->Raster;
    const float px = static_cast<float>(r.width() * 0.5 * WspPowiekszenia + ProstokatRastra.Left);
    const float py = static_cast<float>(r.height() * 0.5 * WspPowiekszenia + ProstokatRastra.Top);
    TransformacjaGrafikiWidoku.translate(px, py);
    TransformacjaGrafikiWidoku.rotate(static_cast<float>(kat));
    TransformacjaGrafikiWidoku.translate(-px, -py);
}

QString TekstKata(double kat)
{
    return QStringLiteral("Kąt obrotu mapy: ") + FormatujLiczbe(kat, "0") + QStringLiteral("°");
}

// What a rotation drag changed before its picture is rebuilt, to be put back when the rebuilding fails.
struct TStanPrzedObrotem {
    double KatRastra = 0.0;
    std::vector<DPunkt> Punkty; // StudniaBiezaca (when present), then TablicaStudni
    std::vector<TPoint> Pozycje;
};
std::optional<TStanPrzedObrotem> StanPrzedObrotem;

void ZapamietajStanPrzedObrotem()
{
    TStanPrzedObrotem s;
    s.KatRastra = PodkladMapy->KatRastra;
    for (const TWezel* w : Studnie()) {
        s.Punkty.push_back(w->Punkt);
        s.Pozycje.push_back({w->X, w->Y});
    }
    StanPrzedObrotem = std::move(s);
}

// The raster angle and, when no vector map carries them, the manholes as they were before the drag.
void PrzywrocStanPrzedObrotem()
{
    if (!StanPrzedObrotem) {
        return;
    }
    PodkladMapy->KatRastra = StanPrzedObrotem->KatRastra;
    const std::vector<TWezel*> studnie = Studnie();
    if (!MaWektor() && studnie.size() == StanPrzedObrotem->Punkty.size()) {
        for (size_t i = 0; i < studnie.size(); ++i) {
            studnie[i]->Punkt = StanPrzedObrotem->Punkty[i];
            studnie[i]->X = StanPrzedObrotem->Pozycje[i].X;
            studnie[i]->Y = StanPrzedObrotem->Pozycje[i].Y;
        }
    }
}

} // namespace

// ---- window-free parts ----

void ObrocStudnie(double cx, double cy, TParaObrotu para)
{
    for (TWezel* w : Studnie()) {
        ObrocWezel(*w, cx, cy, para);
    }
}

void ZerujPodswietlenieMapy()
{
    if (PodkladMapy && PodkladMapy->Wektor) {
        for (const auto& el : PodkladMapy->Wektor->Elementy) {
            el->Stan = 0;
        }
    }
    ZerujRozpoznanie();
}

bool ObrocWektorOCwierc(bool wLewo)
{
    if (!MaWektor()) {
        return false;
    }
    GGrafika& g = *PodkladMapy->Wektor;
    const DPunkt os = ObrocWektor(g, wLewo ? 90 : 270);
    PodkladMapy->KatWektora += wLewo ? -90.0 : 90.0;
    ObrocStudnie(os.X, os.Y, wLewo ? ParaWektoraLewo : ParaWektoraPrawo);
    PrzesunDoPoczatku(g);
    UstalSrodki(g);
    // The extents of the turned map (UstalMinMax) come with the map's extent.
    UstalZasieg();
    return true;
}

void ObrocMapeOStopien(int kierunek)
{
    if (kierunek == 0 || !PodkladMapy) {
        return;
    }
    const TParaObrotu para = kierunek > 0 ? ParaObrotuWGore : ParaObrotuWDol;
    if (MaWektor()) {
        GGrafika& g = *PodkladMapy->Wektor;
        // Up turns clockwise: 359 degrees counter-clockwise.
        const DPunkt os = ObrocWektor(g, kierunek > 0 ? 359 : 1);
        PodkladMapy->KatWektora += kierunek > 0 ? 1.0 : -1.0;
        g.UstalMinMax();
        // About the centre the map turned about, so every manhole stays on its spot of the map.
        ObrocStudnie(os.X, os.Y, para);
    }
    if (PodkladMapy->JestRaster && MaRaster()) {
        DodajObrotWidoku(kierunek > 0 ? 1.0 : 359.0);
        PodkladMapy->KatRastra += kierunek > 0 ? 1.0 : -1.0;
        const DPunkt c = SrodekRastra();
        ObrocStudnie(c.X, c.Y, para);
    }
}

bool ObrocBitmape(platform::Picture& bitmap, const QString& fileName, double angle)
{
    QImage& zrodlo = bitmap.image();
    if (zrodlo.isNull()) {
        return false;
    }
    const int W = zrodlo.width();
    const int H = zrodlo.height();
    QImage praca(W, H, QImage::Format_ARGB32_Premultiplied);
    praca.fill(Qt::white);
    {
        QPainter p(&praca);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        QTransform t;
        t.translate(W / 2, H / 2);
        t.rotate(angle);
        t.translate(-(W / 2), -(H / 2));
        p.setTransform(t);
        p.drawImage(0, 0, zrodlo);
    }
    zrodlo = praca.convertToFormat(zrodlo.format() == QImage::Format_Invalid ? QImage::Format_RGB32 : zrodlo.format());

    QSaveFile plik(fileName);
    const QByteArray format = QFileInfo(fileName).suffix().toLatin1();
    if (format.isEmpty() || !plik.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!zrodlo.save(&plik, format.constData(), 90)) {
        plik.cancelWriting();
        return false;
    }
    return plik.commit();
}

void OdwrocBitmape(platform::Picture& bitmap)
{
    bitmap.image() = bitmap.image().mirrored(false, true);
}

bool ZbudujObroconyRaster(double kat)
{
    auto obraz = std::make_unique<platform::Picture>();
    if (!obraz->load(FolderRoboczy + QStringLiteral("mapka.jpg"))) {
        return false;
    }
    PodkladMapy->RasterObraz = std::move(obraz);
    const bool zrobiony = ObrocBitmape(*PodkladMapy->RasterObraz, FolderRoboczy + QStringLiteral("temp.jpg"), kat);
    if (zrobiony) {
        PodkladMapy->Raster = std::move(PodkladMapy->RasterObraz);
    }
    PodkladMapy->RasterObraz.reset();
    return zrobiony;
}

double KrokLupy(double z)
{
    if (z < 0.01) {
        return 0.001;
    }
    if (z < 0.1) {
        return 0.01;
    }
    if (z <= 1.0) {
        return 0.1;
    }
    return 0.25;
}

double PowiekszenieLupy(double z, int32_t Lx, int32_t Ly, int32_t ostX, int32_t ostY)
{
    if (Lx > ostX || Ly < ostY) {
        z += KrokLupy(z);
    }
    if (Lx < ostX || Ly > ostY) {
        z -= KrokLupy(z);
    }
    if (z > 100.0) {
        z = 100.0;
    }
    if (z < 0.001) {
        z = 0.001;
    }
    return z;
}

// ---- commands ----

void TFORMA::PodlaczObroty()
{
    Podlacz(MenuWidok_ObrMLewo, &QAction::triggered, &TFORMA::MenuWidok_ObrMLewoClick);
    Podlacz(MenuWidok_ObrMPrawo, &QAction::triggered, &TFORMA::MenuWidok_ObrMPrawoClick);
    Podlacz(Menu_ObrDowKat, &QAction::triggered, &TFORMA::Menu_ObrDowKatClick);
}

void TFORMA::MenuWidok_ObrMLewoClick()
{
    MenuWidok_ObrRLewoClick();
    MenuWidok_ObrWLewoClick();
}

void TFORMA::MenuWidok_ObrMPrawoClick()
{
    MenuWidok_ObrRPrawoClick();
    MenuWidok_ObrWPrawoClick();
}

namespace {

// Quarter turn of the raster picture: the old picture is shown turned while the new one is made from "mapka.jpg";
// the angle and the manholes change only when the new picture was made and written.
void ObrocRasterOCwierc(TFORMA& f, bool wLewo)
{
    if (!MaRaster()) {
        return;
    }
    const double zmiana = wLewo ? -90.0 : 90.0;
    const double kat = PodkladMapy->KatRastra + zmiana;
    const DPunkt srodek = SrodekRastra();
    DodajObrotWidoku(zmiana);
    f.NarysujMape();
    f.PokazPanelCzekania(f.Panel_AktuaProj);
    TransformacjaGrafikiWidoku.reset();
    const bool zrobiony = ZbudujObroconyRaster(kat);
    if (zrobiony) {
        PodkladMapy->KatRastra = kat;
        ObrocStudnie(srodek.X, srodek.Y, wLewo ? ParaRastraLewo : ParaRastraPrawo);
        UstalZasieg();
    }
    f.Panel_AktuaProj->hide();
    f.NarysujMape();
    if (zrobiony) {
        f.UstawStan(2, TekstKata(PodkladMapy->KatRastra));
    } else {
        f.Dialogi().message(BladOdczytu);
    }
}

void ObrocWektorIPokaz(TFORMA& f, bool wLewo)
{
    if (!ObrocWektorOCwierc(wLewo)) {
        return;
    }
    // The scroll ranges follow the turned map's extent.
    f.UstawSuwaki();
    f.NarysujMape();
    f.UstawStan(2, TekstKata(PodkladMapy->KatWektora));
}

} // namespace

void TFORMA::MenuWidok_ObrRLewoClick()
{
    ObrocRasterOCwierc(*this, true);
}

void TFORMA::MenuWidok_ObrRPrawoClick()
{
    ObrocRasterOCwierc(*this, false);
}

void TFORMA::MenuWidok_ObrWLewoClick()
{
    ObrocWektorIPokaz(*this, true);
}

void TFORMA::MenuWidok_ObrWPrawoClick()
{
    ObrocWektorIPokaz(*this, false);
}

void TFORMA::Menu_ObrDowKatClick()
{
    StanPrzedObrotem.reset();
    TrybNarzedzia = tnObrot;
    MAPA_pbxMapa->UstawKursor(32);
    UstawStan(0, QStringLiteral("Naciśnij LPM i przesuwaj kursor. Góra - obrót w prawo, dół - obrót w lewo"));
    UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
}

// ---- drags ----

void TFORMA::PrzeciagnijLupe(int32_t Lx, int32_t Ly)
{
    const double z0 = WspPowiekszenia;
    const double z = PowiekszenieLupy(z0, Lx, Ly, OstatniaPozycjaX, OstatniaPozycjaY);
    WspPowiekszenia = z;
    // The window's centre stays on the same map point.
    const double q = z / z0;
    const int32_t cx = SzerokoscOkna / 2;
    const int32_t cy = WysokoscOkna / 2;
    PrzesuniecieX = cx - rnd((cx - PrzesuniecieX) * q);
    PrzesuniecieY = cy - rnd((cy - PrzesuniecieY) * q);
    {
        // The ranges grow before the positions move and shrink after them; one redraw below instead of the bars'.
        const QSignalBlocker b1(MAPA_scbPoz);
        const QSignalBlocker b2(MAPA_scbPio);
        const int poz = -PrzesuniecieX;
        const int pio = PrzesuniecieY;
        if (z > z0) {
            UstawSuwaki();
        }
        MAPA_scbPoz->setValue(poz);
        MAPA_scbPio->setValue(pio);
        if (z < z0) {
            UstawSuwaki();
        }
        PrzesuniecieX = -MAPA_scbPoz->value();
        PrzesuniecieY = MAPA_scbPio->value();
    }
    TOLM_cmbZoom->setEditText(QString::number(rnd(z * 100.0)) + QLatin1Char('%'));
    NarysujMape();
}

void TFORMA::PrzeciagnijObrot(int32_t Ly)
{
    if (!PodkladMapy) {
        return;
    }
    const int kierunek = Ly < OstatniaPozycjaY ? 1 : (Ly > OstatniaPozycjaY ? -1 : 0);
    if (kierunek != 0 && !StanPrzedObrotem) {
        ZapamietajStanPrzedObrotem();
    }
    ObrocMapeOStopien(kierunek);
    if (MaWektor()) {
        UstawStan(2, TekstKata(PodkladMapy->KatWektora));
    }
    if (PodkladMapy->JestRaster && MaRaster()) {
        UstawStan(2, TekstKata(PodkladMapy->KatRastra));
    }
    NarysujMape();
}

void TFORMA::ZakonczObrot()
{
    if (!PodkladMapy) {
        return;
    }
    if (MaWektor()) {
        PrzesunDoPoczatku(*PodkladMapy->Wektor);
        UstalSrodki(*PodkladMapy->Wektor);
    }
    bool blad = false;
    if (PodkladMapy->JestRaster && MaRaster()) {
        TrybNarzedzia = tnBrak;
        MAPA_pbxMapa->UstawKursor(0);
        NarysujMape();
        PokazPanelCzekania(Panel_AktuaProj);
        if (!ZbudujObroconyRaster(PodkladMapy->KatRastra)) {
            blad = true;
            PrzywrocStanPrzedObrotem();
        }
        TransformacjaGrafikiWidoku.reset();
        Panel_AktuaProj->hide();
    }
    StanPrzedObrotem.reset();
    TrybNarzedzia = tnBrak;
    MAPA_pbxMapa->UstawKursor(0);
    UstalZasieg();
    UstawSuwaki();
    NarysujMape();
    UstawStan(0, QString());
    UstawStan(1, QString());
    if (blad) {
        UstawStan(2, TekstKata(PodkladMapy->KatRastra));
        mDialogi.message(BladOdczytu);
    }
}
