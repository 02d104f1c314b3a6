// SIGTERM and SIGINT end the real program cleanly with status 0: the built program is copied into
// the program folder of a temporary school (it finds its school beside itself), started
// offscreen with silent audio, left to come up on the name screen, then signalled.
#include "support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Whether process `pid` has a handler of its own for `signal`, as the system lists it.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

TEST(EndSignals, EndTheProgramWithStatusZero) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir dir;
        const QString program = makeSchool(dir.path()) + QStringLiteral("suudokuan");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SUUDOKUAN_PROGRAM), program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        // A sanitizer build's leak report at the end would change the status under test.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        process.setProcessEnvironment(env);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(10000));
        // Up: its handlers are in place (the first thing it does), and a moment later it stands
        // on the name screen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return catches(process.processId(), signal); }, 30000));
        EXPECT_FALSE(process.waitForFinished(1500))
            << "ended before the signal: " << process.readAllStandardError().toStdString();

        ::kill(static_cast<pid_t>(process.processId()), signal);
        const bool ended = process.waitForFinished(10000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        EXPECT_TRUE(ended) << "still running after the signal";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
}

} // namespace
