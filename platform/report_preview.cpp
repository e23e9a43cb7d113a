// report_preview.cpp: the preview dialog: a tool bar over a scrolled view of the current page.
#include "platform/report_preview.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// setZoom clamps every zoom into [minZoom, maxZoom]. From 1.0, zoomOut gives 0.8, 0.64, 0.512,
// 0.41, 0.33 and 0.26, and a seventh step would give 0.21, so it stops at 0.25.
constexpr double minZoom = 0.25;
constexpr double maxZoom = 4.0;
// zoomIn multiplies by this factor and zoomOut divides by it, so one step in and one step out give
// back the same zoom unless a clamp cut in between.
constexpr double zoomStep = 1.25;

} // namespace

// The page at the zoom, drawn by the report painter on a white sheet.
class ReportPreview::PageView : public QWidget {
  public:
    // The view is made without a parent and passes to the scroll area through setWidget. It keeps
    // a reference to the dialog and reads its pages, current index and zoom at each paint.
    explicit PageView(ReportPreview& owner) : QWidget(nullptr), mOwner(owner)
    {
        setObjectName(QStringLiteral("Strona"));
    }

    // Fills the whole widget with the palette's dark colour. When there are pages, it then draws
    // the current page as a framed white sheet, margin pixels in from the corner and scaled by the
    // zoom.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (mOwner.mPages.empty()) {
            return;
        }
        // goToPage keeps mCurrent within [0, pageCount() - 1], so this index is valid once the
        // check above has ruled out an empty list.
        const PreparedPage& page = mOwner.mPages[static_cast<size_t>(mOwner.mCurrent)];
        const QRectF sheet(margin, margin, page.size.width() * mOwner.mZoom, page.size.height() * mOwner.mZoom);
        p.fillRect(sheet, Qt::white);
        p.setPen(QColor(90, 90, 90));
        p.drawRect(sheet);
        // paintReportPage expects the origin at the page's corner, and its scale is device pixels
        // per report unit, so the zoom is passed as the scale.
        p.translate(sheet.topLeft());
        paintReportPage(p, page, mOwner.mZoom, mOwner.mCurrent + 1, mOwner.pageCount());
    }

    // Gap in widget pixels around the sheet on each side; update adds it twice to the view's size
    // and zoomToWidth subtracts it twice from the room.
    static constexpr int margin = 12;

  private:
    ReportPreview& mOwner;
};

// Takes the prepared pages by move. The tool bar is built first, then the scroll area, and update
// is called last because it writes to both labels and to the view.
ReportPreview::ReportPreview(std::vector<PreparedPage> pages, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), mPages(std::move(pages)), mDialogs(dialogs)
{
    setObjectName(QStringLiteral("PodgladRaportu"));
    setWindowTitle(QStringLiteral("Podgląd raportu"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout();
    layout->addLayout(bar);
    // Makes one tool button owned by the dialog, connects its click to the action and appends it
    // to the bar, in call order.
    auto button = [&](const char* name, const QString& text, const QString& tip, auto action,
                      QKeySequence key = QKeySequence()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setShortcut(key); // after the text, which would replace it by its mnemonic
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, action);
        bar->addWidget(b);
        return b;
    };
    button(
        "Drukuj", QStringLiteral("Drukuj"), QStringLiteral("Drukuje raport"), [this] { print(); }, QKeySequence::Print);
    button(
        "UstawieniaStrony", QStringLiteral("Ustawienia strony"), QStringLiteral("Ustawienia strony wydruku"),
        [this] { pageSetup(); }, QKeySequence(Qt::ALT | Qt::Key_U));
    button(
        "EksportPDF", QStringLiteral("Eksport PDF"), QStringLiteral("Zapisuje raport do pliku PDF"),
        [this] { exportPdf(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    bar->addSpacing(12);
    button(
        "Pomniejsz", QStringLiteral("−"), QStringLiteral("Pomniejsz"), [this] { zoomOut(); }, QKeySequence::ZoomOut);
    mZoomLabel = new QLabel(this);
    mZoomLabel->setObjectName(QStringLiteral("Powiekszenie"));
    mZoomLabel->setMinimumWidth(48);
    mZoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(mZoomLabel);
    button(
        "Powieksz", QStringLiteral("+"), QStringLiteral("Powiększ"), [this] { zoomIn(); }, QKeySequence::ZoomIn);
    button("Oryginalny", QStringLiteral("100%"), QStringLiteral("Rozmiar oryginalny"), [this] { setZoom(1.0); });
    button("DoSzerokosci", QStringLiteral("Do szerokości"), QStringLiteral("Dopasuj do szerokości okna"),
           [this] { zoomToWidth(); });
    bar->addSpacing(12);
    button("PierwszaStrona", QStringLiteral("|<"), QStringLiteral("Pierwsza strona"), [this] { firstPage(); });
    button(
        "PoprzedniaStrona", QStringLiteral("<"), QStringLiteral("Poprzednia strona"), [this] { previousPage(); },
        QKeySequence(Qt::Key_PageUp));
    mPageLabel = new QLabel(this);
    mPageLabel->setObjectName(QStringLiteral("NumerStrony"));
    mPageLabel->setMinimumWidth(90);
    mPageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(mPageLabel);
    button(
        "NastepnaStrona", QStringLiteral(">"), QStringLiteral("Następna strona"), [this] { nextPage(); },
        QKeySequence(Qt::Key_PageDown));
    button("OstatniaStrona", QStringLiteral(">|"), QStringLiteral("Ostatnia strona"), [this] { lastPage(); });
    bar->addStretch(1);
    button("Zamknij", QStringLiteral("Zamknij"), QStringLiteral("Zamyka podgląd"), [this] { accept(); });

    mScroll = new QScrollArea(this);
    mScroll->setObjectName(QStringLiteral("Przewijanie"));
    mScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mView = new PageView(*this);
    mScroll->setWidget(mView);
    layout->addWidget(mScroll, 1);
    // Wide enough for the page at 100 %, but never larger than the screen's work area.
    QSize size(900, 1000);
    // Example: on a 1366×728 work area the limit is 1346×688, so the dialog opens at 900×688.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() - QSize(20, 40));
    }
    resize(size);
    update();
}

ReportPreview::~ReportPreview() = default;

// A single folder is shared by every preview for the program's run. It starts at the home folder,
// and exportPdf writes the chosen file's folder back into it.
QString& ReportPreview::exportFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

// With no pages the range is [0, 0]. Each page change also scrolls back to the top of the page.
void ReportPreview::goToPage(int index)
{
    mCurrent = std::clamp(index, 0, std::max(0, pageCount() - 1));
    update();
    mScroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    mZoom = std::clamp(zoom, minZoom, maxZoom);
    update();
}

void ReportPreview::zoomIn()
{
    setZoom(mZoom * zoomStep);
}

void ReportPreview::zoomOut()
{
    setZoom(mZoom / zoomStep);
}

// Example: a viewport 880 px wide leaves 856 px of room. An A4 page is 793.7 units wide, so the
// zoom becomes 1.079 and the label shows 108%.
void ReportPreview::zoomToWidth()
{
    if (mPages.empty()) {
        return;
    }
    const double room = mScroll->viewport()->width() - 2.0 * PageView::margin;
    setZoom(room / mPages[static_cast<size_t>(mCurrent)].size.width());
}

// Sizes the view to the scaled page plus its margins, so the scroll bars follow the zoom. With no
// pages it uses an A4 sheet. Example: A4 at 100% gives ceil(793.7) + 24 = 818 by ceil(1122.5) + 24
// = 1147 pixels. It then repaints and refreshes both labels.
void ReportPreview::update()
{
    QSizeF size(210.0 * reportUnitsPerMm, 297.0 * reportUnitsPerMm);
    if (!mPages.empty()) {
        size = mPages[static_cast<size_t>(mCurrent)].size;
    }
    mView->resize(static_cast<int>(std::ceil(size.width() * mZoom)) + 2 * PageView::margin,
                  static_cast<int>(std::ceil(size.height() * mZoom)) + 2 * PageView::margin);
    mView->update();
    mPageLabel->setText(mPages.empty() ? QStringLiteral("Brak stron")
                                       : QStringLiteral("Strona %1 z %2").arg(mCurrent + 1).arg(pageCount()));
    mZoomLabel->setText(QString::number(std::lround(mZoom * 100)) + u'%');
}

// The printer is made on first use and kept, so the paper chosen in page set-up stays for the
// later prints.
QPrinter& ReportPreview::printer()
{
    if (!mPrinter) {
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        mPrinter->setDocName(QStringLiteral("Raport"));
        mPrinter->setCreator(QStringLiteral("TELBRA"));
    }
    return *mPrinter;
}

// Until a paper has been chosen, sets the printer to the first page's own size in millimetres,
// with no margins, landscape when it is wider than tall. FuzzyMatch lets a size near a standard
// one take that size; for example, 793.7×1122.5 units gives 210×297 mm, portrait.
void ReportPreview::proposeOwnPaper()
{
    if (mPaperChosen || mPages.empty()) {
        return;
    }
    const QSizeF mm = mPages.front().size / reportUnitsPerMm;
    printer().setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                        mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// Proposes the report's paper first, so the dialog opens with it. Only an accepted dialog marks
// the paper as chosen, and after that proposeOwnPaper leaves the printer's layout alone.
void ReportPreview::pageSetup()
{
    QPrinter& p = printer();
    proposeOwnPaper();
    if (mDialogs.pageSetup(p)) {
        mPaperChosen = true;
    }
}

void ReportPreview::print()
{
    if (mPages.empty()) {
        return;
    }
    QPrinter& p = printer();
    proposeOwnPaper();
    // Without a chosen paper each page is printed on paper of its own size, from the paper's corner.
    p.setFullPage(!mPaperChosen);
    p.setFromTo(1, pageCount());
    // Kept to tell afterwards whether the print dialog changed the paper or the orientation.
    const QPageLayout proposed = p.pageLayout();
    if (!mDialogs.choosePrinter(p, pageCount())) {
        return;
    }
    // A paper or orientation chosen in the print dialog (its printer's properties) is chosen as in the page set-up.
    const QPageLayout chosen = p.pageLayout();
    if (!chosen.pageSize().isEquivalentTo(proposed.pageSize()) || chosen.orientation() != proposed.orientation()) {
        mPaperChosen = true;
    }
    int first = 0;
    int last = pageCount() - 1;
    // A fromPage of 0 means no range was given. The 1-based range becomes 0-based, and last is
    // never below first: a range 3..2 prints only index 2.
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0) {
        first = p.fromPage() - 1;
        last = std::max(first, p.toPage() - 1);
    } else if (p.printRange() == QPrinter::CurrentPage) {
        first = last = mCurrent;
    }
    // With a chosen paper, every page is scaled to fit inside that paper's margins and centred;
    // without one, each page is painted full page.
    const std::optional<QPageLayout> paper = mPaperChosen ? std::optional<QPageLayout>(p.pageLayout()) : std::nullopt;
    if (!paintReportPages(p, mPages, first, last, paper)) {
        mDialogs.message(QStringLiteral("Nie można drukować na wybranej drukarce."));
    }
}

void ReportPreview::exportPdf()
{
    // The folder is remembered once a path is chosen, before the file is written, so it is kept
    // even when writing fails.
    const std::optional<QString> path =
        mDialogs.saveFile(QStringLiteral("Eksport PDF"), QStringLiteral("Plik PDF (*.pdf)"), QStringLiteral("pdf"),
                          QStringLiteral("Raport.pdf"), exportFolder());
    if (!path) {
        return;
    }
    exportFolder() = QFileInfo(*path).absolutePath();
    if (!writeReportPdf(mPages, *path)) {
        mDialogs.message(QStringLiteral("Błąd zapisu pliku PDF!"));
        return;
    }
    // The dialogs outlive this preview, which the launcher's answer may come after.
    mDialogs.openDocument(*path, [&dialogs = mDialogs, pdf = *path] { dialogs.message(noPdfProgramText(pdf)); });
}

} // namespace platform
