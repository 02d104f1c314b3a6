// SIGTERM and SIGINT (a session that logs out, Ctrl+C in a terminal) end the program as its own
// way out does. The handler only writes a byte to a pipe; the event loop reads it and acts once
// it has nothing else in hand, so a round being appended to the results file, a screen filling
// its lists, any step that lets window events run in between, finishes first.
#pragma once
#include <QSocketNotifier>
#include <functional>
#include <memory>

// Installs the handlers. Called first thing in main(), before anything else (SDL among them)
// can claim the two signals, so that a signal that comes while the program starts is kept.
void catchEndSignals();

// Watches for the caught signals: `end` runs from the event loop, when it is about to wait.
class EndSignalWatcher {
public:
    explicit EndSignalWatcher(std::function<void()> end);
    ~EndSignalWatcher();
    EndSignalWatcher(const EndSignalWatcher&) = delete;
    EndSignalWatcher& operator=(const EndSignalWatcher&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> end_;
    bool requested_ = false;
};
