// dialogs.cpp: the wrapper that keeps errors of event handlers from reaching Qt, and the texts several dialogs share.
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace platform {

namespace {

void showError(Dialogs& dialogs, const QString& text)
{
    try {
        dialogs.error(text.isEmpty() ? unexpectedErrorText : text);
    } catch (...) {
        // Showing the error failed too; nothing is left to tell, and nothing may reach the event loop.
    }
}

} // namespace

void runHandler(Dialogs& dialogs, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        showError(dialogs, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(dialogs, unexpectedErrorText);
    }
}

QString logLine(const QString& kind, const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return QStringLiteral("kwt: ") + kind + QStringLiteral(": ") + escaped;
}

QString noPdfProgramText(const QString& path)
{
    const QFileInfo file(path);
    return QStringLiteral("Nie znaleziono programu do otwarcia pliku ") + file.fileName() +
           QStringLiteral(" (zainstaluj przeglądarkę plików PDF):\n") +
           QDir::toNativeSeparators(file.absoluteFilePath());
}

} // namespace platform
