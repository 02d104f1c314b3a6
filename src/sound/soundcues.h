// The cue list "新音ファイル.txt": which WAV files belong to which sound cue.
#pragma once
#include "state/soundstate.h"

#include <QString>

extern const QString kCueListFileName;

// Cue names of columns 1..10 (index 0 is unused).
const std::array<QString, kCueColumns>& cueNames();

// The cue columns the program plays: correct, wrong, no name, personal best, good time.
constexpr int kCorrectColumn = 2;
constexpr int kWrongColumn = 3;
constexpr int kNoNameColumn = 4;
constexpr int kPersonalBestColumn = 8;
constexpr int kGoodTimeColumn = 10;

// Fills the cue table from the list in the sound folder. Throws LoadError when the list is
// missing, names no file for the correct, wrong or no-name cue, or names a file outside the
// sound folder. The end-of-round cues (personal best, good time) are played without the failure
// check: a list may leave them out, and then nothing is heard there.
void loadSoundCues(SoundState& sound, const QString& soundFolder);

// Whether cue column c names at least one file.
bool cueHasFiles(const SoundState& sound, int column);

// Number of file names read for cue column c (row 21), 0 when none.
int cueFileCount(const SoundState& sound, int column);
