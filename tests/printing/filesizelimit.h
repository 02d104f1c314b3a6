// A full disk for the printing tests, whoever runs them (root included): a file size limit.
#pragma once
#include <csignal>
#include <functional>
#include <sys/resource.h>

// Runs `write` with the process's file size limit at `bytes`: a write beyond it fails with
// EFBIG, as a write to a full disk fails, instead of ending the process with SIGXFSZ.
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& write) {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = bytes;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}
