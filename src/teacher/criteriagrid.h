// The criteria editor's table as text: the column headings and explanations, the grid's rows as
// read from the criteria file, the cells that do not read as numbers, and the grid turned back
// into the program's criteria table for saving.
#pragma once
#include "startup/appstate.h"

#include <QString>
#include <QStringList>
#include <vector>

constexpr int kGridColumns = 13; // the level number and the twelve columns of the file

// Row 0 of the grid: "レベル" and the twelve headings.
QStringList criteriaGridHeadings();
// The explanation of column `column` (1..12), empty for the others.
QString criteriaColumnExplanation(int column);

// The level rows of the criteria file (its heading line dropped): twelve items each, numbers in
// their shortest decimal form. Throws LoadError.
std::vector<QStringList> readCriteriaRows(const QString& dataFolder);

// Columns 1..9 hold numbers; an item there that is no number is read as 0.
bool cellReadsAsNumber(int column, const QString& text);
// "レベル2 の 最低Time" for every such cell of `rows` (row i is level i + 1), in order.
QStringList cellsNotNumbers(const std::vector<QStringList>& rows);

// `program` with levels 1..rows.size() replaced by `rows`, read as the criteria file is read.
ProgramState criteriaFromRows(const ProgramState& program, const std::vector<QStringList>& rows);
