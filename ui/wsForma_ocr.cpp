// wsForma_ocr.cpp: the elevation-reading tool: a rectangle dragged around a manhole's elevation label is cut out of
// the vector map or the map panel's pixels, made into two clean pictures, read by the OCR program and written into
// the manhole panel's elevation edits.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/wyciagOCR.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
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
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

#include <exception>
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

const QString PodpowiedzOdczytu = QStringLiteral("Przeciągnij kursor z wciśniętym LPM aby wskazać rzędne do odczytu");
const QString PodpowiedzRozmiaru =
    QStringLiteral("Zaznaczony obszar jest za mały lub za duży do odczytu rzędnych - zaznacz sam opis rzędnych");

} // namespace

// ---- window-free steps ----

size_t WybierzWyciagOCR(const GGrafika& wektor, const TProstokatRamki& r, const QString& zrodlo, GGrafika& robocza)
{
    robocza.Elementy.clear();
    const bool obrysy = zrodlo == QStringLiteral("OCRvec1");
    const bool wszystkie = zrodlo == QStringLiteral("OCRvec2");
    if (!obrysy && !wszystkie) {
        return 0;
    }
    std::vector<const GElement*> wybrane;
    for (const auto& el : wektor.Elementy) {
        if (RamkaWRegionie(el->Ramka, r.MinX, r.MinY, r.MaxX, r.MaxY) && (wszystkie || el->Rodzaj == rgWielokat)) {
            wybrane.push_back(el.get());
        }
    }
    for (const GElement* el : wybrane) {
        auto kopia = KopiaWyciagu(*el);
        kopia->GruboscPiora = 2;
        if (obrysy) {
            // Glyphs filled black with a white outline.
            kopia->KolorPiora = 0xFFFFFF;
            kopia->StylPedzla = 0;
            kopia->KolorWypelnienia = 0;
        } else {
            kopia->KolorPiora = 0;
            kopia->StylPedzla = 1;
        }
        robocza.Elementy.push_back(std::move(kopia));
    }
    if (obrysy) {
        // Counters of letters such as 0, 6, 8 and 9: painted after the black glyphs, they whiten them again.
        for (const GElement* a : wybrane) {
            const TRect& ra = a->Ramka;
            for (const GElement* b : wybrane) {
                if (!RamkaWRegionie(b->Ramka, ra.Left, ra.Top, ra.Right, ra.Bottom)) {
                    continue;
                }
                auto dziura = KopiaWyciagu(*b);
                dziura->StylPedzla = 0;
                dziura->KolorWypelnienia = 0xFFFFFF;
                dziura->GruboscPiora = 3;
                dziura->KolorPiora = 0;
                robocza.Elementy.push_back(std::move(dziura));
            }
        }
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

TObrazyOCR ZlozObrazyOCR(const QImage& P, ZrodloOCR zrodlo, bool jednaWartosc)
{
    const int w = P.width();
    const int h = P.height();
    const int hh = rnd(h * 0.5);
    const bool wektor = zrodlo != ZrodloOCR::Ekran;
    TObrazyOCR obrazy;
    obrazy.G = BialyObraz(w + 40, 75);
    obrazy.D = BialyObraz(w + 40, jednaWartosc ? h + 35 : 65);
    Wklej(obrazy.G, P, QRect(0, 0, w, hh), 20, wektor ? 20 : 10);
    if (jednaWartosc) {
        Wklej(obrazy.D, P, QRect(0, 0, w, h), 20, 15);
    } else {
        Wklej(obrazy.D, P, QRect(0, hh, w, h - hh), 20, wektor ? 10 : 5);
    }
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
    static const QRegularExpression liczba(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$"));
    return liczba.match(t).hasMatch() ? t : QString();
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
    pola.rzT = t;
    pola.rzD = d;
    // An outlet was entered when its angle reads "0"; an inlet when it has an angle at all.
    if (pola.katy[0] == QStringLiteral("0")) {
        pola.rzDWlotow[0] = d;
    } else if (!d.isEmpty()) {
        pola.rzDWlotow[0].clear();
    }
    for (size_t n = 1; n < 6; ++n) {
        if (!pola.katy[n].isEmpty()) {
            pola.rzDWlotow[n] = d;
        } else if (!d.isEmpty()) {
            pola.rzDWlotow[n].clear();
        }
    }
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
        if (WybierzWyciagOCR(*PodkladMapy->Wektor, ProstokatRamki, s, *GrafikaRobocza) > 0) {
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
    }

    const QSize rozmiar = RozmiarOCR(zrodlo, jednaWartosc, P.width(), P.height());
    if (P.width() < MinimalnyBokOCR || P.height() < MinimalnyBokOCR || rozmiar.width() < 1 ||
        rozmiar.width() > MaksymalnyBokOCR) {
        UstawStan(0, PodpowiedzRozmiaru);
        return;
    }
    P = P.scaled(rozmiar, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TObrazyOCR obrazy = ZlozObrazyOCR(P, zrodlo, jednaWartosc);
    UsunLinie(obrazy.G);
    UsunLinie(obrazy.D);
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
    if (jednaWartosc) {
        PoleRzednej(pola, fokus) = RzednaZWyniku(wyniki[0].Linia);
    } else {
        RozdzielRzedne(pola, RzednaZWyniku(wyniki[0].Linia), RzednaZWyniku(wyniki[1].Linia));
    }
    STUD_rzT->setText(pola.rzT);
    STUD_rzD->setText(pola.rzD);
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        Wiersze[i].rzD->setText(pola.rzDWlotow[i]);
    }
}
