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

// The whole-number columns and their headings, as the table's first line names them.
const char* const kColumnNames[] = {"目標Time", "最低Time", "ｸﾘｱﾎﾟｲﾝﾄ", "ｸﾘｱ回数"};

// Item `column` (0-based) of line `line` (1-based, the heading is line 1) as a whole number of
// the column's type. An item that is no number reads as 0, as it always has; a number beyond
// the column's range is refused: read as 0 it would make a level passed with no rounds.
template <typename Int> Int columnValue(double v, int line, int column, const QString& path) {
    if (std::isnan(v))
        return 0;
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<Int>::max() || r < std::numeric_limits<Int>::min())
        throw LoadError::forFile(
            kCriteriaFileName, path,
            QStringLiteral("%1 行目 %2 列目（%3）の値 %4 は %5〜%6 の範囲を超えています")
                .arg(line)
                .arg(column + 1)
                .arg(QString::fromUtf8(kColumnNames[column]), QString::number(r, 'f', 0))
                .arg(std::numeric_limits<Int>::min())
                .arg(std::numeric_limits<Int>::max()));
    return static_cast<Int>(r);
}

// The point multiplier, the overdo limits and the windows of the level on `line` - 1 must mean
// what they say: a negative window or limit, or a multiplier that is negative, not a number or
// beyond 100, would judge every student wrongly.
void checkLevelCriteria(const ProgramState& p, int level, const QString& path) {
    auto refuse = [&](int column, const QString& name, const QString& value, const QString& rule) {
        throw LoadError::forFile(kCriteriaFileName, path,
                                 QStringLiteral("%1 行目 %2 列目（%3）の値 %4 は%5")
                                     .arg(level + 1)
                                     .arg(column)
                                     .arg(name, value, rule));
    };
    const double rate = p.pointRate[level];
    if (!std::isfinite(rate) || rate < 0 || rate > 100)
        refuse(5, QStringLiteral("ﾎﾟｲﾝﾄ倍率"), shortestDecimal(rate),
               QStringLiteral(" 0〜100 の範囲にありません"));
    const struct {
        int column;
        const char* name;
        const Value& value;
    } limits[] = {{6, "禁回", p.overdoCount[level]},
                  {7, "禁点", p.overdoPoints[level]},
                  {8, "判期間", p.judgePeriod[level]},
                  {9, "禁期間", p.overdoPeriod[level]}};
    for (const auto& l : limits)
        if (l.value.toNumber() < 0)
            refuse(l.column, QString::fromUtf8(l.name), l.value.toText(),
                   QStringLiteral("負の数です（0 以上にしてください）"));
}

QString numberText(double v) {
    return shortestDecimal(v);
}

} // namespace

void readCriteriaTable(ProgramState& p, const QString& dataFolder) {
    const QString path = dataFolder + kCriteriaFileName;
    ItemReader items = ItemReader::open(path, kCriteriaFileName);
    int k = -1;
    while (!items.atEnd()) {
        ++k;
        if (k >= kCriteriaMaxLines)
            throw LoadError::forFile(
                kCriteriaFileName, path,
                QStringLiteral("行が多すぎます（見出しとレベル 1〜35 の 36 行までです）"));
        const int line = k + 1;
        p.targetTime[k] = columnValue<std::int32_t>(items.readNumber(), line, 0, path);
        p.minimumTime[k] = columnValue<std::int32_t>(items.readNumber(), line, 1, path);
        p.clearPoints[k] = columnValue<std::int32_t>(items.readNumber(), line, 2, path);
        p.clearCount[k] = columnValue<std::int16_t>(items.readNumber(), line, 3, path);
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
    for (int line = 2; line <= p.criteriaLines; ++line)
        checkLevelCriteria(p, line - 1, path);
}

void checkOfferedLevels(const ProgramState& p, const QString& dataFolder) {
    for (int level = 1; level <= kOfferedLevels; ++level) {
        if (p.minimumTime[level] < 1 || p.targetTime[level] < 1)
            throw LoadError::forFile(
                kCriteriaFileName, dataFolder + kCriteriaFileName,
                QStringLiteral(
                    "ﾚﾍﾞﾙ%1 の目標Time（%2）と最低Time（%3）は 1 秒以上でなければなりません")
                    .arg(level)
                    .arg(p.targetTime[level])
                    .arg(p.minimumTime[level]));
    }
}

QString criteriaFileText(const ProgramState& p, int lastLine) {
    QString out =
        QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\n");
    for (int k = 1; k <= lastLine && k < kLevelSlots; ++k) {
        QStringList items{numberText(p.targetTime[k]),     numberText(p.minimumTime[k]),
                          numberText(p.clearPoints[k]),    numberText(p.clearCount[k]),
                          shortestDecimal(p.pointRate[k]), p.overdoCount[k].toText(),
                          p.overdoPoints[k].toText(),      p.judgePeriod[k].toText(),
                          p.overdoPeriod[k].toText(),      p.criteriaCol10[k].toText(),
                          p.criteriaCol11[k].toText(),     p.criteriaCol12[k].toText()};
        out += joinItems(items) + u'\n';
    }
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
