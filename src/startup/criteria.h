// The per-level criteria table and its file "タイム回数データ.txt": the columns, reading with the
// checks of the start-up, and writing.
#pragma once
#include "state/appstate.h"

#include <QString>
#include <QStringList>

constexpr int kCriteriaMaxLines = 36; // heading plus levels 1..35
constexpr int kCriteriaColumns = 12;
constexpr int kCriteriaNumberColumns = 9; // columns 1..9 hold numbers, 10..12 anything
extern const QString kCriteriaFileName;

// The headings of columns 1..12 (entry 0 is column 1) as the file's first line names them; the
// last three are empty.
const QStringList& criteriaHeadings();
// The file's first line without its line end: the twelve headings, comma-separated.
QString criteriaHeadingLine();

// Reads the file into the twelve columns; entry k is line k (entry 0 the heading line).
// Entries beyond the last line keep their values. Throws LoadError.
void readCriteriaTable(ProgramState& program, const QString& dataFolder);
// Reads `text`, a whole table as the file holds it, into `program` as the start-up reads the
// file, with every check of the start-up (the offered levels included). Returns an empty text
// when the table would be accepted, else the problem, naming the level and the column.
QString readCriteriaText(ProgramState& program, const QString& text);

// Reports a level the program offers whose minimumTime or targetTime is below 1: the drill and
// the points divide by them.
void checkOfferedLevels(const ProgramState& program, const QString& dataFolder);

// The twelve items of line `line` (a level, 1..35) as the file holds them.
QStringList criteriaLineItems(const ProgramState& program, int line);
// The file text for lines 0..lastLine, in the format the program writes (CR LF added on save).
QString criteriaFileText(const ProgramState& program, int lastLine);
// Writes lines 0..lastLine to the data folder, replacing the file whole. When it cannot be
// written the old file stays as it was, and it returns false with a message naming the file, its
// path and the reason.
bool writeCriteriaTable(const ProgramState& program, int lastLine, const QString& dataFolder,
                        QString* errorText);
