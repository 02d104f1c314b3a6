// Reading and writing of the criteria table.
#include "startup/criteria.h"

#include "startup/identity.h"
#include "text/cp932.h"
#include "text/itemlist.h"
#include "text/loaderror.h"
#include "text/numparse.h"

#include <cmath>
#include <limits>

const QString kCriteriaFileName = QStringLiteral("タイム回数データ.txt");

namespace {

// What is wrong with a table, as the start-up and the editor both say it; the start-up adds the
// file's name and path.
struct CriteriaProblem {
    QString text;
};

// "ﾚﾍﾞﾙ2: 3 行目 4 列目（ｸﾘｱ回数）": a cell of the table by its level, its line in the file
// (the heading is line 1) and its column (1..12).
QString cellName(int line, int column) {
    const QString row =
        line == 1 ? QStringLiteral("見出しの行") : QStringLiteral("ﾚﾍﾞﾙ%1").arg(line - 1);
    return QStringLiteral("%1: %2 行目 %3 列目（%4）")
        .arg(row)
        .arg(line)
        .arg(column)
        .arg(criteriaHeadings()[column - 1]);
}

// Item `column` (1..12) of line `line` as a whole number of the column's type. An item that is
// no number reads as 0, as it always has; a number beyond the column's range is refused: read as
// 0 it would make a level passed with no rounds.
template <typename Int> Int columnValue(double v, int line, int column) {
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<Int>::max() || r < std::numeric_limits<Int>::min())
        throw CriteriaProblem{QStringLiteral("%1の値 %2 は %3〜%4 の範囲を超えています")
                                  .arg(cellName(line, column), QString::number(r, 'f', 0))
                                  .arg(std::numeric_limits<Int>::min())
                                  .arg(std::numeric_limits<Int>::max())};
    return static_cast<Int>(r);
}

// The point multiplier, the overdo limits and the windows of `level` must mean what they say: a
// negative window or limit, or a multiplier that is negative, not a number or beyond 100, would
// judge every student wrongly.
void checkLevelCriteria(const ProgramState& p, int level) {
    auto refuse = [&](int column, const QString& value, const QString& rule) {
        throw CriteriaProblem{
            QStringLiteral("%1の値 %2 は%3").arg(cellName(level + 1, column), value, rule)};
    };
    const double rate = p.pointRate[level];
    if (!std::isfinite(rate) || rate < 0 || rate > 100)
        refuse(5, shortestDecimal(rate), QStringLiteral(" 0〜100 の範囲にありません"));
    const struct {
        int column;
        const Value& value;
    } limits[] = {{6, p.overdoCount[level]},
                  {7, p.overdoPoints[level]},
                  {8, p.judgePeriod[level]},
                  {9, p.overdoPeriod[level]}};
    for (const auto& l : limits)
        if (l.value.toNumber() < 0)
            refuse(l.column, l.value.toText(),
                   QStringLiteral("負の数です（0 以上にしてください）"));
}

// The table's items into the twelve columns, line by line, and the checks of every level line.
// Throws CriteriaProblem, and LoadError when the items run out in the middle of a line.
void readCriteriaItems(ProgramState& p, ItemReader& items) {
    int k = -1;
    while (!items.atEnd()) {
        ++k;
        if (k >= kCriteriaMaxLines)
            throw CriteriaProblem{
                QStringLiteral("行が多すぎます（見出しとレベル 1〜35 の 36 行までです）")};
        const int line = k + 1;
        p.targetTime[k] = columnValue<std::int32_t>(items.readNumber(), line, 1);
        p.minimumTime[k] = columnValue<std::int32_t>(items.readNumber(), line, 2);
        p.clearPoints[k] = columnValue<std::int32_t>(items.readNumber(), line, 3);
        p.clearCount[k] = columnValue<std::int16_t>(items.readNumber(), line, 4);
        p.pointRate[k] = items.readNumber();
        p.overdoCount[k] = items.readValue();
        p.overdoPoints[k] = items.readValue();
        p.judgePeriod[k] = items.readValue();
        p.overdoPeriod[k] = items.readValue();
        p.criteriaCol10[k] = items.readValue();
        p.criteriaCol11[k] = items.readValue();
        p.criteriaCol12[k] = items.readValue();
    }
    p.criteriaLines = k + 1;
    for (int level = 1; level < p.criteriaLines; ++level)
        checkLevelCriteria(p, level);
}

QString offeredLevelsProblem(const ProgramState& p) {
    for (int level = 1; level <= kOfferedLevels; ++level)
        if (p.minimumTime[level] < 1 || p.targetTime[level] < 1)
            return QStringLiteral(
                       "ﾚﾍﾞﾙ%1 の目標Time（%2）と最低Time（%3）は 1 秒以上でなければなりません")
                .arg(level)
                .arg(p.targetTime[level])
                .arg(p.minimumTime[level]);
    return {};
}

} // namespace

const QStringList& criteriaHeadings() {
    static const QStringList headings = {QStringLiteral("目標Time"),
                                         QStringLiteral("最低Time"),
                                         QStringLiteral("ｸﾘｱﾎﾟｲﾝﾄ"),
                                         QStringLiteral("ｸﾘｱ回数"),
                                         QStringLiteral("ﾎﾟｲﾝﾄ倍率"),
                                         QStringLiteral("禁回"),
                                         QStringLiteral("禁点"),
                                         QStringLiteral("判期間"),
                                         QStringLiteral("禁期間"),
                                         QString(),
                                         QString(),
                                         QString()};
    return headings;
}

QString criteriaHeadingLine() {
    return joinItems(criteriaHeadings());
}

void readCriteriaTable(ProgramState& p, const QString& dataFolder) {
    const QString path = dataFolder + kCriteriaFileName;
    ItemReader items = ItemReader::open(path, kCriteriaFileName);
    try {
        readCriteriaItems(p, items);
    } catch (const CriteriaProblem& problem) {
        throw LoadError::forFile(kCriteriaFileName, path, problem.text);
    }
}

QString readCriteriaText(ProgramState& p, const QString& text) {
    ItemReader items(text, kCriteriaFileName, QString());
    try {
        readCriteriaItems(p, items);
    } catch (const CriteriaProblem& problem) {
        return problem.text;
    } catch (const LoadError& e) {
        return e.message();
    }
    return offeredLevelsProblem(p);
}

void checkOfferedLevels(const ProgramState& p, const QString& dataFolder) {
    const QString problem = offeredLevelsProblem(p);
    if (!problem.isEmpty())
        throw LoadError::forFile(kCriteriaFileName, dataFolder + kCriteriaFileName, problem);
}

QStringList criteriaLineItems(const ProgramState& p, int line) {
    const auto k = static_cast<std::size_t>(line);
    return {shortestDecimal(double(p.targetTime[k])),
            shortestDecimal(double(p.minimumTime[k])),
            shortestDecimal(double(p.clearPoints[k])),
            shortestDecimal(double(p.clearCount[k])),
            shortestDecimal(p.pointRate[k]),
            p.overdoCount[k].toText(),
            p.overdoPoints[k].toText(),
            p.judgePeriod[k].toText(),
            p.overdoPeriod[k].toText(),
            p.criteriaCol10[k].toText(),
            p.criteriaCol11[k].toText(),
            p.criteriaCol12[k].toText()};
}

QString criteriaFileText(const ProgramState& p, int lastLine) {
    QString out = criteriaHeadingLine() + u'\n';
    for (int k = 1; k <= lastLine && k < kLevelSlots; ++k)
        out += joinItems(criteriaLineItems(p, k)) + u'\n';
    return out;
}

bool writeCriteriaTable(const ProgramState& p, int lastLine, const QString& dataFolder,
                        QString* errorText) {
    const QString path = dataFolder + kCriteriaFileName;
    QString why;
    if (cp932::writeFile(path, criteriaFileText(p, lastLine), &why))
        return true;
    // Shaped as the loading messages are, but saying what failed and that nothing was lost.
    if (errorText)
        *errorText =
            QStringLiteral(
                "「%1」を保存できませんでした。元の表は変わっていません。\nファイル: %2\n理由: %3")
                .arg(kCriteriaFileName, path, why);
    return false;
}
