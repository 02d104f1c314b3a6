// Real implementations of the clock, the random source and the launcher.
#include "platform/services.h"

#include "text/dateserial.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

double Clock::todaySerial() const {
    return toDateSerial(now().date());
}

double Clock::nowSerial() const {
    return toDateSerial(now());
}

int Clock::secondsSinceMidnight() const {
    return now().time().msecsSinceStartOfDay() / 1000;
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

std::int64_t SystemClock::tickMs() const {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

SystemRandom::SystemRandom() : state_(0x853c49e6748fea9bULL) {}

void SystemRandom::seed(std::uint32_t value) {
    state_ = 0x853c49e6748fea9bULL ^ (static_cast<std::uint64_t>(value) * 0x9E3779B97F4A7C15ULL);
}

double SystemRandom::next() {
    // splitmix64: small, fast and well distributed; 53 bits make a double in [0, 1).
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// The reason a launcher does not start, in words a teacher can act on: the system's own text
// (execv: Exec format error) only where none of the usual causes fits.
bool ProcessLauncher::start(const QString& program, const QStringList& args, QString* errorText) {
    auto fail = [errorText](const QString& why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    const QFileInfo info(program);
    if (!info.exists())
        return fail(QStringLiteral("ファイルがありません"));
    if (!info.isFile())
        return fail(QStringLiteral("プログラムのファイルではありません（フォルダなど）"));
    if (!info.isExecutable())
        return fail(QStringLiteral("実行の許可がありません"));
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(info.absolutePath());
    if (process.startDetached())
        return true;
    QFile file(program);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.readLine(4096) : QByteArray();
    if (head.startsWith("MZ"))
        return fail(QStringLiteral("Windows のプログラムなので、このコンピュータでは動きません"));
    if (head.startsWith("#!")) {
        const QString interpreter =
            QString::fromLocal8Bit(head.mid(2)).trimmed().section(u' ', 0, 0);
        if (!QFileInfo(interpreter).isFile())
            return fail(
                QStringLiteral("1 行目「#!」のプログラム「%1」がありません").arg(interpreter));
    }
    return fail(QStringLiteral("起動に失敗しました（%1）").arg(process.errorString()));
}
