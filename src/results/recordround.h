// Recording the round just played: its record appended to the results file, and the flags the
// end-of-round screen shows (a new personal best, a new level best, cleared before).
#pragma once
#include "platform/services.h"
#include "results/keptrounds.h"
#include "state/appstate.h"

#include <cstdint>

// The line added to the message of a failed append when the round was kept locally, and when
// even that failed.
extern const QString kRoundKeptText;
extern const QString kRoundLostText;

// Appends one record built from the shared state and the clock; returns its record number.
// What became of the rounds kept locally before it goes to `kept`.
std::int64_t appendResult(AppState& state, const Clock& clock, KeptRoundsAdded* kept = nullptr);

// Appends the round just played (state.round.roundTime, student, level) and sets the flags
// newPersonalBest, newLevelBest and clearedBefore. Returns only after the record is on disk.
// Throws ResultsFileError when the file cannot be opened, locked or written; the round is then
// kept on this machine (keptrounds.h) and the message says so in its last line (or that it could
// not be kept either). When kept rounds went into the file with it and some were set aside, or
// could not be added, results.keptRoundsNotice says so for the end-of-round screen.
void recordRound(AppState& state, const Clock& clock);
