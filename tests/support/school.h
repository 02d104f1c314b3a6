// The one fixture school of the tests that run App and of the screenshot tool: a temporary school
// folder in code page 932 and App on fake services over it, with the settings loaded and a
// student signed in as the name screen leaves them, or before start-up for the callers that start
// the program themselves. Written with the school kit alone, without GoogleTest.
#pragma once
#include "roster/roster.h"
#include "schoolkit/records.h"
#include "schoolkit/schoolfiles.h"
#include "startup/identity.h"
#include "startup/settings.h"
#include "support/apphost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TestSchoolOptions {
    SchoolOptions school;
    QDateTime now = QDateTime(QDate(2026, 12, 11), QTime(10, 0));
    std::unique_ptr<AudioOut> audio;    // a real output instead of the fake
    std::unique_ptr<Launcher> launcher; // a real launcher instead of the fake
    std::unique_ptr<Printers> printers; // the system's printers instead of the fake
    std::optional<std::uint32_t> seasonColour;
    // The student signed in from the roster; 0 leaves the program unstarted (no settings loaded,
    // nobody signed in) for the tests that start it themselves.
    int signedIn = 1;
};

struct TestSchool : AppHost {
    explicit TestSchool(TestSchoolOptions options = {}) {
        programFolder = makeSchool(dir.path(), options.school);
        AppHost& host = *this;
        host = hostApp(programFolder, options.now, std::move(options.audio),
                       std::move(options.launcher), std::move(options.printers));
        if (options.signedIn > 0) {
            loadSettings(app->state(), programFolder);
            fillLevelTable(app->state().program);
            readRoster(app->state(), clock->now().date());
            signIn(options.signedIn);
        }
        if (options.seasonColour)
            app->state().installation.seasonColour = *options.seasonColour;
    }
    // The screens go before the school's folder does.
    ~TestSchool() {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TestSchool(const TestSchool&) = delete;
    TestSchool& operator=(const TestSchool&) = delete;

    // As the name screen does when the student's name is confirmed, 125 s ago.
    void signIn(int number) {
        StudentState& st = app->state().student;
        st.studentNumber = static_cast<std::int16_t>(number);
        st.studentName = app->state().roster.studentNames[static_cast<std::size_t>(number)];
        st.studentGradeText =
            app->state().roster.studentGradeLabels[static_cast<std::size_t>(number)];
        st.signInTime = clock->secondsSinceMidnight() - 125;
        st.gradeFilterText = QStringLiteral("全学年");
    }
    void addRecords(const std::vector<ResultRecord>& records) {
        ::addRecords(programFolder, records);
    }
    QDateTime at(int daysBack, QTime time) const {
        return QDateTime(clock->now().date().addDays(-daysBack), time);
    }
    QString resultsPath() const { return programFolder + kResultsFileName; }
    QString soundFolder() const { return app->state().installation.soundFolder; }

    QTemporaryDir dir;
    QString programFolder;
};
