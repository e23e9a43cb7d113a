// dialogs_qt.cpp: the dialogs on QMessageBox and QFileDialog, documents opened by xdg-open or QDesktopServices.
// Button texts come from Qt's own translation that the program loads, so none are set here.
#include "platform/dialogs.h"

#include "platform/report_preview.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

namespace platform {

namespace {

const QString kwtCaption = QStringLiteral("KWT");
const QString confirmCaption = QStringLiteral("Potwierdzenie");
// How long a document launcher may take to fail; one that ends later had opened the document.
constexpr qint64 launcherPatienceMs = 10000;

// Writes what a message box shows to stderr, for a user who started the program from a terminal.
void logShown(const QString& kind, const QString& text)
{
    const QByteArray line = logLine(kind, text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

bool askYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& kind, const QString& text)
{
    logShown(kind, text);
    QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QString startFolder(const QString& folder)
{
    // An empty folder would mean the process's current folder, which says nothing to the user.
    return folder.isEmpty() ? QDir::homePath() : folder;
}

// The dialog lists files whose names start with "." as well: the program's own listings take them (a Windows folder
// hides no file by its name), so a ".Moja.stp" the program lists can be chosen too.
void showDotFiles(QFileDialog& dialog)
{
    dialog.setFilter(dialog.filter() | QDir::Hidden);
}

} // namespace

QtDialogs::QtDialogs(QWidget* parent) : mParent(parent) {}

QString QtDialogs::qtFilter(const QString& filter)
{
    if (!filter.contains(u'|')) {
        return filter;
    }
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks = parts[i + 1].trimmed().replace(u';', u' ');
        if (!masks.isEmpty()) {
            filters.append(parts[i].trimmed() + QStringLiteral(" (") + masks + u')');
        }
    }
    return filters.join(QStringLiteral(";;"));
}

void QtDialogs::message(const QString& text)
{
    logShown(QStringLiteral("message"), text);
    QMessageBox box(QMessageBox::NoIcon, kwtCaption, text, QMessageBox::Ok, mParent);
    box.exec();
}

void QtDialogs::error(const QString& text)
{
    logShown(QStringLiteral("error"), text);
    QMessageBox box(QMessageBox::Critical, kwtCaption, text, QMessageBox::Ok, mParent);
    box.exec();
}

bool QtDialogs::question(const QString& text)
{
    return askYesNo(mParent, QMessageBox::Warning, kwtCaption, QStringLiteral("question"), text);
}

bool QtDialogs::confirm(const QString& text)
{
    return askYesNo(mParent, QMessageBox::Question, confirmCaption, QStringLiteral("confirmation"), text);
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter, const QString& folder,
                                           const QString& fileName)
{
    QFileDialog dialog(mParent, title, startFolder(folder), qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    showDotFiles(dialog);
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

QStringList QtDialogs::openFiles(const QString& title, const QString& filter, const QString& folder)
{
    QFileDialog dialog(mParent, title, startFolder(folder), qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    showDotFiles(dialog);
    QStringList paths;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString& file : dialog.selectedFiles()) {
            paths.append(QFileInfo(file).absoluteFilePath());
        }
    }
    return paths;
}

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& filter, const QString& defaultSuffix,
                                           const QString& fileName, const QString& folder, bool askOverwrite)
{
    QFileDialog dialog(mParent, title, startFolder(folder), qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    showDotFiles(dialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !askOverwrite);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

void QtDialogs::openDocument(const QString& path, std::function<void()> noProgram)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const auto failed = [noProgram] {
        if (noProgram) {
            noProgram();
        }
    };
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        // Qt's own launchers (a desktop's, a portal) tell only whether one was found.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
            failed();
        }
        return;
    }
    // xdg-open tells by its exit status whether it found a program. Without a known desktop it waits while that
    // program runs, so an end after a while is the program being closed, not a failure.
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject* context = mParent ? static_cast<QObject*>(mParent) : process;
    QElapsedTimer running;
    running.start();
    QObject::connect(process, &QProcess::finished, context,
                     [process, failed, running](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && running.elapsed() < launcherPatienceMs) {
                             failed();
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed();
            process->deleteLater();
        }
    });
    process->start(launcher, {file});
}

bool QtDialogs::choosePrinter(QPrinter& printer, int pageCount)
{
    QPrintDialog dialog(&printer, mParent);
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::pageSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, mParent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showReport(const std::vector<PreparedPage>& pages)
{
    ReportPreview preview(pages, *this, mParent);
    preview.exec();
}

} // namespace platform
