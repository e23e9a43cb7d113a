// pomoc_pdf.cpp: a tool of the build that lays out the help document (HTML with its screenshots) on A4 pages and
// writes it as PDF; no heading, and no first line of a paragraph or bullet, is left alone at the foot of a page.
// Usage: kwt_pomoc_pdf <document.html> <output.pdf>; run under the offscreen platform.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QUrl>

#include <cstdio>

namespace {

// The page (from 0) on which a y of the laid-out document lies.
int Strona(qreal y, qreal wysokoscStrony)
{
    return static_cast<int>(y / wysokoscStrony);
}

// The first block that would stand alone at the foot of a page: a heading whose following paragraph starts on the
// next page, or a paragraph or bullet whose first line is the last of its page and whose second line starts the
// next. A block moved once is passed over (it started the page, and what follows it is taller than a page takes).
QTextBlock SamNaDoleStrony(QTextDocument& dokument)
{
    QAbstractTextDocumentLayout* uklad = dokument.documentLayout();
    const qreal wysokosc = dokument.pageSize().height();
    // The layout is made lazily; counting the pages finishes it.
    dokument.pageCount();
    // Line positions count from the block's top; a line never crosses a page's edge.
    const auto wiersz = [uklad](const QTextBlock& b, int i) {
        return uklad->blockBoundingRect(b).top() + b.layout()->lineAt(i).y();
    };
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        if ((b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) || b.layout()->lineCount() == 0) {
            continue;
        }
        const int strona = Strona(wiersz(b, 0), wysokosc);
        if (b.blockFormat().headingLevel() == 0) {
            if (b.layout()->lineCount() > 1 && Strona(wiersz(b, 1), wysokosc) != strona) {
                return b;
            }
            continue;
        }
        const QTextBlock nastepny = b.next();
        if (nastepny.isValid() && nastepny.layout()->lineCount() > 0 &&
            Strona(wiersz(nastepny, 0), wysokosc) != strona) {
            return b;
        }
    }
    return QTextBlock();
}

// Such a block goes to the next page with what follows it. Each move shifts what follows, so the document is checked
// again after each.
void NicSamegoNaDoleStrony(QTextDocument& dokument)
{
    for (QTextBlock b = SamNaDoleStrony(dokument); b.isValid(); b = SamNaDoleStrony(dokument)) {
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).mergeBlockFormat(format);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication aplikacja(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kwt_pomoc_pdf <document.html> <output.pdf>\n");
        return 2;
    }
    const QString wejscie = QString::fromLocal8Bit(argv[1]);
    const QString wyjscie = QString::fromLocal8Bit(argv[2]);
    QFile plik(wejscie);
    if (!plik.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    QTextDocument dokument;
    // Pictures are found beside the document.
    dokument.setMetaInformation(QTextDocument::DocumentUrl,
                                QUrl::fromLocalFile(QFileInfo(wejscie).absolutePath() + QLatin1Char('/')).toString());
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPointSizeF(10.5);
    dokument.setDefaultFont(czcionka);
    dokument.setDefaultStyleSheet(QStringLiteral("h1 { color: #007070; } h2 { color: #007070; margin-top: 14px; }"
                                                 "p, li { line-height: 120%; }"));
    dokument.setHtml(QString::fromUtf8(plik.readAll()));

    QPdfWriter pdf(wyjscie);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                  QPageLayout::Millimeter));
    pdf.setResolution(300);
    pdf.setTitle(dokument.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator(QStringLiteral("KWT"));

    // Laid out on the PDF's own pages (as QTextDocument::print would: 2 cm margins inside the printable area, page
    // numbers at the foot), so that the pages can be checked before they are drawn.
    const qreal dpiEkranu =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch() : 96.0;
    const int margines = int((2 / 2.54) * dpiEkranu);
    dokument.documentLayout()->setPaintDevice(&pdf);
    QTextFrameFormat ramka = dokument.rootFrame()->frameFormat();
    ramka.setMargin(margines);
    dokument.rootFrame()->setFrameFormat(ramka);
    const QSizeF strona(pdf.width(), pdf.height());
    dokument.setPageSize(strona);
    NicSamegoNaDoleStrony(dokument);

    QPainter malarz(&pdf);
    const qreal skala = pdf.logicalDpiY() / dpiEkranu;
    const qreal odstepNumeru = QFontMetrics(dokument.defaultFont(), &pdf).ascent() + 5 * pdf.logicalDpiY() / 72.0;
    const QPointF numer(strona.width() - margines * skala, strona.height() - margines * skala + odstepNumeru);
    for (int i = 0; i < dokument.pageCount(); ++i) {
        if (i > 0) {
            pdf.newPage();
        }
        const QRectF widok(0, i * strona.height(), strona.width(), strona.height());
        malarz.save();
        malarz.translate(0, -widok.top());
        malarz.setClipRect(widok);
        QAbstractTextDocumentLayout::PaintContext kontekst;
        kontekst.clip = widok;
        kontekst.palette.setColor(QPalette::Text, Qt::black);
        dokument.documentLayout()->draw(&malarz, kontekst);
        malarz.setClipping(false);
        malarz.setFont(dokument.defaultFont());
        const QString tekst = QString::number(i + 1);
        malarz.drawText(qRound(numer.x() - malarz.fontMetrics().horizontalAdvance(tekst)),
                        qRound(numer.y() + widok.top()), tekst);
        malarz.restore();
    }
    malarz.end();
    if (!QFileInfo(wyjscie).isFile() || QFileInfo(wyjscie).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
