// dialogs.h: message boxes, file dialogs and the shell's "Open" behind one interface: QtDialogs for the window,
// ScriptedDialogs for tests; runHandler turns an error escaping an event handler into the "KWT" error box.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {

struct PreparedPage;

// Everything the program asks or tells the user, and the shell's "Open".
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Plain message box with one OK button; the caption is the application's name.
    virtual void message(const QString& text) = 0;
    // Error box with the caption "KWT" and one OK button (the default error box of event handlers).
    virtual void error(const QString& text) = 0;
    // Yes/No question with the caption "KWT" and the warning icon; true for Yes.
    virtual bool question(const QString& text) = 0;
    // Confirmation dialog with Yes and No; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The file dialogs list files whose names start with "." too.
    // Open dialog for one existing file; the absolute path, or nothing when cancelled.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter, const QString& folder,
                                            const QString& fileName) = 0;
    // Open dialog for several existing files; their absolute paths in the dialog's order, empty when cancelled.
    virtual QStringList openFiles(const QString& title, const QString& filter, const QString& folder) = 0;
    // Save dialog; defaultSuffix is added to a name typed without one; the absolute path, or nothing when cancelled.
    // With askOverwrite false the dialog itself does not ask about an existing file (the caller asks its own question).
    virtual std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& defaultSuffix,
                                            const QString& fileName, const QString& folder,
                                            bool askOverwrite = true) = 0;
    // Opens a document with the desktop's program for it. noProgram runs (now or once the desktop's launcher has
    // ended) when no program could be found or started to open it.
    virtual void openDocument(const QString& path, std::function<void()> noProgram) = 0;
    // The same where a failure need not be told.
    void openDocument(const QString& path) { openDocument(path, {}); }
    // Print dialog for a document of pageCount pages: the printer and the page range are chosen on printer; false
    // when cancelled.
    virtual bool choosePrinter(QPrinter& printer, int pageCount) = 0;
    // Page set-up dialog: the paper, its orientation and margins are chosen on printer; false when cancelled.
    virtual bool pageSetup(QPrinter& printer) = 0;
    // The modal preview of prepared report pages, with printing and the PDF export; returns when it is closed.
    virtual void showReport(const std::vector<PreparedPage>& pages) = 0;
};

// Runs an event handler; an exception it throws is shown in the "KWT" error box and goes no further.
void runHandler(Dialogs& dialogs, const std::function<void()>& handler);

// The message that no program could open the PDF document at path: its file name, then its path on a line of its own.
QString noPdfProgramText(const QString& path);

// The line a message box writes to the standard error stream as it shows: "kwt: " + kind + ": " + text, each line feed
// of the text written as "\n", each carriage return as "\r" and each backslash as "\\": one message, one line.
QString logLine(const QString& kind, const QString& text);

// The text shown for an error that carries no message of its own.
inline const QString unexpectedErrorText = QStringLiteral("Wystąpił nieoczekiwany błąd.");

// The Qt dialogs, parented to the main window. Every message box also writes its logLine to stderr.
class QtDialogs : public Dialogs {
  public:
    // Dialogs parented to parent (may be null).
    explicit QtDialogs(QWidget* parent);

    void message(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& folder,
                                    const QString& fileName) override;
    QStringList openFiles(const QString& title, const QString& filter, const QString& folder) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& defaultSuffix,
                                    const QString& fileName, const QString& folder, bool askOverwrite = true) override;
    using Dialogs::openDocument;
    void openDocument(const QString& path, std::function<void()> noProgram) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;
    bool pageSetup(QPrinter& printer) override;
    void showReport(const std::vector<PreparedPage>& pages) override;

    // A filter in either form, "Opis (*.a)" or "Opis |*.a|", as Qt's "Opis (*.a)" form.
    static QString qtFilter(const QString& filter);

  private:
    QWidget* mParent;
};

// A test double: answers come from a queue prepared by the test, and every call is logged. A question nobody prepared
// (or one of another kind than the next answer) is reported to the hook and then thrown as UnpreparedQuestion.
class ScriptedDialogs : public Dialogs {
  public:
    // What was asked or shown.
    enum class Kind {
        Message,
        Error,
        Question,
        Confirmation,
        OpenFile,
        OpenFiles,
        SaveFile,
        OpenDocument,
        Printer,
        PageSetup,
        Report
    };

    // One logged call: its kind, caption (title of a file dialog) and text (filter of a file dialog, document path);
    // file dialogs also log their start folder, proposed file name and default suffix.
    struct Asked {
        Kind kind;
        QString caption;
        QString text;
        QString folder;
        QString fileName;
        QString defaultSuffix;
    };

    // A question that the test did not prepare an answer for.
    class UnpreparedQuestion : public std::logic_error {
      public:
        using std::logic_error::logic_error;
    };

    // onUnprepared receives a description of each unprepared question (a test passes one that fails the test).
    explicit ScriptedDialogs(std::function<void(const QString&)> onUnprepared);

    // Prepares the answer to the next yes/no question.
    void answerQuestion(bool yes);
    // Prepares the answer to the next confirmation.
    void answerConfirm(bool yes);
    // Prepares the next open dialog's choice (nothing = cancelled).
    void answerOpenFile(std::optional<QString> path);
    // Prepares the next multiple open dialog's choice (empty = cancelled).
    void answerOpenFiles(QStringList paths);
    // Prepares the next save dialog's choice (nothing = cancelled).
    void answerSaveFile(std::optional<QString> path);
    // Prepares the next print dialog: with a path the printer prints into that PDF file, nothing = cancelled; with
    // paper, the paper and orientation are chosen in the dialog as well (its printer's properties).
    void answerPrinter(std::optional<QString> pdfPath, std::optional<QPageLayout> paper = std::nullopt);
    // Prepares the next page set-up dialog: the page layout chosen, nothing = cancelled.
    void answerPageSetup(std::optional<QPageLayout> layout);
    // Whether a program is found to open documents (by default one is).
    void documentProgram(bool found) { mDocumentProgram = found; }
    // What the test does while a report preview is shown (with the pages shown); by default nothing.
    void onReport(std::function<void(const std::vector<PreparedPage>&)> action) { mOnReport = std::move(action); }
    // The pages of every report preview shown so far, in order (the log holds their page counts).
    const std::vector<std::shared_ptr<const std::vector<PreparedPage>>>& reports() const { return mReports; }

    // Every call so far, in order.
    const std::vector<Asked>& log() const { return mLog; }
    // The logged texts of one kind, in order.
    QStringList texts(Kind kind) const;
    // How many prepared answers are still waiting.
    std::size_t pendingAnswers() const { return mAnswers.size(); }
    // Forgets the log (the answers stay).
    void clearLog() { mLog.clear(); }

    void message(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> openFile(const QString& title, const QString& filter, const QString& folder,
                                    const QString& fileName) override;
    QStringList openFiles(const QString& title, const QString& filter, const QString& folder) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& defaultSuffix,
                                    const QString& fileName, const QString& folder, bool askOverwrite = true) override;
    using Dialogs::openDocument;
    // Logged; noProgram runs at once when the test said that no program opens documents.
    void openDocument(const QString& path, std::function<void()> noProgram) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;
    bool pageSetup(QPrinter& printer) override;
    void showReport(const std::vector<PreparedPage>& pages) override;

  private:
    struct Answer {
        Kind kind;
        bool yes = false;
        QStringList paths;
        std::optional<QPageLayout> paper; // chosen in a print or page set-up dialog
    };
    Answer take(Asked asked);

    std::function<void(const QString&)> mOnUnprepared;
    std::deque<Answer> mAnswers;
    std::vector<Asked> mLog;
    std::vector<std::shared_ptr<const std::vector<PreparedPage>>> mReports;
    std::function<void(const std::vector<PreparedPage>&)> mOnReport;
    bool mDocumentProgram = true;
};

} // namespace platform
