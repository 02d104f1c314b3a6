// Stand-ins for the program's services, for tests, benchmarks and tools: a clock that moves only
// when told, queued random numbers, and audio, launcher, messages and printers that record what
// they were asked to do.
#pragma once
#include "platform/services.h"
#include "printing/recordingsurface.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

// A clock standing at `start` until it is moved; the monotonic tick starts at `tickMs`.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 11), QTime(10, 0)),
                       std::int64_t tickMs = 1'000'000)
        : now_(std::move(start)), tick_(tickMs) {}
    QDateTime now() const override { return now_; }
    std::int64_t tickMs() const override { return tick_; }
    void set(const QDateTime& when) { now_ = when; }
    // Moves the wall clock and the monotonic tick together.
    void advanceMs(std::int64_t ms) {
        now_ = now_.addMSecs(ms);
        tick_ += ms;
    }
    // Moves only the wall clock (a change of the system clock).
    void jumpWallClock(std::int64_t seconds) { now_ = now_.addSecs(seconds); }

private:
    QDateTime now_;
    std::int64_t tick_;
};

// Returns the queued values in turn, then 0.5 forever.
class FakeRandom : public Random {
public:
    void seed(std::uint32_t value) override { seeds.push_back(value); }
    double next() override {
        if (values.empty())
            return 0.5;
        double v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<double> values;
    std::vector<std::uint32_t> seeds;
};

// Records every played file; files listed in `failing` (or everything when failAll) fail.
class FakeAudio : public AudioOut {
public:
    int play(const QString& wavPath, QString* errorText) override {
        played.append(wavPath);
        if (failAll || failing.contains(wavPath)) {
            if (errorText)
                *errorText = QStringLiteral("test failure");
            return 263;
        }
        return 0;
    }
    QStringList played;
    QStringList failing;
    bool failAll = false;
};

// Records every program started; each start succeeds or fails as `succeed` says.
class FakeLauncher : public Launcher {
public:
    bool start(const QString& program, const QStringList& args, QString* errorText) override {
        started.append(program + u' ' + args.join(u' '));
        if (!succeed && errorText)
            *errorText = QStringLiteral("ファイルがありません");
        return succeed;
    }
    QStringList started;
    bool succeed = true;
};

// Records every message and question; each question gets `confirmAnswer`. With stopOnError an
// error message ends the program instead: a benchmark must not measure a failing path.
class FakeMessages : public UserMessages {
public:
    void information(const QString& title, const QString& text) override {
        log.append(QStringLiteral("info|") + title + u'|' + text);
    }
    void error(const QString& title, const QString& text) override {
        if (stopOnError)
            qFatal("%s: %s", qPrintable(title), qPrintable(text));
        log.append(QStringLiteral("error|") + title + u'|' + text);
    }
    bool confirm(const QString& title, const QString& text, ConfirmButtons buttons) override {
        log.append(QStringLiteral("confirm|") + title + u'|' + text);
        confirmButtons.append(buttons);
        return confirmAnswer;
    }
    QStringList log;
    bool confirmAnswer = true;
    bool stopOnError = false;
    QList<ConfirmButtons> confirmButtons; // the buttons of each question asked
};

// Print documents kept as recordings, one for each document opened, in order. A document is
// A4-sized in twips.
class FakePrinters : public Printers {
public:
    std::unique_ptr<PrintJob> open(const QString& documentName, const QString& pdfPath) override {
        auto document = std::make_unique<RecordedDocument>(this);
        names.append(documentName);
        pdfPaths.append(pdfPath);
        return document;
    }
    struct RecordedDocument : RecordingSurface {
        explicit RecordedDocument(FakePrinters* owner)
            : RecordingSurface(11338, 16270), owner_(owner) {}
        ~RecordedDocument() override { owner_->documents.push_back(ops); }
        QString destination() const override { return owner_->destination; }

    private:
        FakePrinters* owner_;
    };
    QStringList names;
    QStringList pdfPaths;
    std::vector<std::vector<SurfaceOp>> documents; // the operations of each document closed
    QString destination = QStringLiteral("test-printer");
};
