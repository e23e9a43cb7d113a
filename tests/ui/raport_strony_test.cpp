// raport_strony_test.cpp: report pages that carry every value, read back from the PDF with poppler: the words of
// pdftotext's text layer, each checked for ink in pdftoppm's picture of its page (a clipped text would still be in
// the text layer with nothing drawn), inside the page and apart from the other words.
#include "network/mcObiekty.h"
#include "platform/report.h"
#include "ui/wsRaport.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using platform::PreparedPage;
using platform::ReportObject;
using platform::ReportObjectKind;

const QString Raporty = QStringLiteral(KWT_PROGRAM_DIR "/Raporty/");
const double Margines = 10 * platform::reportUnitsPerMm;

bool Poppler()
{
    for (const char* n : {"pdftotext", "pdftoppm", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(n)).isEmpty()) {
            return false;
        }
    }
    return true;
}

QString Uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of the text layer on its page (1-based), its box in 96-dpi pixels of that page.
struct Slowo {
    int strona;
    QString tekst;
    QRectF ramka;
};

// The PDF read back: its words with their boxes and the pictures of its pages at 96 dpi.
struct Pdf {
    std::vector<Slowo> slowa;
    std::vector<QImage> strony;

    QStringList Teksty(const QRegularExpression& wzor) const
    {
        QStringList t;
        for (const Slowo& s : slowa) {
            if (wzor.match(s.tekst).hasMatch()) {
                t.append(s.tekst);
            }
        }
        return t;
    }
    const Slowo* Znajdz(const QString& tekst, int strona = 1) const
    {
        for (const Slowo& s : slowa) {
            if (s.tekst == tekst && s.strona == strona) {
                return &s;
            }
        }
        return nullptr;
    }
};

Pdf Czytaj(const std::vector<PreparedPage>& strony, const QTemporaryDir& dir)
{
    Pdf pdf;
    const QString plik = dir.filePath(QStringLiteral("r.pdf"));
    EXPECT_TRUE(platform::writeReportPdf(strony, plik));
    const QString html = Uruchom(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), plik, QStringLiteral("-")});
    const double skala = 96.0 / 72.0;
    int strona = 0;
    static const QRegularExpression znacznik(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = znacznik.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++strona;
            continue;
        }
        QString tekst = m.captured(5);
        tekst.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        pdf.slowa.push_back({strona, tekst,
                             QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * skala,
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * skala)});
    }
    Uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), plik,
                                         dir.filePath(QStringLiteral("s"))});
    for (int i = 1; i <= strona; ++i) {
        QImage obraz(dir.filePath(QStringLiteral("s-%1.png").arg(i)));
        if (obraz.isNull()) {
            obraz.load(dir.filePath(QStringLiteral("s-%1.png").arg(i, 2, 10, QLatin1Char('0'))));
        }
        pdf.strony.push_back(obraz.convertToFormat(QImage::Format_RGB32));
    }
    return pdf;
}

int Ciemne(const QImage& obraz, const QRectF& r)
{
    int n = 0;
    const QRect piksele = r.toAlignedRect().intersected(obraz.rect());
    for (int y = piksele.top(); y <= piksele.bottom(); ++y) {
        for (int x = piksele.left(); x <= piksele.right(); ++x) {
            n += qGray(obraz.pixel(x, y)) < 128;
        }
    }
    return n;
}

// Every word of the text layer is drawn: it lies on its page, its box holds ink, and no other word's box overlaps
// it (text drawn over text).
void KazdeSlowoNarysowane(const Pdf& pdf)
{
    ASSERT_FALSE(pdf.strony.empty());
    for (size_t i = 0; i < pdf.slowa.size(); ++i) {
        const Slowo& s = pdf.slowa[i];
        ASSERT_GE(s.strona, 1);
        const QImage& obraz = pdf.strony[static_cast<size_t>(s.strona - 1)];
        EXPECT_TRUE(QRectF(obraz.rect()).contains(s.ramka)) << s.tekst.toStdString();
        EXPECT_GT(Ciemne(obraz, s.ramka), 3) << "no ink under \"" << s.tekst.toStdString() << "\" on page " << s.strona;
        for (size_t j = i + 1; j < pdf.slowa.size(); ++j) {
            const Slowo& t = pdf.slowa[j];
            if (t.strona == s.strona) {
                const QRectF w = s.ramka.adjusted(1, 1, -1, -1).intersected(t.ramka.adjusted(1, 1, -1, -1));
                EXPECT_TRUE(w.isEmpty()) << "\"" << s.tekst.toStdString() << "\" over \"" << t.tekst.toStdString()
                                         << "\"";
            }
        }
    }
}

// Every word lies inside a text box of its page that prints it: no text leaves its cell.
void KazdeSlowoWSwojejKomorce(const Pdf& pdf, const std::vector<PreparedPage>& strony)
{
    for (const Slowo& s : pdf.slowa) {
        ASSERT_LE(static_cast<size_t>(s.strona), strony.size());
        const bool wKomorce =
            std::any_of(strony[static_cast<size_t>(s.strona - 1)].objects.begin(),
                        strony[static_cast<size_t>(s.strona - 1)].objects.end(), [&](const ReportObject& o) {
                            return o.kind == ReportObjectKind::Text &&
                                   (o.pageNumbers || o.lines.join(u' ').contains(s.tekst)) &&
                                   o.rect.adjusted(-1.5, -1.5, 1.5, 1.5).contains(s.ramka);
                        });
        EXPECT_TRUE(wKomorce) << "\"" << s.tekst.toStdString() << "\" out of its box on page " << s.strona;
    }
}

class StronyRaportu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (!Poppler()) {
            GTEST_SKIP() << "poppler-utils missing";
        }
        mJezyk = QLocale();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    void TearDown() override { QLocale::setDefault(mJezyk); }

    platform::Report raport;
    QTemporaryDir dir;

  private:
    QLocale mJezyk;
};

// ---- the list of manholes of a configuration ----

TEST_F(StronyRaportu, ListaStudniKonfiguracjiDrukujeKazdeOznaczenie)
{
    // 130 labels fill the box and more of the page; 400 go on to a following page.
    for (const int ile : {130, 400}) {
        SCOPED_TRACE(ile);
        QString doty;
        QStringList oczekiwane;
        for (int i = 1; i <= ile; ++i) {
            oczekiwane.append(QStringLiteral("SK-%1,").arg(i, 3, 10, QLatin1Char('0')));
            doty += oczekiwane.back() + u' ';
        }
        TStronaKonfiguracji strona{QStringLiteral("Studnia DN1000"), QStringLiteral("Raport.fr3"), {}, {}};
        strona.Rekordy.push_back({TRekordRaportu::Rodzaj::Etykieta, 20, 40, QStringLiteral("RURA TRZONOWA:"), false});
        raport.clearPages();
        DopiszStroneKonfiguracji(raport, strona, doty, Raporty);
        const int stron = ile == 130 ? 1 : 2;
        ASSERT_EQ(raport.pages().size(), static_cast<size_t>(stron));

        const Pdf pdf = Czytaj(raport.pages(), dir);
        ASSERT_EQ(pdf.strony.size(), static_cast<size_t>(stron));
        EXPECT_EQ(pdf.Teksty(QRegularExpression(QStringLiteral("^SK-"))).join(u' '), oczekiwane.join(u' '));
        KazdeSlowoNarysowane(pdf);
        // The following page says what it continues and numbers the pages of the configuration.
        if (stron == 2) {
            EXPECT_NE(pdf.Znajdz(QStringLiteral("DN1000"), 2), nullptr);
            EXPECT_NE(pdf.Znajdz(QStringLiteral("dalszy):"), 2), nullptr);
            EXPECT_NE(pdf.Znajdz(QStringLiteral("2"), 2), nullptr);
            EXPECT_EQ(pdf.Znajdz(QStringLiteral("TRZONOWA:"), 2), nullptr); // the records print once
            // The first page's box reaches down to the bottom margin; the rest starts under the head of the next.
            auto lista = [&](size_t strona) {
                for (const ReportObject& o : raport.pages()[strona].objects) {
                    if (o.grow) {
                        return o.rect;
                    }
                }
                return QRectF();
            };
            EXPECT_NEAR(lista(0).bottom(), raport.pages()[0].size.height() - Margines, 0.5);
            EXPECT_GT(lista(1).top(), 120 + Margines);
        }
    }
}

// ---- values in the clock tables ----

TEST_F(StronyRaportu, WartosciZegaraZmniejszajaSieIZawijajaNieUcinaja)
{
    TWezel w;
    w.ozn = "S7 'Łąka' [x]";
    w.typ = "Studnia betonowa DN1000";
    w.rzT = 101.5;
    w.rzD = 98.25;
    w.WlotyZegar[0] = {"", "lita PVC-U SN8", 200, 98.25, 0};
    // Too long for its cell even at the smallest font: wraps.
    w.WlotyZegar[1] = {"", "Rura kamionkowa glazurowana z uszczelką poliuretanową", 160, 98.40, 90};
    raport.loadTemplate(Raporty + QStringLiteral("naStr1.fr3"));
    UstawZmienneStudni(raport, 1, w);
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], w);
    raport.prepare(true);

    auto obiekt = [&](const QString& tekst) -> const ReportObject* {
        for (const ReportObject& o : raport.pages()[0].objects) {
            if (o.kind == ReportObjectKind::Text && o.text == tekst) {
                return &o;
            }
        }
        return nullptr;
    };
    const ReportObject* typ = obiekt(QString::fromStdString(w.typ));
    const ReportObject* ozn = obiekt(QString::fromStdString(w.ozn));
    const ReportObject* rura = obiekt(QString::fromStdString(w.WlotyZegar[1].typ));
    ASSERT_TRUE(typ && ozn && rura);
    // Shrunk on one line, no smaller than legible; the long one wrapped at the smallest size.
    for (const ReportObject* o : {typ, ozn}) {
        EXPECT_LT(o->font.size, 11);
        EXPECT_GE(o->font.size, platform::reportMinimumFontSize);
        EXPECT_EQ(o->lines.size(), 1);
    }
    EXPECT_EQ(rura->font.size, platform::reportMinimumFontSize);
    EXPECT_EQ(rura->lines.size(), 2);
    // A value that fits keeps its size.
    ASSERT_NE(obiekt(QStringLiteral("101,50")), nullptr);
    EXPECT_EQ(obiekt(QStringLiteral("101,50"))->font.size, 11);

    const Pdf pdf = Czytaj(raport.pages(), dir);
    KazdeSlowoNarysowane(pdf);
    // Every word of the three values, whole, inside its cell.
    for (const ReportObject* o : {typ, ozn, rura}) {
        for (const QString& slowo : o->text.split(u' ')) {
            const bool wKomorce = std::any_of(pdf.slowa.begin(), pdf.slowa.end(), [&](const Slowo& s) {
                return s.tekst == slowo && o->rect.adjusted(-1, -1, 1, 1).contains(s.ramka);
            });
            EXPECT_TRUE(wKomorce) << slowo.toStdString();
        }
    }
}

TEST_F(StronyRaportu, DlugieWartosciZostajaWSwoichKomorkach)
{
    // Values as long as an order holds them: 64-character labels, a 98-character configuration name, long pipe
    // types, and contact values longer than their row.
    const QString nazwa = QStringLiteral("Studnia betonowa DN1000 z kinetą prefabrykowaną, stopniami złazowymi i "
                                         "pierścieniem odciążającym A");
    ASSERT_EQ(nazwa.size(), 98);
    std::vector<std::unique_ptr<TWezel>> studnie;
    std::vector<const TWezel*> wskazania;
    for (int i = 1; i <= 4; ++i) {
        auto w = std::make_unique<TWezel>();
        w->ozn = QStringLiteral("S-%1 Osiedle Zielone Wzgórza, ul. Przemysłowa, kanał deszczowy.")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .toStdString();
        w->typ = nazwa.toStdString();
        w->Konfiguracja = w->typ;
        w->rzT = 101.5;
        w->rzD = 98.25;
        w->WlotyZegar[0] = {"", "Rura kamionkowa glazurowana z uszczelką poliuretanową klasy wzmocnionej", 200, 98.25,
                            0};
        w->WlotyZegar[1] = {"", "Rura PVC-U lita SN8 kielichowa z uszczelką wargową", 160, 98.40, 90};
        wskazania.push_back(w.get());
        studnie.push_back(std::move(w));
    }
    ASSERT_EQ(QString::fromStdString(studnie[0]->ozn).size(), 64);
    TKontaktyRaportu kontakty = CzytajKontaktyRaportu(Raporty + QStringLiteral("Kontakty.stp"));
    for (TRekordRaportu& r : kontakty.Rekordy) {
        if (r.rodzaj == TRekordRaportu::Rodzaj::Edycja) {
            r.Tekst = QStringLiteral("Przedsiębiorstwo Wodociągów oraz Kanalizacji Spółka z ograniczoną "
                                     "odpowiedzialnością, ul. Długa 123/45, 00-950 Warszawa-Śródmieście");
        }
    }
    DopiszStroneKontaktow(raport, kontakty.Szablon, kontakty.Rekordy, Raporty);
    DopiszStronyZegarow(raport, wskazania, Raporty);
    ASSERT_EQ(raport.pages().size(), 3u);

    const Pdf pdf = Czytaj(raport.pages(), dir);
    KazdeSlowoNarysowane(pdf);
    KazdeSlowoWSwojejKomorce(pdf, raport.pages());
    // The contact values stay inside the grey frame of the contact page.
    QRectF ramka;
    for (const ReportObject& o : raport.pages()[0].objects) {
        if (o.kind == ReportObjectKind::Rectangle && o.fill.isValid()) {
            ramka = o.rect;
        }
    }
    ASSERT_FALSE(ramka.isEmpty());
    for (const Slowo& s : pdf.slowa) {
        if (s.strona == 1 && s.ramka.top() > ramka.top() && s.ramka.bottom() < ramka.bottom()) {
            EXPECT_LT(s.ramka.right(), ramka.right()) << s.tekst.toStdString();
        }
    }
    // A value cut in its cell ends in "..."; the label is whole in the clock's title.
    EXPECT_FALSE(pdf.Teksty(QRegularExpression(QStringLiteral("\\.\\.\\.$"))).isEmpty());
    for (const QString& slowo : QString::fromStdString(studnie[3]->ozn).split(u' ')) {
        EXPECT_NE(pdf.Znajdz(slowo, 3), nullptr) << slowo.toStdString();
    }
}

// ---- captions and labels added in code ----

TEST_F(StronyRaportu, PodpisyPolWyboruBiegnaDalejAlboSaUcinanePrzedSasiadem)
{
    using R = TRekordRaportu::Rodzaj;
    const QString dlugi = QStringLiteral("Adapter przejściowy do rury trzonowej dwuwarstwowej pod teleskop");
    TStronaKonfiguracji strona{QStringLiteral("A"), QStringLiteral("Raport.fr3"), {}, {}};
    // Alone on its row the caption runs on; with a box 200 units to its right it shrinks, and is cut before that box
    // (its box holds one line).
    strona.Rekordy.push_back({R::PoleWyboru, 20, 40, dlugi, true});
    strona.Rekordy.push_back({R::PoleWyboru, 20, 100, QStringLiteral("Kineta ") + dlugi, false});
    strona.Rekordy.push_back({R::PoleWyboru, 200, 100, QStringLiteral("Drabinka"), true});
    DopiszStroneKonfiguracji(raport, strona, QStringLiteral("S1, "), Raporty);

    std::vector<const ReportObject*> podpisy;
    for (const ReportObject& o : raport.pages()[0].objects) {
        if (o.literal && o.kind == ReportObjectKind::Text) {
            podpisy.push_back(&o);
        }
    }
    ASSERT_EQ(podpisy.size(), 3u);
    EXPECT_GT(podpisy[0]->rect.width(), 300);
    EXPECT_EQ(podpisy[0]->lines, QStringList{dlugi});
    ASSERT_EQ(podpisy[1]->lines.size(), 1);
    EXPECT_EQ(podpisy[1]->font.size, platform::reportMinimumFontSize);
    EXPECT_TRUE(podpisy[1]->lines[0].startsWith(QStringLiteral("Kineta Adapter przejściowy")));
    EXPECT_TRUE(podpisy[1]->lines[0].endsWith(QStringLiteral("...")));
    EXPECT_LE(podpisy[1]->rect.right(), podpisy[2]->rect.left() - 12);

    const Pdf pdf = Czytaj(raport.pages(), dir);
    KazdeSlowoNarysowane(pdf);
    EXPECT_EQ(pdf.Teksty(QRegularExpression(QStringLiteral("^teleskop$"))).size(), 1);
    EXPECT_EQ(pdf.Teksty(QRegularExpression(QStringLiteral("\\.\\.\\.$"))).size(), 1);
}

TEST_F(StronyRaportu, WartosciKontaktuOdsunieteOdEtykiet)
{
    // The shipped contact data: each edit on the row of a label that ends close to it.
    TKontaktyRaportu kontakty = CzytajKontaktyRaportu(Raporty + QStringLiteral("Kontakty.stp"));
    std::map<QString, QString> etykiety; // value's first word -> the last word of the label on its left
    for (size_t i = 0; i < kontakty.Rekordy.size(); ++i) {
        TRekordRaportu& wartosc = kontakty.Rekordy[i];
        if (wartosc.rodzaj != TRekordRaportu::Rodzaj::Edycja) {
            continue;
        }
        const TRekordRaportu* etykieta = nullptr;
        for (const TRekordRaportu& e : kontakty.Rekordy) {
            if (e.rodzaj == TRekordRaportu::Rodzaj::Etykieta && std::abs(e.Gora - wartosc.Gora) < 10 &&
                e.Lewo < wartosc.Lewo && (!etykieta || e.Lewo > etykieta->Lewo)) {
                etykieta = &e;
            }
        }
        ASSERT_NE(etykieta, nullptr) << i;
        wartosc.Tekst = QStringLiteral("Wartość%1 Grzegorz").arg(i);
        etykiety[QStringLiteral("Wartość%1").arg(i)] = etykieta->Tekst.split(u' ').back();
    }
    ASSERT_EQ(etykiety.size(), 8u);
    DopiszStroneKontaktow(raport, kontakty.Szablon, kontakty.Rekordy, Raporty);
    const Pdf pdf = Czytaj(raport.pages(), dir);
    KazdeSlowoNarysowane(pdf);
    for (const auto& [wartosc, etykieta] : etykiety) {
        const Slowo* w = pdf.Znajdz(wartosc);
        ASSERT_NE(w, nullptr) << wartosc.toStdString();
        // The nearest word on its left on the same line is the label's, a blank's width away at least.
        const Slowo* lewy = nullptr;
        for (const Slowo& s : pdf.slowa) {
            if (s.strona == 1 && std::abs(s.ramka.center().y() - w->ramka.center().y()) < 6 &&
                s.ramka.left() < w->ramka.left() && (!lewy || s.ramka.right() > lewy->ramka.right())) {
                lewy = &s;
            }
        }
        ASSERT_NE(lewy, nullptr) << wartosc.toStdString();
        EXPECT_EQ(lewy->tekst, etykieta);
        EXPECT_GE(w->ramka.left() - lewy->ramka.right(), 5) << etykieta.toStdString();
    }
}

// ---- the clock face ----

TEST(ZegarRaportu, OpisyKatowStojaZdalaOdKoncowLinii)
{
    TWezel w;
    w.ozn = "S1";
    w.WlotyZegar[0] = {"", "PVC", 200, 98.25, 0};
    for (size_t j = 1; j <= 3; ++j) {
        w.WlotyZegar[j] = {"", "PVC", 160, 98.4, 90.0 * static_cast<double>(j)};
    }
    const std::pair<QString, QPointF> zegary[] = {{QStringLiteral("naStr1.fr3"), SrodkiZegarow[0]},
                                                  {QStringLiteral("Podglad_Studni.fr3"), SrodekZegaraPodgladu}};
    for (const auto& [szablon, srodek] : zegary) {
        SCOPED_TRACE(szablon.toStdString());
        platform::Report raport;
        ASSERT_TRUE(raport.loadTemplate(Raporty + szablon));
        UstawZmienneStudni(raport, 1, w);
        UstawPrzylaczaZegara(raport, 1, srodek, w);
        raport.prepare(true);
        const PreparedPage& strona = raport.pages()[0];
        QImage obraz(strona.size.toSize(), QImage::Format_RGB32);
        obraz.fill(Qt::white);
        {
            QPainter p(&obraz);
            platform::paintReportPage(p, strona, 1.0, 1, 1);
        }
        const QPointF c = srodek + QPointF(Margines, Margines);
        // The inlets at 90, 180 and 270 degrees point left, up and right; each line ends 76 units out.
        for (const double a : {180.0, 90.0, 0.0}) {
            SCOPED_TRACE(a);
            const QPointF kierunek(std::cos(a * M_PI / 180), -std::sin(a * M_PI / 180));
            const QPointF w_poprzek(-kierunek.y(), kierunek.x());
            int przerwa = 0;
            int opis = 0;
            for (int r = 78; r <= 115; ++r) {
                for (int d = -10; d <= 10; ++d) {
                    const QPoint p = (c + kierunek * r + w_poprzek * d).toPoint();
                    const bool ciemny = qGray(obraz.pixel(p)) < 160;
                    if (r <= 81 && std::abs(d) <= 4) {
                        przerwa += ciemny;
                    } else {
                        opis += ciemny;
                    }
                }
            }
            EXPECT_EQ(przerwa, 0) << "the angle mark touches the line's end";
            EXPECT_GT(opis, 10) << "no angle mark beyond the line's end";
        }
    }
}

} // namespace
