#pragma once
// Waiting in tests for what a browser view does on its own time: the event
// loop runs until a condition holds, or a generous bound passes (the bound
// only keeps a broken test from hanging; no test asserts on time).

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace velmora {

inline constexpr int kEventWaitBoundMs = 30000;

// Runs the event loop until `condition` holds (or the bound passes),
// checking every `interval` milliseconds. A real event loop, unlike
// QTest::qWaitFor's sleeps between rounds, lets Chromium's work on this
// thread run as soon as it is posted.
inline bool waitFor(const std::function<bool()> &condition, int interval = 5)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(interval);
    QTimer::singleShot(kEventWaitBoundMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

} // namespace velmora
