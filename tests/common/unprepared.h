// unprepared.h: the hook that makes platform::ScriptedDialogs fail the running test on a question nobody prepared.
#pragma once

#include <QString>
#include <functional>
#include <gtest/gtest.h>

// Pass to ScriptedDialogs: each unprepared question becomes a test failure that quotes it.
inline std::function<void(const QString&)> failOnUnprepared()
{
    return [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
}
