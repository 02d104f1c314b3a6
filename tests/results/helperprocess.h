// Starting results_helper as a second installation: a real process, optionally under a file-size
// limit (RLIMIT_FSIZE, a full disk at a known byte) and with its own home for the kept rounds.
#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

struct HelperOptions {
    QString dataHome;          // XDG_DATA_HOME of the helper, where it keeps rounds
    qint64 fileSizeLimit = -1; // bytes a file may grow to; -1: no limit
};

inline std::unique_ptr<QProcess> startHelper(const QStringList& args,
                                             const HelperOptions& options = {}) {
    auto p = std::make_unique<QProcess>();
    if (!options.dataHome.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), options.dataHome);
        p->setProcessEnvironment(env);
    }
    if (options.fileSizeLimit >= 0) {
        const auto limit = static_cast<rlim_t>(options.fileSizeLimit);
        p->setChildProcessModifier([limit] {
            const struct rlimit rl { limit, limit };
            ::setrlimit(RLIMIT_FSIZE, &rl);
        });
    }
    p->start(QStringLiteral(RESULTS_HELPER), args);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

// Waits until the helper prints `line`.
inline void waitForLine(QProcess& p, const QByteArray& line) {
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(line) && timer.elapsed() < 20000) {
        p.waitForReadyRead(200);
        seen += p.readAllStandardOutput();
    }
    ASSERT_TRUE(seen.contains(line)) << p.readAllStandardError().toStdString();
}

inline void expectFinished(QProcess& p, int code = 0) {
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), code) << p.readAllStandardError().toStdString();
}
