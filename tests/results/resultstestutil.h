// Small helpers of the results tests: records in a few words, a results file written as bytes,
// and a shared state whose data folder is a temporary folder.
#pragma once
#include "results/keptrounds.h"
#include "results/recordround.h"
#include "results/resultsfile.h"
#include "results/resultsreader.h"
#include "results/statistics.h"
#include "schoolkit/records.h"
#include "state/appstate.h"
#include "support/testsupport.h"
#include "text/dateserial.h"

#include <QDir>
#include <memory>
#include <vector>

inline ResultRecord makeRecord(double date, int student, int level, std::int32_t time,
                               double clock = 0.5) {
    return roundRecord(date, clock, student, level, time);
}

// Record `number` (1-based) as a teacher's list shows it: what a correction or removal must
// still find there. A number beyond the file gives an empty record.
inline ResultRecord openedRecord(const QString& dataFolder, std::int64_t number) {
    const std::vector<ResultRecord> records = recordsOnDisk(dataFolder);
    if (number < 1 || number > static_cast<std::int64_t>(records.size()))
        return {};
    return records[static_cast<std::size_t>(number - 1)];
}

// The times of the records of the data folder's results file, in file order.
inline std::vector<std::int32_t> timesOnDisk(const QString& dataFolder) {
    std::vector<std::int32_t> times;
    for (const ResultRecord& r : recordsOnDisk(dataFolder))
        times.push_back(r.time);
    return times;
}

// A state on `dataFolder` with four levels: level 1 has the target time 60 s, pass line 300
// points and 20 rounds, a pass window of 7 days and an overdo window of 1 day.
inline std::unique_ptr<AppState> makeState(const QString& dataFolder) {
    auto state = std::make_unique<AppState>();
    state->installation.dataFolder = QDir(dataFolder).absolutePath() + u'/';
    state->installation.siteCode = QStringLiteral("12345");
    ProgramState& p = state->program;
    for (int l = 1; l <= 4; ++l) {
        p.targetTime[l] = 60 * l;
        p.minimumTime[l] = 90 * l;
        p.clearPoints[l] = 300;
        p.clearCount[l] = 20;
        p.pointRate[l] = 1;
        p.overdoCount[l] = Value::fromNumber(0);
        p.overdoPoints[l] = Value::fromNumber(0);
        p.judgePeriod[l] = Value::fromNumber(7);
        p.overdoPeriod[l] = Value::fromNumber(1);
    }
    return state;
}

inline double serialOf(const QDate& day) {
    return toDateSerial(day);
}
