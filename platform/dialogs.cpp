// dialogs.cpp: the wrapper that keeps errors of event handlers from reaching Qt.
#include "platform/dialogs.h"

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

} // namespace platform
