// dialogs_scripted.cpp: the dialogs of tests: prepared answers in order, a log of every call, and a loud failure
// for a question nobody prepared (a blocked test would tell nothing).
#include "platform/dialogs.h"

#include "platform/report.h"

#include <QPrinter>

#include <utility>

namespace platform {

namespace {

// Gives the wording that take puts into an unprepared-question description; a value that no case
// lists yields an empty string.
QString kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return QStringLiteral("message");
    case ScriptedDialogs::Kind::Error:
        return QStringLiteral("error");
    case ScriptedDialogs::Kind::Question:
        return QStringLiteral("question");
    case ScriptedDialogs::Kind::Confirmation:
        return QStringLiteral("confirmation");
    case ScriptedDialogs::Kind::OpenFile:
        return QStringLiteral("open dialog");
    case ScriptedDialogs::Kind::OpenFiles:
        return QStringLiteral("multiple open dialog");
    case ScriptedDialogs::Kind::SaveFile:
        return QStringLiteral("save dialog");
    case ScriptedDialogs::Kind::OpenDocument:
        return QStringLiteral("document");
    case ScriptedDialogs::Kind::Printer:
        return QStringLiteral("print dialog");
    case ScriptedDialogs::Kind::PageSetup:
        return QStringLiteral("page set-up dialog");
    case ScriptedDialogs::Kind::Report:
        return QStringLiteral("report preview");
    }
    return QString();
}

// The captions logged with an error or a question (kwtCaption) and with a confirmation
// (confirmCaption), so tests can tell which box was shown.
const QString kwtCaption = QStringLiteral("KWT");
const QString confirmCaption = QStringLiteral("Potwierdzenie");

} // namespace

// The callback may be empty; when set, it hears each unprepared question before take throws, so a
// test learns of it even if the code under test catches the exception.
ScriptedDialogs::ScriptedDialogs(std::function<void(const QString&)> onUnprepared)
    : mOnUnprepared(std::move(onUnprepared))
{
}

void ScriptedDialogs::answerQuestion(bool yes)
{
    // Answers queue in the order given and take uses them first in, first out; a yes-or-no answer
    // leaves the paths and layout empty.
    mAnswers.push_back({Kind::Question, yes, {}, {}});
}

void ScriptedDialogs::answerConfirm(bool yes)
{
    mAnswers.push_back({Kind::Confirmation, yes, {}, {}});
}

void ScriptedDialogs::answerOpenFile(std::optional<QString> path)
{
    // An empty path list stands for a cancelled dialog, and openFile then returns no path.
    mAnswers.push_back({Kind::OpenFile, false, path ? QStringList{*path} : QStringList{}, {}});
}

void ScriptedDialogs::answerOpenFiles(QStringList paths)
{
    mAnswers.push_back({Kind::OpenFiles, false, std::move(paths), {}});
}

void ScriptedDialogs::answerSaveFile(std::optional<QString> path)
{
    mAnswers.push_back({Kind::SaveFile, false, path ? QStringList{*path} : QStringList{}, {}});
}

void ScriptedDialogs::answerPrinter(std::optional<QString> pdfPath, std::optional<QPageLayout> paper)
{
    // yes is true only when a PDF path is given, and choosePrinter reads the first path only in
    // that case; the paper layout stays optional.
    mAnswers.push_back(
        {Kind::Printer, pdfPath.has_value(), pdfPath ? QStringList{*pdfPath} : QStringList{}, std::move(paper)});
}

void ScriptedDialogs::answerPageSetup(std::optional<QPageLayout> layout)
{
    // yes is true only with a layout, which is what lets pageSetup use the layout without checking
    // it.
    mAnswers.push_back({Kind::PageSetup, layout.has_value(), {}, std::move(layout)});
}

// Collects the text of each logged call of one kind in call order; for file dialogs the text is
// the filter, and for the print dialog and the report it is the page count.
QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList result;
    for (const Asked& asked : mLog) {
        if (asked.kind == kind) {
            result.append(asked.text);
        }
    }
    return result;
}

ScriptedDialogs::Answer ScriptedDialogs::take(Asked asked)
{
    // Kind, caption and text are copied here because asked is moved into the log below and the
    // description still needs them.
    const Kind kind = asked.kind;
    const QString caption = asked.caption;
    const QString text = asked.text;
    // The call is logged before the check, so even an unprepared question appears in the log.
    mLog.push_back(std::move(asked));
    // Answers are matched strictly in order: a queued answer of another kind is never skipped, and
    // it stays at the front for the next call.
    if (mAnswers.empty() || mAnswers.front().kind != kind) {
        // For example, an unprepared question "Save?" reads: Unprepared question "KWT": Save? (the
        // next prepared answer is for a confirmation).
        QString description = QStringLiteral("Unprepared %1 \"%2\": %3").arg(kindName(kind), caption, text);
        if (!mAnswers.empty()) {
            description +=
                QStringLiteral(" (the next prepared answer is for a %1)").arg(kindName(mAnswers.front().kind));
        }
        if (mOnUnprepared) {
            mOnUnprepared(description);
        }
        throw UnpreparedQuestion(description.toStdString());
    }
    Answer answer = std::move(mAnswers.front());
    mAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::message(const QString& text)
{
    mLog.push_back({Kind::Message, QString(), text, {}, {}, {}});
}

void ScriptedDialogs::error(const QString& text)
{
    mLog.push_back({Kind::Error, kwtCaption, text, {}, {}, {}});
}

bool ScriptedDialogs::question(const QString& text)
{
    return take({Kind::Question, kwtCaption, text, {}, {}, {}}).yes;
}

bool ScriptedDialogs::confirm(const QString& text)
{
    return take({Kind::Confirmation, confirmCaption, text, {}, {}, {}}).yes;
}

std::optional<QString> ScriptedDialogs::openFile(const QString& title, const QString& filter, const QString& folder,
                                                 const QString& fileName)
{
    const Answer answer = take({Kind::OpenFile, title, filter, folder, fileName, {}});
    // An empty list means cancelled and gives nullopt; otherwise the first prepared path is
    // returned.
    return answer.paths.isEmpty() ? std::nullopt : std::optional<QString>(answer.paths.constFirst());
}

QStringList ScriptedDialogs::openFiles(const QString& title, const QString& filter, const QString& folder)
{
    return take({Kind::OpenFiles, title, filter, folder, {}, {}}).paths;
}

std::optional<QString> ScriptedDialogs::saveFile(const QString& title, const QString& filter,
                                                 const QString& defaultSuffix, const QString& fileName,
                                                 const QString& folder, bool)
{
    // The trailing flag plays no part; the default suffix is logged after the folder and the file
    // name.
    const Answer answer = take({Kind::SaveFile, title, filter, folder, fileName, defaultSuffix});
    return answer.paths.isEmpty() ? std::nullopt : std::optional<QString>(answer.paths.constFirst());
}

void ScriptedDialogs::openDocument(const QString& path, std::function<void()> noProgram)
{
    // Opening a document consumes no answer; noProgram runs only when mDocumentProgram tests false
    // and a callback was given.
    mLog.push_back({Kind::OpenDocument, QString(), path, {}, {}, {}});
    if (!mDocumentProgram && noProgram) {
        noProgram();
    }
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer, int pageCount)
{
    const Answer answer = take({Kind::Printer, QString(), QString::number(pageCount), {}, {}, {}});
    if (!answer.yes) {
        return false;
    }
    // A yes answer always prints to a PDF file at the prepared path, and the layout changes only
    // when a paper was prepared.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.paths.constFirst());
    if (answer.paper) {
        printer.setPageLayout(*answer.paper);
    }
    return true;
}

bool ScriptedDialogs::pageSetup(QPrinter& printer)
{
    const Answer answer = take({Kind::PageSetup, QString(), QString(), {}, {}, {}});
    if (!answer.yes) {
        return false;
    }
    printer.setPageLayout(*answer.paper);
    return true;
}

void ScriptedDialogs::showReport(const std::vector<PreparedPage>& pages)
{
    mLog.push_back({Kind::Report, QString(), QString::number(pages.size()), {}, {}, {}});
    // A shared const copy is kept, so the pages outlive the caller's vector; mOnReport still gets
    // the caller's pages.
    mReports.push_back(std::make_shared<const std::vector<PreparedPage>>(pages));
    if (mOnReport) {
        mOnReport(pages);
    }
}

} // namespace platform
