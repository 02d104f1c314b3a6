// The self-pipe of the end signals.
#include "platform/endsignals.h"

#include <QAbstractEventDispatcher>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's two ends. A signal handler can reach nothing but what lies outside every object,
// so these two are the program's only state of that kind.
int signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing else can go wrong that a handler could mend.
    if (::write(signalPipe[1], &byte, 1) < 0) {
    }
    errno = saved;
}

} // namespace

void catchEndSignals() {
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls (a lock wait, a sleep) carry on.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

EndSignalWatcher::EndSignalWatcher(std::function<void()> end) : end_(std::move(end)) {
    if (signalPipe[0] < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        requested_ = true;
    });
    // The dispatcher is about to wait only in an event loop that has finished what it was doing;
    // never inside the pauses in which screens let window events run.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     notifier_.get(), [this] {
                         if (!requested_)
                             return;
                         requested_ = false;
                         end_();
                     });
}

EndSignalWatcher::~EndSignalWatcher() = default;
