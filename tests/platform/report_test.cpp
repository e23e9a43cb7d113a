// report_test.cpp: the report engine: template reading (and what counts as no template), variables expanded once,
// objects added in code, prepared pages, the painter on images and in a PDF at the same size, and the preview's
// zoom, pages, print and export.
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/report_preview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using platform::PreparedPage;
using platform::Report;
using platform::ReportObject;
using platform::ReportObjectKind;
using platform::ReportTemplate;
using Kind = platform::ScriptedDialogs::Kind;

// One band with every object kind. The page is 200 x 100 mm, and the first two margins are the
// left and top, 5 and 10 mm, as the placement check uses. Variable a has a default, m is declared
// empty, and the band is offset by (3, 4).
const QByteArray Szablon = R"({
 "format": "kwt-raport", "version": 1,
 "page": {"width": 200, "height": 100, "margins": [5, 10, 5, 10]},
 "variables": {"a": "domyślne", "m": ""},
 "bands": [{"name": "MasterData1", "left": 3, "top": 4, "objects": [
   {"type": "text", "x": 1, "y": 2, "w": 100, "h": 20, "text": "A=[a] B=[b] [x] [m]", "align": "right",
    "valign": "bottom", "font": {"family": "Arial Narrow", "size": 14, "bold": true}, "frame": "lb", "wrap": true},
   {"type": "line", "x1": 0, "y1": 0, "x2": -10, "y2": 20, "width": 2, "style": "dot", "arrow": {"length": 6}},
   {"type": "rect", "x": 0, "y": 0, "w": 5, "h": 5, "fill": "#ff0000"},
   {"type": "ellipse", "x": 0, "y": 0, "w": 140, "h": 140},
   {"type": "picture", "x": 0, "y": 0, "w": 5, "h": 5, "file": "../logo.png"},
   {"type": "checkbox", "x": 0, "y": 0, "w": 12, "h": 12, "checked": true},
   {"type": "text", "x": 0, "y": 0, "w": 50, "h": 20, "text": "[Page#]/[TotalPages#] [a]", "pageNumbers": true}
 ]}]})";

QString Plik(const QTemporaryDir& dir, const QString& nazwa, const QByteArray& tresc)
{
    // Writes the content to a file in the temporary folder and returns its path. Empty content
    // gives an empty file, which loadTemplate must refuse.
    const QString sciezka = dir.filePath(nazwa);
    QFile f(sciezka);
    f.open(QIODevice::WriteOnly);
    f.write(tresc);
    return sciezka;
}

TEST(ReportTemplates, ReadsEveryObjectKindAndPlacesItOnThePage)
{
    QTemporaryDir dir;
    Report r;
    // The file name alone, not the full path, becomes the page's templateName below.
    ASSERT_TRUE(r.loadTemplate(Plik(dir, QStringLiteral("t.fr3"), Szablon)));
    ASSERT_EQ(r.design().bands.size(), 1u);
    const auto& o = r.design().bands[0].objects;
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[0].font.size, 14);
    EXPECT_TRUE(o[0].font.bold);
    EXPECT_EQ(o[0].align, int(Qt::AlignRight | Qt::AlignBottom));
    EXPECT_TRUE(o[0].frame.left && o[0].frame.bottom && !o[0].frame.top && !o[0].frame.right);
    EXPECT_EQ(o[1].kind, ReportObjectKind::Line);
    // A line keeps its end point as a size, so x2 = -10 becomes a negative width.
    EXPECT_EQ(o[1].rect, QRectF(0, 0, -10, 20));
    EXPECT_EQ(o[1].penStyle, platform::ReportPenStyle::Dot);
    EXPECT_TRUE(o[1].arrow.end);
    EXPECT_EQ(o[2].fill, QColor(255, 0, 0));
    EXPECT_EQ(o[3].kind, ReportObjectKind::Ellipse);
    EXPECT_TRUE(o[4].picture.isNull()); // a picture name with a folder in it is not looked up
    EXPECT_TRUE(o[5].checked);

    // The value set for b is itself a variable reference, and it must come out literally.
    r.setVariable(QStringLiteral("b"), QStringLiteral("[a]"));
    // prepare(true) starts from no pages, while prepare(false) appends, as the objects test shows.
    r.prepare(true);
    const PreparedPage& p = r.pages()[0];
    EXPECT_EQ(p.templateName, QStringLiteral("t.fr3"));
    // Millimetres become units at 96 per inch: 200 mm is 755.9 units and 100 mm is 377.95.
    EXPECT_NEAR(p.size.width(), 200 * 96 / 25.4, 1e-9);
    EXPECT_NEAR(p.size.height(), 100 * 96 / 25.4, 1e-9);
    // Margin (5 mm, 10 mm) + band origin (3, 4) + object position (1, 2).
    EXPECT_NEAR(p.objects[0].rect.left(), 5 * 96 / 25.4 + 4, 1e-9);
    EXPECT_NEAR(p.objects[0].rect.top(), 10 * 96 / 25.4 + 6, 1e-9);
    // A set value is not scanned again; an undeclared name stays as written.
    EXPECT_EQ(p.objects[0].text, QStringLiteral("A=domyślne B=[a] [x] "));
    // Page numbers are left for the painter.
    EXPECT_EQ(p.objects[6].text, QStringLiteral("[Page#]/[TotalPages#] [a]"));
}

TEST(ReportTemplates, PicturesComeFromBesideTheTemplate)
{
    QTemporaryDir dir;
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    Report r;
    // logo.png lies beside the template and is loaded. brak.png does not exist, yet the template
    // still loads, with an empty picture in that place.
    ASSERT_TRUE(r.loadTemplate(Plik(dir, QStringLiteral("t.fr3"), R"({"format": "kwt-raport", "version": 1,
        "bands": [{"name": "MasterData1", "objects": [
          {"type": "picture", "x": 0, "y": 0, "w": 40, "h": 40, "file": "logo.png"},
          {"type": "picture", "x": 0, "y": 0, "w": 40, "h": 40, "file": "brak.png"}]}]})")));
    const auto& o = r.design().bands[0].objects;
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].picture.size(), QSize(8, 4));
    EXPECT_TRUE(o[1].picture.isNull()); // a missing picture paints nothing
}

TEST(ReportTemplates, AnythingButOurTemplateGivesTheEmptyOne)
{
    QTemporaryDir dir;
    // Each case fails to load and leaves the built-in empty template: one band MasterData1 with no
    // objects. The variable set before loading is dropped as well.
    const std::vector<std::pair<const char*, QByteArray>> przypadki = {
        {"FastReport XML", "<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage/></TfrxReport>"},
        {"other JSON", R"({"format": "inny", "version": 1, "bands": []})"},
        {"later version", R"({"format": "kwt-raport", "version": 2, "bands": []})"},
        {"broken JSON", R"({"format": "kwt-raport", "version": 1, "bands": [)"},
        {"unknown object", R"({"format": "kwt-raport", "version": 1, "bands": [{"name": "MasterData1",
          "objects": [{"type": "barcode"}]}]})"},
        {"page out of range", R"({"format": "kwt-raport", "version": 1, "page": {"width": 1e300}})"},
        {"empty file", ""},
    };
    for (const auto& [opis, tresc] : przypadki) {
        Report r;
        r.setVariable(QStringLiteral("x"), QStringLiteral("y"));
        EXPECT_FALSE(r.loadTemplate(Plik(dir, QStringLiteral("t.fr3"), tresc))) << opis;
        ASSERT_EQ(r.design().bands.size(), 1u) << opis;
        EXPECT_EQ(r.design().bands[0].name, QStringLiteral("MasterData1")) << opis;
        EXPECT_TRUE(r.design().bands[0].objects.empty()) << opis;
        EXPECT_TRUE(r.variablesSet().empty()) << opis;
    }
    Report r;
    // A missing file, an empty path and a folder are refused the same way. The empty template then
    // prepares one page 210 mm wide with no template name.
    EXPECT_FALSE(r.loadTemplate(dir.filePath(QStringLiteral("brak.fr3"))));
    EXPECT_FALSE(r.loadTemplate(QString()));
    EXPECT_FALSE(r.loadTemplate(dir.path())); // a folder
    r.prepare(true);
    EXPECT_EQ(r.pages()[0].templateName, QString());
    EXPECT_NEAR(r.pages()[0].size.width(), 210 * 96 / 25.4, 1e-9);
}

TEST(ReportVariables, OnePassLeftToRight)
{
    // Set values win over declared ones, so [a] gives 1, not A. Expansion is one left-to-right
    // pass, and a value put in is never scanned again: [b] gives [a], and [c][a] gives ][ followed
    // by 1. An unmatched '[' stays as text and scanning goes on after it, which turns [[a]] into
    // [1]. [], [°], an unclosed [a and undeclared names stay as written.
    const std::map<QString, QString> zadeklarowane = {{"a", "A"}, {"pusta", ""}};
    const std::map<QString, QString> ustawione = {{"b", "[a]"}, {"a", "1"}, {"c", "]["}};
    const std::vector<std::pair<const char*, const char*>> przypadki = {
        {"[a]", "1"}, {"x[b]y", "x[a]y"}, {"[pusta]|", "|"},      {"[[a]]", "[1]"},
        {"[a", "[a"}, {"a]", "a]"},       {"[m] [°]", "[m] [°]"}, {"[c][a]", "][1"},
        {"", ""},     {"[]", "[]"},       {"[a][a]", "11"},       {"Kąt [°] [a]", "Kąt [°] 1"},
    };
    for (const auto& [wejscie, wynik] : przypadki) {
        EXPECT_EQ(platform::expandReportVariables(QString::fromUtf8(wejscie), zadeklarowane, ustawione),
                  QString::fromUtf8(wynik))
            << wejscie;
    }
}

TEST(ReportObjects, AddedObjectsArePrintedLiterallyAndNeedTheBand)
{
    Report r;
    // The band is renamed, so adding to MasterData1 finds no band.
    ReportTemplate t = ReportTemplate::empty();
    t.variables["a"] = "A";
    t.bands[0].name = QStringLiteral("Inne");
    r.loadTemplate(t);
    ReportObject memo;
    memo.text = QStringLiteral("[a]");
    // No band of that name: nothing is added, nothing printed.
    EXPECT_FALSE(r.add(QStringLiteral("MasterData1"), memo));
    EXPECT_TRUE(r.add(QStringLiteral("Inne"), memo));
    // prepare(false) on a report with no pages still gives one page. It holds the added object
    // with its text unexpanded, although a is declared.
    r.prepare(false);
    ASSERT_EQ(r.pages().size(), 1u);
    ASSERT_EQ(r.pages()[0].objects.size(), 1u);
    EXPECT_EQ(r.pages()[0].objects[0].text, QStringLiteral("[a]"));

    // Loading keeps the prepared pages and drops the added objects and variables; prepare appends or clears.
    r.setVariable(QStringLiteral("a"), QStringLiteral("x"));
    // Loading a new template discards the objects added in code, so the appended page is empty.
    r.loadTemplate(ReportTemplate::empty());
    EXPECT_TRUE(r.variablesSet().empty());
    r.prepare(false);
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_TRUE(r.pages()[1].objects.empty());
    r.prepare(true);
    EXPECT_EQ(r.pages().size(), 1u);
}

// ---- texts laid out whole ----

const QByteArray SzablonListy = R"({
 "format": "kwt-raport", "version": 1,
 "page": {"width": 100, "height": 80, "margins": [5, 5, 5, 5]},
 "bands": [{"name": "MasterData1", "objects": [
   {"type": "text", "x": 0, "y": 0, "w": 200, "h": 20, "text": "Nagłówek", "pages": "all"},
   {"type": "text", "x": 0, "y": 20, "w": 200, "h": 20, "text": "ciąg dalszy", "pages": "following"},
   {"type": "text", "x": 0, "y": 150, "w": 200, "h": 30, "text": "[lista]", "grow": true, "continueTop": 40,
    "wrap": true, "frame": "ltrb", "padding": [4, 3, 4, 3]}
 ]}]})";

TEST(ReportLayout, AGrowingTextGoesOnToAsManyPagesAsItNeeds)
{
    QTemporaryDir dir;
    Report r;
    ASSERT_TRUE(r.loadTemplate(Plik(dir, QStringLiteral("l.fr3"), SzablonListy)));
    QStringList slowa;
    // 300 words of the form "S-n," joined by spaces, far more than one page holds.
    for (int i = 1; i <= 300; ++i) {
        slowa.append(QStringLiteral("S-%1,").arg(i));
    }
    r.setVariable(QStringLiteral("lista"), slowa.join(u' '));
    r.prepare(true);
    // The box may grow down to the bottom margin on an 80 mm page: about 302.4 - 18.9 = 283.5
    // units.
    const double margines = 5 * platform::reportUnitsPerMm;
    const double dol = 80 * platform::reportUnitsPerMm - margines;
    ASSERT_GE(r.pages().size(), 3u);
    QStringList wydrukowane;
    for (size_t i = 0; i < r.pages().size(); ++i) {
        const auto& o = r.pages()[i].objects;
        // The head on every page, the continuation line only on the following ones, then the piece of the list.
        ASSERT_EQ(o.size(), i == 0 ? 2u : 3u) << i;
        EXPECT_EQ(o[0].text, QStringLiteral("Nagłówek"));
        if (i > 0) {
            EXPECT_EQ(o[1].text, QStringLiteral("ciąg dalszy"));
        }
        const ReportObject& lista = o.back();
        ASSERT_TRUE(lista.grow);
        ASSERT_FALSE(lista.lines.isEmpty()) << i;
        // The first piece starts at its template y of 150, and later ones at continueTop 40, both
        // below the 5 mm margin.
        EXPECT_NEAR(lista.rect.top(), margines + (i == 0 ? 150 : 40), 1e-9);
        // 6 is the top and bottom padding, 3 + 3.
        const double tekst = lista.lines.size() * lista.lineHeight + 6;
        if (i + 1 < r.pages().size()) {
            // A full page: the box reaches the bottom margin, and one more line would not fit.
            EXPECT_NEAR(lista.rect.bottom(), dol, 1e-9);
            EXPECT_GT(lista.rect.top() + tekst + lista.lineHeight, dol);
        } else {
            // The last piece is as tall as its text, but never less than the template's 30.
            EXPECT_NEAR(lista.rect.height(), std::max(30.0, tekst), 1e-9);
        }
        for (const QString& wiersz : lista.lines) {
            // 200 - 8 is the box width less the left and right padding of 4 each.
            EXPECT_LE(platform::reportTextWidth(wiersz, lista.font), 200 - 8 + 1e-9);
            wydrukowane += wiersz.split(u' ', Qt::SkipEmptyParts);
        }
    }
    // Collected over all pages, the words come back in order, none lost or repeated at a page
    // break.
    EXPECT_EQ(wydrukowane, slowa);

    // A continuation that leaves no room still moves on a line a page, and comes to the end.
    ReportTemplate t = r.design();
    // 1000 units lies below the bottom of the page, which ends about 302 units down.
    t.bands[0].objects[2].continueTop = 1000;
    r.loadTemplate(t);
    r.setVariable(QStringLiteral("lista"), slowa.mid(0, 60).join(u' '));
    r.prepare(true);
    ASSERT_GT(r.pages().size(), 1u);
    for (size_t i = 1; i < r.pages().size(); ++i) {
        // Each following page takes exactly one line, so every page moves the text on.
        EXPECT_EQ(r.pages()[i].objects.back().lines.size(), 1);
    }
}

TEST(ReportLayout, ATextTooWideShrinksToTheMinimumThenWraps)
{
    Report r;
    ReportTemplate t = ReportTemplate::empty();
    ReportObject komorka;
    // A 100 x 40 cell, centred both ways at 11 pt. Each case goes in as its own object of the one
    // band.
    komorka.rect = QRectF(0, 0, 100, 40);
    komorka.align = Qt::AlignHCenter | Qt::AlignVCenter;
    komorka.font.size = 11;
    struct Przypadek {
        QString tekst;
        bool skurczony;
        qsizetype wierszy;
    };
    // A short text keeps its size and a longer one shrinks to fit one line. Only when the minimum
    // size is not enough is the text wrapped, and a word without spaces is broken inside the word.
    const Przypadek przypadki[] = {
        {QStringLiteral("DN1000"), false, 1},
        {QStringLiteral("Studnia betonowa DN1000"), true, 1},
        {QStringLiteral("Studnia betonowa DN1000 z kinetą prefabrykowaną"), true, 2},
        {QStringLiteral("Bardzodługiwyrazbezodstępówjakiegoniema"), true, 2},
    };
    for (const Przypadek& p : przypadki) {
        komorka.text = p.tekst;
        t.bands[0].objects.push_back(komorka);
    }
    r.loadTemplate(t);
    r.prepare(true);
    const auto& o = r.pages()[0].objects;
    ASSERT_EQ(o.size(), std::size(przypadki));
    for (size_t i = 0; i < o.size(); ++i) {
        const Przypadek& p = przypadki[i];
        SCOPED_TRACE(p.tekst.toStdString());
        EXPECT_EQ(o[i].lines.size(), p.wierszy);
        // With spaces removed, the joined lines give the text back, so wrapping loses no
        // character.
        EXPECT_EQ(o[i].lines.join(QString()).remove(u' '), QString(p.tekst).remove(u' '));
        if (p.skurczony) {
            EXPECT_LT(o[i].font.size, 11);
            EXPECT_GE(o[i].font.size, platform::reportMinimumFontSize);
        } else {
            EXPECT_EQ(o[i].font.size, 11);
        }
        if (p.wierszy > 1) {
            EXPECT_EQ(o[i].font.size, platform::reportMinimumFontSize); // wrapped only at the smallest size
        }
        for (const QString& wiersz : o[i].lines) {
            // Each line must fit in 96 units, 4 less than the cell, and all lines together in 38
            // of its 40.
            EXPECT_LE(platform::reportTextWidth(wiersz, o[i].font), 96 + 1e-9);
        }
        EXPECT_LE(o[i].lines.size() * o[i].lineHeight, 38 + 1e-9);
    }
}

// ---- painting ----

PreparedPage StronaZTekstem()
{
    // A 400 x 200 page with the text "ĄŻ 101,50" at 40 pt in a 360 x 100 box. It also has a 4-unit
    // line along y = 150, from x = 20 to 320, that ends in an arrow.
    PreparedPage p;
    p.size = QSizeF(400, 200);
    ReportObject t;
    t.rect = QRectF(20, 20, 360, 100);
    t.text = QStringLiteral("ĄŻ 101,50");
    t.font.size = 40;
    p.objects.push_back(t);
    ReportObject l;
    l.kind = ReportObjectKind::Line;
    l.rect = QRectF(20, 150, 300, 0);
    l.penWidth = 4;
    l.arrow = {true, 10, 8, true};
    p.objects.push_back(l);
    return p;
}

// The height of the dark pixels of a picture's rows first..last.
int WysokoscCiemnego(const QImage& obraz, int first, int last)
{
    // gora and dol hold the first and last rows that have any pixel darker than grey 128. A row
    // stops at its first dark pixel, since only whether it has one matters. With no dark row the
    // result is 0.
    int gora = -1;
    int dol = -1;
    for (int y = first; y <= last && y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            if (qGray(obraz.pixel(x, y)) < 128) {
                gora = gora < 0 ? y : gora;
                dol = y;
                break;
            }
        }
    }
    return gora < 0 ? 0 : dol - gora + 1;
}

QImage Obraz(const PreparedPage& p, double dpi)
{
    // The image is the page scaled by dpi / 96, and its dots per metre are set to match (96 dpi
    // gives 3780), so the painter sees the device at that resolution.
    QImage obraz(QSize(int(p.size.width() * dpi / 96), int(p.size.height() * dpi / 96)), QImage::Format_RGB32);
    obraz.setDotsPerMeterX(qRound(dpi / 0.0254));
    obraz.setDotsPerMeterY(qRound(dpi / 0.0254));
    obraz.fill(Qt::white);
    QPainter painter(&obraz);
    platform::paintReportPage(painter, p, dpi / 96, 1, 1);
    return obraz;
}

TEST(ReportPainter, TextKeepsItsSizeOnEveryResolution)
{
    const PreparedPage p = StronaZTekstem();
    const int przy96 = WysokoscCiemnego(Obraz(p, 96), 0, 130);
    const int przy288 = WysokoscCiemnego(Obraz(p, 288), 0, 390);
    // 40 pt capitals with their diacritics are about 50 units tall; three times that at three times the resolution.
    EXPECT_GT(przy96, 35);
    EXPECT_LT(przy96, 70);
    // At 288 dpi each unit covers three pixels. 6 pixels of slack allow for anti-aliasing.
    EXPECT_NEAR(przy288, 3 * przy96, 6);
    // The line (4 units thick) ends in its solid head.
    const QImage obraz = Obraz(p, 96);
    // (100, 150) lies on the line. (100, 158) lies below its 4-unit thickness and far from the
    // head, so it must be light.
    EXPECT_LT(qGray(obraz.pixel(100, 150)), 128);
    EXPECT_LT(qGray(obraz.pixel(312, 152)), 128); // inside the head (half-width 4 at its base, 310)
    EXPECT_GT(qGray(obraz.pixel(100, 158)), 128);
}

bool Poppler()
{
    // Both programs must be found on PATH. pdfinfo, which the preview tests run, is not looked for
    // separately.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
}

int Uruchom(const QString& program, const QStringList& argumenty, QString* wyjscie = nullptr)
{
    // Waits up to 60 s. The result is -1 if the program crashed, otherwise its exit code. Standard
    // output is handed back only when asked for.
    QProcess proces;
    proces.start(program, argumenty);
    proces.waitForFinished(60000);
    if (wyjscie) {
        *wyjscie = QString::fromUtf8(proces.readAllStandardOutput());
    }
    return proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1;
}

TEST(ReportPainter, ThePdfShowsTheTextAtTheSizeOfTheScreen)
{
    if (!Poppler()) {
        GTEST_SKIP() << "poppler-utils or qpdf missing";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(platform::writeReportPdf({StronaZTekstem()}, pdf));
    EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}), 0);
    // At 96 dpi one pixel is one unit, so the rendered PDF and the painted image can be compared
    // directly. -singlefile writes dir/a.png.
    ASSERT_EQ(
        Uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("a"))}),
        0);
    const QImage zPdf(dir.filePath(QStringLiteral("a.png")));
    ASSERT_FALSE(zPdf.isNull());
    // The PDF's text height must match the painted image's within 3 pixels.
    EXPECT_NEAR(WysokoscCiemnego(zPdf, 0, 130), WysokoscCiemnego(Obraz(StronaZTekstem(), 96), 0, 130), 3);

    // No pages still make a valid document, and a folder that does not exist fails without a file.
    ASSERT_TRUE(platform::writeReportPdf({}, dir.filePath(QStringLiteral("pusty.pdf"))));
    EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {QStringLiteral("--check"), dir.filePath(QStringLiteral("pusty.pdf"))}),
              0);
    EXPECT_FALSE(platform::writeReportPdf({StronaZTekstem()}, dir.filePath(QStringLiteral("brak/a.pdf"))));
}

// ---- preview ----

// The picture of a PDF's first page at 96 dpi (written at baza + ".png") and the box of its ink.
std::pair<QImage, QRect> Tusz(const QString& pdf, const QString& baza)
{
    // -singlefile renders only the first page, to baza + ".png".
    EXPECT_EQ(Uruchom(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), pdf, baza}),
              0);
    const QImage strona(baza + QStringLiteral(".png"));
    QRect tusz;
    for (int y = 0; y < strona.height(); ++y) {
        for (int x = 0; x < strona.width(); ++x) {
            if (qGray(strona.pixel(x, y)) < 128) {
                // The ink box grows by each dark pixel. A page with none gives an empty QRect.
                tusz |= QRect(x, y, 1, 1);
            }
        }
    }
    return {strona, tusz};
}

class Preview : public ::testing::Test {
  protected:
    // Any call of this callback fails the test with the text it is given.
    platform::ScriptedDialogs dialogi{[](const QString& q) { ADD_FAILURE() << q.toStdString(); }};
    QTemporaryDir dir;
};

TEST_F(Preview, ZoomAndPagesStayInTheirRanges)
{
    platform::ReportPreview podglad({StronaZTekstem(), StronaZTekstem(), StronaZTekstem()}, dialogi);
    // A new preview starts at 100 % on the first page.
    EXPECT_EQ(podglad.zoom(), 1.0);
    EXPECT_EQ(podglad.currentPage(), 0);
    const QLabel* numer = podglad.findChild<QLabel*>(QStringLiteral("NumerStrony"));
    ASSERT_NE(numer, nullptr);
    EXPECT_EQ(numer->text(), QStringLiteral("Strona 1 z 3"));
    // Navigation stops at both ends. Three steps from the first of three pages reach the last, and
    // previous on the first page stays there.
    podglad.nextPage();
    podglad.nextPage();
    podglad.nextPage();
    EXPECT_EQ(podglad.currentPage(), 2);
    EXPECT_EQ(numer->text(), QStringLiteral("Strona 3 z 3"));
    podglad.firstPage();
    podglad.previousPage();
    EXPECT_EQ(podglad.currentPage(), 0);
    podglad.lastPage();
    EXPECT_EQ(podglad.currentPage(), 2);
    // Zoom stays within 25 % to 400 % however many steps are taken.
    for (int i = 0; i < 20; ++i) {
        podglad.zoomIn();
    }
    EXPECT_EQ(podglad.zoom(), 4.0);
    for (int i = 0; i < 30; ++i) {
        podglad.zoomOut();
    }
    EXPECT_EQ(podglad.zoom(), 0.25);
    // The page widget of 400 units must then be at least 400 x 1.5 = 600 wide.
    podglad.setZoom(1.5);
    EXPECT_EQ(podglad.findChild<QLabel*>(QStringLiteral("Powiekszenie"))->text(), QStringLiteral("150%"));
    // The page view grows with the zoom.
    EXPECT_GE(podglad.findChild<QWidget*>(QStringLiteral("Strona"))->width(), 600);

    // With no pages, the label says so, and navigation, zoom and print change nothing.
    platform::ReportPreview pusty({}, dialogi);
    EXPECT_EQ(pusty.findChild<QLabel*>(QStringLiteral("NumerStrony"))->text(), QStringLiteral("Brak stron"));
    pusty.nextPage();
    pusty.zoomToWidth();
    pusty.print(); // nothing to print: no dialog
    EXPECT_EQ(pusty.currentPage(), 0);
}

TEST_F(Preview, ExportAndPrintGoThroughTheDialogs)
{
    // Each answer is used by the next dialog of its kind, and texts() lists what each kind of
    // dialog recorded.
    platform::ReportPreview podglad({StronaZTekstem(), StronaZTekstem()}, dialogi);
    // Cancelled: no file, nothing opened.
    dialogi.answerSaveFile(std::nullopt);
    podglad.exportPdf();
    EXPECT_TRUE(dialogi.texts(Kind::OpenDocument).isEmpty());
    // A file that cannot be written is told, not opened.
    dialogi.answerSaveFile(dir.filePath(QStringLiteral("brak/Raport.pdf")));
    podglad.exportPdf();
    EXPECT_EQ(dialogi.texts(Kind::Message), QStringList{QStringLiteral("Błąd zapisu pliku PDF!")});
    EXPECT_TRUE(dialogi.texts(Kind::OpenDocument).isEmpty());
    const QString pdf = dir.filePath(QStringLiteral("Raport.pdf"));
    dialogi.answerSaveFile(pdf);
    podglad.exportPdf();
    EXPECT_EQ(dialogi.texts(Kind::OpenDocument), QStringList{pdf});
    EXPECT_TRUE(QFile::exists(pdf));
    // The first save dialog, the cancelled one, already suggested Raport.pdf under the caption
    // Eksport PDF.
    EXPECT_EQ(dialogi.log()[0].fileName, QStringLiteral("Raport.pdf"));
    EXPECT_EQ(dialogi.log()[0].caption, QStringLiteral("Eksport PDF"));
    // No program opens PDF files: the message names the file written and where it lies.
    dialogi.documentProgram(false);
    const QString inny = dir.filePath(QStringLiteral("Zamówienie.pdf"));
    dialogi.answerSaveFile(inny);
    podglad.exportPdf();
    EXPECT_TRUE(QFile::exists(inny));
    EXPECT_EQ(dialogi.texts(Kind::Message).size(), 2);
    EXPECT_EQ(dialogi.texts(Kind::Message).back(),
              QStringLiteral("Nie znaleziono programu do otwarcia pliku Zamówienie.pdf (zainstaluj przeglądarkę plików "
                             "PDF):\n") +
                  inny);

    // Printing: cancelled prints nothing; a printer into a file gets every page.
    dialogi.answerPrinter(std::nullopt);
    podglad.print();
    const QString wydruk = dir.filePath(QStringLiteral("wydruk.pdf"));
    dialogi.answerPrinter(wydruk);
    podglad.print();
    ASSERT_TRUE(QFile::exists(wydruk));
    // There is one entry per printer dialog, the cancelled one included, each with the same text
    // "2".
    EXPECT_EQ(dialogi.texts(Kind::Printer), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    if (Poppler()) {
        QString info;
        // pdfinfo's Pages line confirms that both pages reached the file.
        Uruchom(QStringLiteral("pdfinfo"), {wydruk}, &info);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
        EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {QStringLiteral("--check"), wydruk}), 0);
    }
}

TEST_F(Preview, PageSetUpChoosesThePaperOfThePrint)
{
    if (!Poppler()) {
        GTEST_SKIP() << "poppler-utils or qpdf missing";
    }
    platform::ReportPreview podglad({StronaZTekstem(), StronaZTekstem()}, dialogi);
    auto* ustawienia = podglad.findChild<QToolButton*>(QStringLiteral("UstawieniaStrony"));
    ASSERT_NE(ustawienia, nullptr);
    // The button opens the page set-up dialog, whose answer decides the paper of later prints.
    EXPECT_EQ(ustawienia->text(), QStringLiteral("Ustawienia strony"));
    auto wydruk = [&](const QString& nazwa) {
        const QString pdf = dir.filePath(nazwa + QStringLiteral(".pdf"));
        dialogi.answerPrinter(pdf);
        podglad.print();
        QString info;
        Uruchom(QStringLiteral("pdfinfo"), {pdf}, &info);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
        return std::make_pair(pdf, info);
    };
    // Cancelled: each page is printed on paper of its own size (400 x 200 units, which the printer may turn).
    dialogi.answerPageSetup(std::nullopt);
    ustawienia->click();
    const QString wlasny = wydruk(QStringLiteral("wlasny")).second;
    // 400 x 200 units at 96 per inch are 300 x 150 pt (400 x 72 / 96 = 300).
    EXPECT_TRUE(wlasny.contains(QRegularExpression(QStringLiteral("(300 x 150|150 x 300) pts"))))
        << wlasny.toStdString();

    // A5 landscape with 10 mm margins: every page on it, scaled to fill the room inside the margins.
    dialogi.answerPageSetup(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                        QPageLayout::Millimeter));
    ustawienia->click();
    const auto [pdf, info] = wydruk(QStringLiteral("a5"));
    // A5 landscape is 595 x 420 pt, possibly with a fraction.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("595(\\.\\d+)? x 420(\\.\\d+)? pts"))))
        << info.toStdString();
    // Both clicks opened the dialog, the cancelled one included.
    EXPECT_EQ(dialogi.texts(Kind::PageSetup).size(), 2);
    const auto [strona, tusz] = Tusz(pdf, dir.filePath(QStringLiteral("a5")));
    ASSERT_FALSE(strona.isNull());
    // 10 mm at 96 dpi is 37.8, rounded to 38 pixels, and all ink must lie inside that margin.
    const int margines = qRound(10 * platform::reportUnitsPerMm);
    EXPECT_TRUE(strona.rect().marginsRemoved(QMargins(margines, margines, margines, margines)).contains(tusz))
        << tusz.x() << "," << tusz.y() << " " << tusz.width() << "x" << tusz.height();
    // The arrow, 300 units long at 100 %, is drawn at the scale of the paper (190 / 105.8 mm).
    EXPECT_GT(tusz.width(), 500);
}

TEST_F(Preview, ThePaperChosenInThePrintDialogIsUsedAndKept)
{
    if (!Poppler()) {
        GTEST_SKIP() << "poppler-utils or qpdf missing";
    }
    platform::ReportPreview podglad({StronaZTekstem(), StronaZTekstem()}, dialogi);
    // The sizes of both pages of a print; A5 portrait is 420 x 595 pts.
    auto rozmiary = [&](const QString& pdf) {
        QString info;
        Uruchom(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf}, &info);
        QStringList r;
        // Captures the whole points of width and height from each per-page size line, for example
        // "420x595".
        for (auto m =
                 QRegularExpression(QStringLiteral("Page +\\d+ size: +(\\d+)(\\.\\d+)? x (\\d+)")).globalMatch(info);
             m.hasNext();) {
            const auto z = m.next();
            r << z.captured(1) + u'x' + z.captured(3);
        }
        return r;
    };
    const QString a5 = dir.filePath(QStringLiteral("a5.pdf"));
    dialogi.answerPrinter(a5, QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Millimeter));
    podglad.print();
    EXPECT_EQ(rozmiary(a5), (QStringList{QStringLiteral("420x595"), QStringLiteral("420x595")}));
    const auto [strona, tusz] = Tusz(a5, dir.filePath(QStringLiteral("a5")));
    ASSERT_FALSE(strona.isNull());
    // The page, 400 units wide, fills the paper's width (148 mm, 559 pixels): its arrow of 300 units is 419 wide.
    EXPECT_TRUE(strona.rect().contains(tusz));
    EXPECT_GT(tusz.width(), 400);

    // The dialog opens on that paper next time, and it stays.
    const QString znowu = dir.filePath(QStringLiteral("znowu.pdf"));
    // This answer has no layout, so the paper comes from the previous print.
    dialogi.answerPrinter(znowu);
    podglad.print();
    EXPECT_EQ(rozmiary(znowu), (QStringList{QStringLiteral("420x595"), QStringLiteral("420x595")}));
}

} // namespace
