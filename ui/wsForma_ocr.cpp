// wsForma_ocr.cpp: the elevation-reading tool: a rectangle dragged around a manhole's elevation label is cut out of
// the vector map or the map panel's pixels, made into two clean pictures, read by the OCR program and written into
// the manhole panel's elevation edits.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/wyciagOCR.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsOCR.h"
#include "ui/wsWidok.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>
#include <thread>

using platform::rnd;

namespace {

// GDI's rectangle region: the largest X and Y lie outside.
bool WRegionie(int32_t x, int32_t y, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
{
    return minX <= x && x < maxX && minY <= y && y < maxY;
}

bool RamkaWRegionie(const TRect& r, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
{
    return WRegionie(r.Left, r.Top, minX, minY, maxX, maxY) && WRegionie(r.Right, r.Bottom, minX, minY, maxX, maxY);
}

std::unique_ptr<GElement> KopiaWyciagu(const GElement& el)
{
    auto kopia = std::make_unique<GElement>();
    KopiujElement(*kopia, el);
    kopia->Stan = StanWyciaguOCR;
    return kopia;
}

// A part of zrodlo put over cel at (x, y), the copied pixels replacing the target's (clipped to the target).
void Wklej(QImage& cel, const QImage& zrodlo, const QRect& czesc, int x, int y)
{
    QPainter p(&cel);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), zrodlo, czesc);
}

QImage BialyObraz(int szerokosc, int wysokosc)
{
    QImage obraz(szerokosc, wysokosc, QImage::Format_ARGB32);
    obraz.fill(QColor(255, 255, 255, 255));
    return obraz;
}

TWynikOCR JedenOdczyt(platform::ProcessRunner& runner, const QString& program, const QString& folder,
                      const QString& baza)
{
    TWynikOCR wynik;
    try {
        const QString wyjscie = folder + baza;
        const QString plikWyniku = wyjscie + QStringLiteral(".txt");
        // A result left by an earlier reading must not pass for this one's.
        QFile::remove(plikWyniku);
        // One text line, digits and both decimal separators: the "digits" configuration has no comma, and a
        // "134,62" read as "13462" would be a valid number a hundred times too large.
        const QStringList argumenty = {folder + baza + QStringLiteral(".bmp"),
                                       wyjscie,
                                       QStringLiteral("--psm"),
                                       QStringLiteral("7"),
                                       QStringLiteral("-c"),
                                       QStringLiteral("tessedit_char_whitelist=0123456789,.-")};
        const platform::ProcessResult r = runner.run(program, argumenty, LimitCzasuOCR);
        using Outcome = platform::ProcessResult::Outcome;
        if (r.outcome == Outcome::FailedToStart) {
            wynik.Blad = QStringLiteral("Nie można uruchomić programu tesseract!");
            return wynik;
        }
        if (r.outcome == Outcome::TimedOut) {
            wynik.Blad = QStringLiteral("Program tesseract nie odczytał rzędnych w ciągu %1 s!")
                             .arg(std::chrono::duration_cast<std::chrono::seconds>(LimitCzasuOCR).count());
            return wynik;
        }
        if (!r.succeeded()) {
            wynik.Blad = QStringLiteral("Program tesseract zakończył się błędem!");
            return wynik;
        }
        QFile plik(plikWyniku);
        if (!plik.open(QIODevice::ReadOnly)) {
            wynik.Blad = QStringLiteral("Brak wyniku odczytu rzędnych (%1.txt)!").arg(baza);
            return wynik;
        }
        QByteArray linia = plik.readLine(4096);
        while (linia.endsWith('\n') || linia.endsWith('\r')) {
            linia.chop(1);
        }
        wynik.Linia = QString::fromUtf8(linia);
        wynik.Udany = true;
    } catch (const std::exception&) {
        wynik = TWynikOCR{false, QString(), QStringLiteral("Program tesseract zakończył się błędem!")};
    }
    return wynik;
}

struct TProgramOCR {
    platform::ProcessRunner* Runner = nullptr;
    QString Sciezka;
    bool Ustalony = false;
};
TProgramOCR ProgramOCR;

// Restores the cursor of the window when the reading ends, however it ends.
class KursorOczekiwania {
  public:
    KursorOczekiwania() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~KursorOczekiwania() { QApplication::restoreOverrideCursor(); }
    KursorOczekiwania(const KursorOczekiwania&) = delete;
    KursorOczekiwania& operator=(const KursorOczekiwania&) = delete;
};

// The box of a chosen element for the choice: a text's glyphs as the canvas paints them (its cell reaches well
// above its digits, and a rectangle drawn tight around the label must take it); every other element's box.
struct TZakres {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool W(const TZakres& z) const { return z.MinX <= MinX && MaxX <= z.MaxX && z.MinY <= MinY && MaxY <= z.MaxY; }
};

TZakres ZakresPunktow(const std::vector<DPunktXY>& p)
{
    TZakres z{p[0].X, p[0].Y, p[0].X, p[0].Y};
    for (const DPunktXY& q : p) {
        z.MinX = std::min(z.MinX, q.X);
        z.MaxX = std::max(z.MaxX, q.X);
        z.MinY = std::min(z.MinY, q.Y);
        z.MaxY = std::max(z.MaxY, q.Y);
    }
    return z;
}

// Ink of a text (QFontMetricsF::tightBoundingRect) in cells of the font, from the cell's upper left corner, y down;
// measured at a large cell, the last font kept.
QRectF ZnakiWKomorce(const GElement& el)
{
    constexpr double Komorka = 1000.0;
    struct Ostatnia {
        QString kroj;
        int waga = -1;
        int kursywa = -1;
        int szerokosc = -1;
        std::optional<QFontMetricsF> miary;
    };
    static Ostatnia ostatnia;
    const QString kroj = QString::fromStdString(el.NazwaCzcionki);
    const int szerokosc = el.WysokoscTekstu > 0 ? rnd(el.SzerokoscZnaku * Komorka / el.WysokoscTekstu) : 0;
    if (!ostatnia.miary || ostatnia.kroj != kroj || ostatnia.waga != el.WagaCzcionki ||
        ostatnia.kursywa != el.Kursywa || ostatnia.szerokosc != szerokosc) {
        static const QImage bitmapa = [] {
            QImage b(1, 1, QImage::Format_RGB32);
            b.setDotsPerMeterX(3780); // 96 dpi, as the canvas paints
            b.setDotsPerMeterY(3780);
            return b;
        }();
        platform::LogFont log;
        log.face = kroj;
        log.height = static_cast<int>(Komorka);
        log.width = szerokosc;
        log.weight = el.WagaCzcionki;
        log.italic = el.Kursywa;
        ostatnia = Ostatnia{kroj, el.WagaCzcionki, el.Kursywa, szerokosc,
                            QFontMetricsF(platform::fontForCell(log, Komorka, 96.0), &bitmapa)};
    }
    const QRectF r = ostatnia.miary->tightBoundingRect(QString::fromStdString(el.Tekst));
    const double a = ostatnia.miary->ascent();
    return QRectF(r.left() / Komorka, (r.top() + a) / Komorka, r.width() / Komorka, r.height() / Komorka);
}

TZakres ZakresWyboru(const GElement& el)
{
    const TRect& r = el.Ramka;
    TZakres ramka{double(std::min(r.Left, r.Right)), double(std::min(r.Top, r.Bottom)),
                  double(std::max(r.Left, r.Right)), double(std::max(r.Top, r.Bottom))};
    if (el.Rodzaj != rgTekst || el.Punkty.size() < 4 || el.Tekst.empty() || !(el.WysokoscTekstu > 0)) {
        return ramka;
    }
    const QRectF z = ZnakiWKomorce(el);
    if (z.isEmpty()) {
        return ramka;
    }
    // The cell hangs from its upper left corner, turned counter-clockwise by the text's angle.
    const double h = el.WysokoscTekstu;
    const DPunktXY& kotwica = el.Punkty[1];
    const double kat = el.KatTekstu / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(kat);
    const double sn = std::sin(kat);
    std::vector<DPunktXY> rogi;
    for (const QPointF& r : {z.topLeft(), z.topRight(), z.bottomLeft(), z.bottomRight()}) {
        const double u = r.x() * h;
        const double v = -r.y() * h;
        rogi.push_back(DPunkt{kotwica.X + u * c - v * sn, kotwica.Y + u * sn + v * c, 0.0});
    }
    return ZakresPunktow(rogi);
}

// Point in polygon, even-odd.
bool WWielokacie(const std::vector<DPunktXY>& w, double x, double y)
{
    bool wewnatrz = false;
    for (size_t i = 0, j = w.size() - 1; i < w.size(); j = i++) {
        if ((w[i].Y > y) != (w[j].Y > y) && x < (w[j].X - w[i].X) * (y - w[i].Y) / (w[j].Y - w[i].Y) + w[i].X) {
            wewnatrz = !wewnatrz;
        }
    }
    return wewnatrz;
}

// b lies inside the polygon a: every point of b, with the exact coordinates.
bool Wewnatrz(const GElement& b, const TZakres& zb, const GElement& a, const TZakres& za)
{
    if (&a == &b || a.Punkty.size() < 3 || !zb.W(za)) {
        return false;
    }
    for (const DPunktXY& p : b.Punkty) {
        if (!WWielokacie(a.Punkty, p.X, p.Y)) {
            return false;
        }
    }
    return true;
}

// White columns either side of a picture whose lines are looked for.
constexpr int MarginesLinii = 20;

// A row whose first dark run (red at most 240) covers at least prog pixels: the fraction bar or an underline.
bool WierszLinii(const QImage& obraz, int y, int prog)
{
    const auto* wiersz = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
    const int szerokosc = obraz.width();
    int x0 = 0;
    while (x0 < szerokosc && qRed(wiersz[x0]) > ProgUsuwaniaLinii) {
        ++x0;
    }
    int n = 0;
    while (x0 + n < szerokosc && qRed(wiersz[x0 + n]) <= ProgUsuwaniaLinii) {
        ++n;
    }
    return n > 0 && n >= prog;
}

bool WierszZTuszem(const QImage& obraz, int y)
{
    const auto* wiersz = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
    for (int x = 0; x < obraz.width(); ++x) {
        if (qRed(wiersz[x]) <= ProgUsuwaniaLinii) {
            return true;
        }
    }
    return false;
}

// Box of the dark pixels; empty when there are none.
QRect RamkaTuszu(const QImage& obraz)
{
    int x0 = obraz.width(), x1 = -1, y0 = obraz.height(), y1 = -1;
    for (int y = 0; y < obraz.height(); ++y) {
        const auto* wiersz = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
        for (int x = 0; x < obraz.width(); ++x) {
            if (qRed(wiersz[x]) <= ProgUsuwaniaLinii) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// A connected piece of ink (grey below ProgTuszu, eight neighbours): its box and its pixel count.
struct TSkladowa {
    QRect Ramka;
    int Piksele = 0;
};

std::vector<TSkladowa> SkladoweTuszu(const QImage& obraz)
{
    const QImage o = obraz.convertToFormat(QImage::Format_ARGB32);
    const int w = o.width();
    const int h = o.height();
    // 1: ink not yet visited.
    std::vector<char> tusz(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* wiersz = reinterpret_cast<const QRgb*>(o.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            tusz[static_cast<size_t>(y) * w + x] = qGray(wiersz[x]) < ProgTuszu;
        }
    }
    std::vector<TSkladowa> skladowe;
    std::vector<QPoint> stos;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (!tusz[static_cast<size_t>(y0) * w + x0]) {
                continue;
            }
            TSkladowa s;
            int x1 = x0, x2 = x0, y1 = y0, y2 = y0;
            tusz[static_cast<size_t>(y0) * w + x0] = 0;
            stos.push_back(QPoint(x0, y0));
            while (!stos.empty()) {
                const QPoint p = stos.back();
                stos.pop_back();
                ++s.Piksele;
                x1 = std::min(x1, p.x());
                x2 = std::max(x2, p.x());
                y1 = std::min(y1, p.y());
                y2 = std::max(y2, p.y());
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx;
                        const int y = p.y() + dy;
                        if (x >= 0 && x < w && y >= 0 && y < h && tusz[static_cast<size_t>(y) * w + x]) {
                            tusz[static_cast<size_t>(y) * w + x] = 0;
                            stos.push_back(QPoint(x, y));
                        }
                    }
                }
            }
            s.Ramka = QRect(QPoint(x1, y1), QPoint(x2, y2));
            skladowe.push_back(s);
        }
    }
    return skladowe;
}

// A thin stroke at least twice as long as the glyphs are high: a line (a pipe, a bar turned with its label), no
// glyph.
bool Linia(const TSkladowa& s, int wysokoscZnakow)
{
    const int dlugosc = std::max(s.Ramka.width(), s.Ramka.height());
    return wysokoscZnakow > 0 && dlugosc >= 2 * wysokoscZnakow &&
           s.Piksele <= dlugosc * std::max(3.0, 0.2 * wysokoscZnakow);
}

// A minus sign whose ink runs into the first digit, as small labels on the screen draw it: the leftmost tall piece is
// about as wide as high, and its first quarter-height of columns holds only a thin level stroke about the middle of
// its rows (the bar of a "4" rises into its stroke there). The reading may drop such a sign, so the piece counts as
// two glyphs.
bool MinusPrzyCyfrze(const QImage& czesc, const std::vector<TSkladowa>& skladowe, int najwyzszy)
{
    const TSkladowa* pierwsza = nullptr;
    for (const TSkladowa& s : skladowe) {
        if (2 * s.Ramka.height() >= najwyzszy && (pierwsza == nullptr || s.Ramka.left() < pierwsza->Ramka.left())) {
            pierwsza = &s;
        }
    }
    if (pierwsza == nullptr) {
        return false;
    }
    const QRect& r = pierwsza->Ramka;
    const int h = r.height();
    if (h < 5 || 10 * r.width() < 9 * h) {
        return false;
    }
    const QImage o = czesc.convertToFormat(QImage::Format_ARGB32);
    const int kolumny = std::max(2, h / 4);
    // Each of those columns: the rows of its ink, which a level stroke keeps.
    int gora = r.bottom() + 1, dol = r.top() - 1;
    int najwyzszaGora = r.top() - 1, najnizszyDol = r.bottom() + 1;
    for (int x = r.left(); x < r.left() + kolumny; ++x) {
        int g = r.bottom() + 1, d = r.top() - 1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (qGray(reinterpret_cast<const QRgb*>(o.constScanLine(y))[x]) < ProgTuszu) {
                g = std::min(g, y);
                d = std::max(d, y);
            }
        }
        if (d < g) {
            return false;
        }
        gora = std::min(gora, g);
        najwyzszaGora = std::max(najwyzszaGora, g);
        dol = std::max(dol, d);
        najnizszyDol = std::min(najnizszyDol, d);
    }
    const int tolerancja = std::max(1, h / 10);
    return najwyzszaGora - gora <= tolerancja && dol - najnizszyDol <= tolerancja && 4 * (gora - r.top()) >= h &&
           5 * (dol - r.top()) <= 4 * h && 10 * (dol - gora + 1) <= 4 * h;
}

// Lines of text and glyphs of one number's part of the picture, its lines already removed.
TCzescOCR PoliczCzesc(const QImage& czesc)
{
    TCzescOCR wynik;
    std::vector<TSkladowa> skladowe = SkladoweTuszu(czesc);
    // The glyphs' height: the tallest piece that is not flat.
    int najwyzszy = 0;
    for (const TSkladowa& s : skladowe) {
        if (2 * s.Ramka.height() >= s.Ramka.width()) {
            najwyzszy = std::max(najwyzszy, s.Ramka.height());
        }
    }
    std::erase_if(skladowe, [&](const TSkladowa& s) { return Linia(s, najwyzszy); });
    if (skladowe.empty()) {
        return wynik;
    }
    // Bands of rows with ink; one less than a third as high as the highest is a dot, a tail or a speck.
    std::vector<char> wiersze(static_cast<size_t>(czesc.height()));
    for (const TSkladowa& s : skladowe) {
        std::fill(wiersze.begin() + s.Ramka.top(), wiersze.begin() + s.Ramka.bottom() + 1, 1);
    }
    std::vector<int> pasy;
    for (size_t y = 0; y < wiersze.size();) {
        size_t k = y;
        while (k < wiersze.size() && wiersze[k]) {
            ++k;
        }
        if (k > y) {
            pasy.push_back(static_cast<int>(k - y));
        }
        y = k + 1;
    }
    const int pas = *std::max_element(pasy.begin(), pasy.end());
    wynik.Linie = static_cast<int>(std::count_if(pasy.begin(), pasy.end(), [&](int p) { return 3 * p >= pas; }));
    // Glyphs: the pieces side by side (overlapping columns) make one, specks are left out.
    std::vector<std::pair<int, int>> kolumny;
    for (const TSkladowa& s : skladowe) {
        if (std::max(s.Ramka.width(), s.Ramka.height()) * 8 >= najwyzszy) {
            kolumny.emplace_back(s.Ramka.left(), s.Ramka.right());
        }
    }
    std::sort(kolumny.begin(), kolumny.end());
    int prawy = -1;
    for (const auto& [l, p] : kolumny) {
        if (l > prawy) {
            ++wynik.Znaki;
        }
        prawy = std::max(prawy, p);
    }
    if (!kolumny.empty() && najwyzszy > 0) {
        wynik.Szerokosc = double(prawy - kolumny.front().first + 1) / najwyzszy;
    }
    if (MinusPrzyCyfrze(czesc, skladowe, najwyzszy)) {
        ++wynik.Znaki;
    }
    return wynik;
}

// One number's picture for the OCR program: the lines removed, the glyphs cut out, scaled to WysokoscZnakowOCR
// pixels and given a white margin of that height on every side; its lines of text and glyphs counted.
QImage ObrazLiczby(const QImage& wycinek, int& wysokoscZnakow, TCzescOCR& policzona)
{
    // With the margin of the pictures the lines were always removed from: a row of small digits whose
    // anti-aliased feet touch is no line.
    QImage czesc = BialyObraz(wycinek.width() + 2 * MarginesLinii, std::max(wycinek.height(), 1));
    Wklej(czesc, wycinek, wycinek.rect(), MarginesLinii, 0);
    UsunLinie(czesc);
    policzona = PoliczCzesc(czesc);
    const int t = WysokoscZnakowOCR;
    const QRect tusz = RamkaTuszu(czesc);
    wysokoscZnakow = tusz.height();
    if (tusz.isEmpty()) {
        return BialyObraz(3 * t, 3 * t);
    }
    const int szerokosc = std::clamp(rnd(tusz.width() * double(t) / tusz.height()), 1, MaksymalnyBokOCR);
    const QImage znaki = czesc.copy(tusz).scaled(szerokosc, t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage obraz = BialyObraz(szerokosc + 2 * t, 3 * t);
    Wklej(obraz, znaki, znaki.rect(), t, t);
    return obraz;
}

const QString PodpowiedzOdczytu = QStringLiteral("Przeciągnij kursor z wciśniętym LPM aby wskazać rzędne do odczytu");
const QString OdczytNiepewny = QStringLiteral("Odczyt niepewny: powiększ mapę i zaznacz etykietę ponownie");
const QString PodpowiedzRozmiaru =
    QStringLiteral("Zaznaczony obszar jest za mały lub za duży do odczytu rzędnych - zaznacz sam opis rzędnych");

} // namespace

// ---- window-free steps ----

size_t WybierzWyciagOCR(const GGrafika& wektor, const TProstokatRamki& r, const QString& zrodlo, GGrafika& robocza,
                        bool* przeciety)
{
    robocza.Elementy.clear();
    if (przeciety) {
        *przeciety = false;
    }
    // An element touching or crossing the border: its box meets the closed rectangle but does not lie inside.
    const auto naKrawedzi = [&](const TZakres& z) {
        return z.MinX <= r.MaxX && r.MinX <= z.MaxX && z.MinY <= r.MaxY && r.MinY <= z.MaxY;
    };
    const bool obrysy = zrodlo == QStringLiteral("OCRvec1");
    const bool wszystkie = zrodlo == QStringLiteral("OCRvec2");
    if (!obrysy && !wszystkie) {
        return 0;
    }
    std::vector<const GElement*> wybrane;
    for (const auto& el : wektor.Elementy) {
        if (!wszystkie && el->Rodzaj != rgWielokat) {
            continue;
        }
        if (el->Rodzaj == rgTekst && el->Punkty.size() >= 4) {
            // A text by its glyphs: its cell reaches well above the digits, and a rectangle drawn tight around
            // the label must take it. First the cheap test: no glyph lies farther from the cell's corner than
            // the text has characters, plus one, times the cell.
            const double zasieg = el->WysokoscTekstu * (static_cast<double>(el->Tekst.size()) + 1.0);
            const DPunktXY& k = el->Punkty[1];
            if (k.X < r.MinX - zasieg || k.X > r.MaxX + zasieg || k.Y < r.MinY - zasieg || k.Y > r.MaxY + zasieg) {
                continue;
            }
            const TZakres z = ZakresWyboru(*el);
            if (r.MinX <= z.MinX && z.MaxX < r.MaxX && r.MinY <= z.MinY && z.MaxY < r.MaxY) {
                wybrane.push_back(el.get());
            } else if (przeciety && naKrawedzi(z)) {
                *przeciety = true;
            }
        } else if (RamkaWRegionie(el->Ramka, r.MinX, r.MinY, r.MaxX, r.MaxY)) {
            wybrane.push_back(el.get());
        } else if (przeciety && el->Rodzaj == rgWielokat) {
            // A glyph's outline is no larger than the rectangle around its label; a parcel or a building
            // around the label is, and cuts nothing.
            const TZakres z = ZakresWyboru(*el);
            if (naKrawedzi(z) && z.MaxX - z.MinX <= r.MaxX - r.MinX && z.MaxY - z.MinY <= r.MaxY - r.MinY) {
                *przeciety = true;
            }
        }
    }
    std::vector<TZakres> zakresy;
    for (const GElement* el : wybrane) {
        zakresy.push_back(el->Punkty.empty() ? TZakres{} : ZakresPunktow(el->Punkty));
        auto kopia = KopiaWyciagu(*el);
        kopia->GruboscPiora = 2;
        if (el->Rodzaj == rgWielokat) {
            // Glyphs filled black with a white outline: a glyph drawn as its outline only would close up into
            // a blob at the small sizes of labels.
            kopia->KolorPiora = 0xFFFFFF;
            kopia->StylPedzla = 0;
            kopia->KolorWypelnienia = 0;
        } else {
            kopia->KolorPiora = 0;
            kopia->StylPedzla = 1;
        }
        robocza.Elementy.push_back(std::move(kopia));
    }
    // Counters of letters such as 0, 6, 8 and 9: a polygon inside an odd number of the other chosen polygons,
    // found on the exact points. Painted after the black glyphs, deeper ones later, they whiten them again.
    std::vector<std::pair<int, size_t>> glebokosci;
    for (size_t i = 0; i < wybrane.size(); ++i) {
        if (wybrane[i]->Rodzaj != rgWielokat || wybrane[i]->Punkty.size() < 3) {
            continue;
        }
        int glebokosc = 0;
        for (size_t j = 0; j < wybrane.size(); ++j) {
            if (wybrane[j]->Rodzaj == rgWielokat && Wewnatrz(*wybrane[i], zakresy[i], *wybrane[j], zakresy[j])) {
                ++glebokosc;
            }
        }
        if (glebokosc > 0) {
            glebokosci.emplace_back(glebokosc, i);
        }
    }
    std::stable_sort(glebokosci.begin(), glebokosci.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [glebokosc, i] : glebokosci) {
        auto kopia = KopiaWyciagu(*wybrane[i]);
        kopia->StylPedzla = 0;
        if (glebokosc % 2 == 1) {
            kopia->KolorWypelnienia = 0xFFFFFF;
            kopia->GruboscPiora = 3;
            kopia->KolorPiora = 0;
        } else {
            kopia->KolorWypelnienia = 0;
            kopia->GruboscPiora = 2;
            kopia->KolorPiora = 0xFFFFFF;
        }
        robocza.Elementy.push_back(std::move(kopia));
    }
    return wybrane.size();
}

QSize RozmiarOCR(ZrodloOCR zrodlo, bool jednaWartosc, int W, int H)
{
    const double w = W;
    const double h = H;
    switch (zrodlo) {
    case ZrodloOCR::Ekran:
        return jednaWartosc ? QSize(rnd(w * 60 / h * 0.5), 30) : QSize(rnd(w * 100 / h), 100);
    case ZrodloOCR::Wektor1:
        return jednaWartosc ? QSize(rnd(w * 90 / h * 0.5), 30) : QSize(rnd(w * 100 / h), 70);
    case ZrodloOCR::Wektor2:
        return jednaWartosc ? QSize(rnd(w * 50 / h * 0.5), 20) : QSize(rnd(w * 70 / h), 55);
    }
    return QSize();
}

void PodzialObrazu(const QImage& P, int& koniecGory, int& poczatekDolu)
{
    const int h = P.height();
    const int prog = rnd((P.width() + 2 * MarginesLinii) * 0.5);
    std::vector<char> linia(static_cast<size_t>(h));
    std::vector<char> tusz(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        linia[static_cast<size_t>(y)] = WierszLinii(P, y, prog);
        tusz[static_cast<size_t>(y)] = !linia[static_cast<size_t>(y)] && WierszZTuszem(P, y);
    }
    // The fraction bar: a run of line rows with glyphs above and below it, the one nearest the middle.
    int najlepsza = -1;
    for (int y = 0; y < h;) {
        if (!linia[static_cast<size_t>(y)]) {
            ++y;
            continue;
        }
        int k = y;
        while (k < h && linia[static_cast<size_t>(k)]) {
            ++k;
        }
        const bool nad = std::any_of(tusz.begin(), tusz.begin() + y, [](char c) { return c != 0; });
        const bool pod = std::any_of(tusz.begin() + k, tusz.end(), [](char c) { return c != 0; });
        if (nad && pod && (najlepsza < 0 || std::abs(y + k - h) < std::abs(koniecGory + poczatekDolu - h))) {
            najlepsza = y;
            koniecGory = y;
            poczatekDolu = k;
        }
        y = k;
    }
    if (najlepsza < 0) {
        koniecGory = poczatekDolu = rnd(h * 0.5);
    }
}

TObrazyOCR ZlozObrazyOCR(const QImage& obraz, bool jednaWartosc)
{
    const QImage P = obraz.convertToFormat(QImage::Format_ARGB32);
    int koniecGory = 0;
    int poczatekDolu = 0;
    PodzialObrazu(P, koniecGory, poczatekDolu);
    TObrazyOCR obrazy;
    obrazy.G = ObrazLiczby(P.copy(0, 0, P.width(), koniecGory), obrazy.WysokoscG, obrazy.CzescG);
    obrazy.D = ObrazLiczby(jednaWartosc ? P : P.copy(0, poczatekDolu, P.width(), P.height() - poczatekDolu),
                           obrazy.WysokoscD, obrazy.CzescD);
    return obrazy;
}

void UsunLinie(QImage& obraz)
{
    if (obraz.format() != QImage::Format_ARGB32 && obraz.format() != QImage::Format_RGB32) {
        obraz = obraz.convertToFormat(QImage::Format_ARGB32);
    }
    const int szerokosc = obraz.width();
    const int prog = rnd(szerokosc * 0.5);
    for (int y = 0; y < obraz.height(); ++y) {
        auto* wiersz = reinterpret_cast<QRgb*>(obraz.scanLine(y));
        int x0 = 0;
        while (x0 < szerokosc && qRed(wiersz[x0]) > ProgUsuwaniaLinii) {
            ++x0;
        }
        if (x0 == szerokosc) {
            x0 = 0;
        }
        int n = 0;
        while (x0 + n < szerokosc && qRed(wiersz[x0 + n]) <= ProgUsuwaniaLinii) {
            ++n;
        }
        if (n >= prog) {
            for (int x = x0; x < szerokosc; ++x) {
                wiersz[x] = qRgba(255, 255, 255, qAlpha(wiersz[x]));
            }
        }
    }
}

QString RzednaZWyniku(const QString& linia)
{
    QString t = linia;
    t.replace(u'.', u',');
    t.replace(u' ', u',');
    static const QRegularExpression rzedna(QStringLiteral("^-?[0-9]{1,4},[0-9]{1,3}$"));
    return rzedna.match(t).hasMatch() ? t : QString();
}

bool ParaRzednych(const QString& t, const QString& d)
{
    if (t.isEmpty() || d.isEmpty()) {
        return false;
    }
    const double teren = QString(t).replace(u',', u'.').toDouble();
    const double dno = QString(d).replace(u',', u'.').toDouble();
    return teren > dno && teren - dno <= MaksymalnaGlebokoscOCR;
}

std::vector<TWynikOCR> CzytajOCR(platform::ProcessRunner& runner, const QString& program, const QString& folder,
                                 const QStringList& bazy)
{
    std::vector<TWynikOCR> wyniki(static_cast<size_t>(bazy.size()));
    // The runs are independent: the user waits for the slower one only.
    std::vector<std::thread> watki;
    for (qsizetype i = 1; i < bazy.size(); ++i) {
        watki.emplace_back([&, i] { wyniki[static_cast<size_t>(i)] = JedenOdczyt(runner, program, folder, bazy[i]); });
    }
    if (!bazy.isEmpty()) {
        wyniki[0] = JedenOdczyt(runner, program, folder, bazy[0]);
    }
    for (std::thread& w : watki) {
        w.join();
    }
    return wyniki;
}

platform::ProcessRunner& UruchamianieOCR()
{
    static platform::QtProcessRunner runner({QStringLiteral("OMP_THREAD_LIMIT=1")});
    return runner;
}

QString& PoleRzednej(TPolaRzednych& pola, int indeks)
{
    if (indeks == 0) {
        return pola.rzT;
    }
    if (indeks == 1) {
        return pola.rzD;
    }
    return pola.rzDWlotow.at(static_cast<size_t>(indeks - 2));
}

void RozdzielRzedne(TPolaRzednych& pola, const QString& t, const QString& d)
{
    if (t.isEmpty() || d.isEmpty()) {
        return;
    }
    pola.rzT = t;
    pola.rzD = d;
    // An outlet was entered when its angle reads "0"; an inlet when it has an angle at all. The bottoms of the others
    // keep what they hold: a reading changes only what it writes.
    if (pola.katy[0] == QStringLiteral("0")) {
        pola.rzDWlotow[0] = d;
    }
    for (size_t n = 1; n < 6; ++n) {
        if (!pola.katy[n].isEmpty()) {
            pola.rzDWlotow[n] = d;
        }
    }
}

bool OdczytPelny(const QString& rzedna, const TCzescOCR& czesc, double rozciagniecie)
{
    if (rzedna.isEmpty() || czesc.Linie != 1 || czesc.Znaki > rzedna.size()) {
        return false;
    }
    // A digit takes about 0.8 of its height, a comma or a minus half as much; wide and fixed-pitch fonts stay within
    // a fifth more (a fixed-pitch "85,10" takes 1.17 times as much, "rz.d. 140,85" read as "2140,85" 1.25).
    double szerokosc = 0;
    for (const QChar z : rzedna) {
        szerokosc += z.isDigit() ? 0.8 : 0.4;
    }
    return czesc.Szerokosc <= rozciagniecie * 1.2 * szerokosc;
}

bool ObrazPrzeciety(const QImage& obraz)
{
    const std::vector<TSkladowa> skladowe = SkladoweTuszu(obraz);
    const QRect wnetrze = obraz.rect().adjusted(1, 1, -1, -1);
    int wysokoscZnaku = 0;
    for (const TSkladowa& s : skladowe) {
        if (wnetrze.contains(s.Ramka)) {
            wysokoscZnaku = std::max(wysokoscZnaku, s.Ramka.height());
        }
    }
    return std::any_of(skladowe.begin(), skladowe.end(),
                       [&](const TSkladowa& s) { return !wnetrze.contains(s.Ramka) && !Linia(s, wysokoscZnaku); });
}

// ---- the tool ----

void TFORMA::UstawProgramOCR(platform::ProcessRunner* runner, const QString& sciezka)
{
    ProgramOCR = TProgramOCR{runner, sciezka, runner != nullptr};
}

void TFORMA::UstawZrodlaOCR()
{
    CB_RodzajeOCR->clear();
    if (PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Wektor && !PodkladMapy->Wektor->Elementy.empty()) {
        CB_RodzajeOCR->addItems({QStringLiteral("OCRvec1"), QStringLiteral("OCRvec2"), QStringLiteral("OCRrast")});
    } else {
        CB_RodzajeOCR->addItem(QStringLiteral("OCRrast"));
    }
    CB_RodzajeOCR->setCurrentIndex(0);
}

void TFORMA::ChB_OdczytRzednMouseUp()
{
    if (ChB_OdczytRzedn->isChecked()) {
        TrybNarzedzia = tnOdczytRzednych;
        MAPA_pbxMapa->UstawKursor(24);
        UstawZrodlaOCR();
    } else if (PowrotDoEdycji) {
        TrybNarzedzia = tnEdycja;
        MAPA_pbxMapa->UstawKursor(26);
    } else {
        TrybNarzedzia = tnBrak;
        MAPA_pbxMapa->UstawKursor(0);
    }
}

void TFORMA::PodlaczOdczytRzednych()
{
    // clicked, not toggled: the check box set by the program (Esc, the panel's filling) must not enter the tool.
    connect(ChB_OdczytRzedn, &QCheckBox::clicked, this,
            [this] { platform::runHandler(mDialogi, [&] { ChB_OdczytRzednMouseUp(); }); });
}

void TFORMA::PoczatekOdczytuRzednych(int X, int Y, double xw, double yw)
{
    KoniecRamki = TPoint{-100000, -100000};
    PoczatekRamki = TPoint{rnd(xw), rnd(yw)};
    PoczatekOCR = QPoint(X, Y);
}

void TFORMA::RuchOdczytuRzednych(Qt::MouseButtons Przyciski, Qt::KeyboardModifiers Shift, double xw, double yw)
{
    if (Przyciski == Qt::NoButton && Shift == Qt::NoModifier) {
        UstawStan(0, PodpowiedzOdczytu);
        UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
    }
    if (Przyciski & Qt::LeftButton) {
        RamkaWidoczna = 1;
        KoniecRamki = TPoint{rnd(xw), rnd(yw)};
        NarysujMapeRamka();
    }
}

int TFORMA::IndeksFokusuRzednej() const
{
    const QWidget* fokus = QApplication::focusWidget();
    if (!fokus) {
        return -1;
    }
    const std::array<const QLineEdit*, 8> pola = {STUD_rzT,       STUD_rzD,       Wiersze[0].rzD, Wiersze[1].rzD,
                                                  Wiersze[2].rzD, Wiersze[3].rzD, Wiersze[4].rzD, Wiersze[5].rzD};
    for (size_t i = 0; i < pola.size(); ++i) {
        if (pola[i] == fokus) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TFORMA::OdczytajRzedne(int X, int Y)
{
    if (!RamkaWidoczna) {
        return;
    }
    UporzadkujProstokat();
    RamkaWidoczna = 0;
    NarysujMape();
    if (KoniecRamki.X == -100000 || KoniecRamki.Y == -100000) {
        return; // a click without a drag
    }
    const int fokus = IndeksFokusuRzednej();
    const bool jednaWartosc = fokus >= 0;
    const QString folder = FolderRoboczy;

    ZrodloOCR zrodlo = ZrodloOCR::Ekran;
    QImage P;
    if (PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Wektor && GrafikaRobocza) {
        const QString s = CB_RodzajeOCR->currentText();
        bool przeciety = false;
        const size_t wybrane = WybierzWyciagOCR(*PodkladMapy->Wektor, ProstokatRamki, s, *GrafikaRobocza, &przeciety);
        if (przeciety) {
            // A label cut by the rectangle would be read short (143,27 as 143,2).
            GrafikaRobocza->Elementy.clear();
            UstawStan(0, OdczytNiepewny);
            return;
        }
        if (wybrane > 0) {
            const QImage B = NarysujWyciagOCR(*GrafikaRobocza, MaksymalnyBokOCR);
            GrafikaRobocza->Elementy.clear();
            if (B.isNull()) {
                UstawStan(0, PodpowiedzRozmiaru);
                return;
            }
            B.save(folder + QStringLiteral("ocr.bmp"));
            P = B.convertToFormat(QImage::Format_ARGB32);
            zrodlo = s == QStringLiteral("OCRvec1") ? ZrodloOCR::Wektor1 : ZrodloOCR::Wektor2;
        }
    }
    if (zrodlo == ZrodloOCR::Ekran) {
        // The map panel's own pixels after the redraw: floating panels over the map do not get into the picture.
        KoniecOCR = QPoint(X, Y);
        const QImage& panel = ObrazPanelu();
        const QRect S =
            QRect(QPoint(std::min(PoczatekOCR.x(), KoniecOCR.x()), std::min(PoczatekOCR.y(), KoniecOCR.y())),
                  QPoint(std::max(PoczatekOCR.x(), KoniecOCR.x()) - 1, std::max(PoczatekOCR.y(), KoniecOCR.y()) - 1))
                .intersected(panel.rect());
        if (S.width() < MinimalnyBokOCR || S.height() < MinimalnyBokOCR) {
            UstawStan(0, PodpowiedzRozmiaru);
            return;
        }
        P = panel.copy(S).convertToFormat(QImage::Format_ARGB32);
        if (ObrazPrzeciety(P)) {
            UstawStan(0, OdczytNiepewny);
            return;
        }
    }

    const int wysokoscZrodla = P.height();
    const int szerokoscZrodla = P.width();
    const QSize rozmiar = RozmiarOCR(zrodlo, jednaWartosc, P.width(), P.height());
    if (P.width() < MinimalnyBokOCR || P.height() < MinimalnyBokOCR || rozmiar.width() < 1 ||
        rozmiar.width() > MaksymalnyBokOCR) {
        UstawStan(0, PodpowiedzRozmiaru);
        return;
    }
    // The picture keeps its resolution (each number is cut out and scaled to one glyph height anyway); the
    // table's proportions stay.
    const double skala = std::clamp(double(P.height()) / rozmiar.height(), 1.0,
                                    double(MaksymalnyBokOCR) / std::max(rozmiar.width(), rozmiar.height()));
    P = P.scaled(QSize(rnd(rozmiar.width() * skala), rnd(rozmiar.height() * skala)), Qt::IgnoreAspectRatio,
                 Qt::SmoothTransformation);
    const TObrazyOCR obrazy = ZlozObrazyOCR(P, jednaWartosc);
    const double rozciagniecie =
        double(rozmiar.width()) * wysokoscZrodla / (double(rozmiar.height()) * szerokoscZrodla);
    // A part with more lines of text than one (a third value, a note under the number) has no single value.
    if (obrazy.CzescD.Linie > 1 || (!jednaWartosc && obrazy.CzescG.Linie > 1)) {
        UstawStan(0, OdczytNiepewny);
        return;
    }
    if (zrodlo == ZrodloOCR::Ekran) {
        // Digits of a few screen pixels are told apart by guesswork (a 6 for an 8): such a label is not read.
        const double naEkranie = double(wysokoscZrodla) / P.height();
        const int najnizsza = jednaWartosc ? obrazy.WysokoscD : std::min(obrazy.WysokoscG, obrazy.WysokoscD);
        if (najnizsza * naEkranie < MinimalnaWysokoscZnakowEkranu) {
            UstawStan(0, OdczytNiepewny);
            return;
        }
    }
    if (!obrazy.G.convertToFormat(QImage::Format_RGB32).save(folder + QStringLiteral("ocr_g.bmp")) ||
        !obrazy.D.convertToFormat(QImage::Format_RGB32).save(folder + QStringLiteral("ocr_d.bmp"))) {
        mDialogi.message(QStringLiteral("Błąd zapisu do pliku!"));
        return;
    }

    if (!ProgramOCR.Ustalony) {
        // The real program from PATH, never from the work folder.
        ProgramOCR =
            TProgramOCR{&UruchamianieOCR(), platform::findProgram(QStringLiteral("tesseract"), {folder}), true};
    }
    if (ProgramOCR.Sciezka.isEmpty()) {
        mDialogi.message(QStringLiteral("Nie znaleziono programu tesseract, który odczytuje rzędne!"));
        return;
    }
    std::vector<TWynikOCR> wyniki;
    {
        const KursorOczekiwania kursor;
        const QStringList bazy = jednaWartosc ? QStringList{QStringLiteral("ocr_d")}
                                              : QStringList{QStringLiteral("ocr_g"), QStringLiteral("ocr_d")};
        wyniki = CzytajOCR(*ProgramOCR.Runner, ProgramOCR.Sciezka, folder, bazy);
    }
    for (const TWynikOCR& w : wyniki) {
        if (!w.Udany) {
            mDialogi.message(w.Blad);
            return;
        }
    }

    TPolaRzednych pola;
    pola.rzT = STUD_rzT->text();
    pola.rzD = STUD_rzD->text();
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        pola.rzDWlotow[i] = Wiersze[i].rzD->text();
        pola.katy[i] = Wiersze[i].kat->text();
    }
    // A value is written only when it reads as an elevation that accounts for every glyph of its part; of two,
    // only when they make a manhole's pair. Otherwise nothing changes.
    bool pewny = true;
    if (jednaWartosc) {
        const QString d = RzednaZWyniku(wyniki[0].Linia);
        pewny = OdczytPelny(d, obrazy.CzescD, rozciagniecie);
        if (pewny) {
            PoleRzednej(pola, fokus) = d;
        }
    } else {
        const QString t = RzednaZWyniku(wyniki[0].Linia);
        const QString d = RzednaZWyniku(wyniki[1].Linia);
        pewny = OdczytPelny(t, obrazy.CzescG, rozciagniecie) && OdczytPelny(d, obrazy.CzescD, rozciagniecie) &&
                ParaRzednych(t, d);
        if (pewny) {
            RozdzielRzedne(pola, t, d);
        }
    }
    UstawStan(0, pewny ? QString() : OdczytNiepewny);
    if (!pewny) {
        return;
    }
    STUD_rzT->setText(pola.rzT);
    STUD_rzD->setText(pola.rzD);
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        Wiersze[i].rzD->setText(pola.rzDWlotow[i]);
    }
}
