// The criteria editor's table as text: the column headings and explanations, the grid's rows as
// read from the criteria file, the grid as the file would hold it, and the question about the
// cells that do not read as numbers.
#pragma once
#include "startup/criteria.h"
#include "state/appstate.h"

#include <QString>
#include <QStringList>
#include <vector>

constexpr int kGridColumns = 1 + kCriteriaColumns; // the level number and the file's columns

// Row 0 of the grid: "レベル" and the twelve headings.
QStringList criteriaGridHeadings();
// The explanation of column `column` (1..12), empty for the others.
QString criteriaColumnExplanation(int column);

// The level rows of the criteria file (its heading line dropped): twelve items each, numbers in
// their shortest decimal form. Throws LoadError.
std::vector<QStringList> readCriteriaRows(const QString& dataFolder);
// The rows (row i is level i + 1) as the criteria file would hold them, heading line first.
QString criteriaGridText(const std::vector<QStringList>& rows);

// Columns 1..9 hold numbers; an item there that is no number is read by its leading number.
bool cellReadsAsNumber(int column, const QString& text);
// The question to ask before saving `rows` when cells of the number columns are no numbers:
// each such cell by level and column, and what will be saved for it, taken from `saved`, the
// rows as read into the criteria table. Empty when every such cell is a number.
QString notNumbersQuestion(const std::vector<QStringList>& rows, const ProgramState& saved);
