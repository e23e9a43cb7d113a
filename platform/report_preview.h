// report_preview.h: the modal preview of prepared report pages: one page at a time at a zoom, page navigation,
// printing and the PDF export. Files and printers are chosen through Dialogs.
#pragma once

#include "platform/report.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace platform {

class Dialogs;

class ReportPreview : public QDialog {
  public:
    // The preview of pages; it opens at 100 % on the first page.
    ReportPreview(std::vector<PreparedPage> pages, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const { return static_cast<int>(mPages.size()); }
    // The page shown, 0-based (0 also when there are no pages).
    int currentPage() const { return mCurrent; }
    void goToPage(int index);
    void firstPage() { goToPage(0); }
    void previousPage() { goToPage(mCurrent - 1); }
    void nextPage() { goToPage(mCurrent + 1); }
    void lastPage() { goToPage(pageCount() - 1); }

    // Zoom factor: 1 is 100 % (one report unit a screen pixel); kept within 0.25 .. 4.
    double zoom() const { return mZoom; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // The page's width fills the view.
    void zoomToWidth();

    // Asks for a printer and prints the chosen pages: on the paper chosen in the print dialog or the page set-up,
    // scaled to fit it; until one is chosen, each page on paper of its own size.
    void print();
    // Asks for the paper, its orientation and margins of the printing.
    void pageSetup();
    // Asks for a file name (proposed "Raport.pdf"), writes the PDF and opens it; a failure, and a PDF that no program
    // opens, are told to the user.
    void exportPdf();

    // The folder the export dialog opens in; the folder of the last export is remembered here.
    static QString& exportFolder();

  private:
    class PageView;
    void update();

    QPrinter& printer();
    // Until a paper is chosen, the printer is set to the report's own paper, without margins, for the dialogs to
    // open on.
    void proposeOwnPaper();

    std::vector<PreparedPage> mPages;
    Dialogs& mDialogs;
    std::unique_ptr<QPrinter> mPrinter; // the printer of this preview, with its page set-up
    bool mPaperChosen = false;
    int mCurrent = 0;
    double mZoom = 1.0;
    PageView* mView = nullptr;
    QScrollArea* mScroll = nullptr;
    QLabel* mPageLabel = nullptr;
    QLabel* mZoomLabel = nullptr;
};

} // namespace platform
