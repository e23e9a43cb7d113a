// pomoc_pdf.cpp: a tool of the build that lays out the help document (HTML with its screenshots) on A4 pages and
// writes it as PDF. Usage: kwt_pomoc_pdf <document.html> <output.pdf>; run under the offscreen platform.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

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
    dokument.print(&pdf);
    if (!QFileInfo(wyjscie).isFile() || QFileInfo(wyjscie).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
