// The criteria editor's table as text and back.
#include "teacher/criteriagrid.h"

#include "startup/criteria.h"
#include "text/itemlist.h"
#include "text/numparse.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kFileColumns = kGridColumns - 1;
constexpr int kNumberColumns = 9;

template <typename Int> Int wholeNumber(const QString& text) {
    const double r = static_cast<double>(roundHalfEven(leadingNumber(text)));
    return static_cast<Int>(std::clamp(r, double(std::numeric_limits<Int>::min()),
                                       double(std::numeric_limits<Int>::max())));
}

} // namespace

QStringList criteriaGridHeadings() {
    return {QStringLiteral("レベル"),
            QStringLiteral("目標Time"),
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
}

QString criteriaColumnExplanation(int column) {
    static const char* const texts[] = {
        "",
        "合格基準タイム\r\n　大部分の人ががんばったら出せそうなタイムにしてください",
        "合格最低ラインタイム\r\n  この５倍が時間切れになります",
        "目標ポイント\r\n　　 目標ポイント",
        "目標回数\r\n　　 目標回数",
        "ポイント倍率\r\n  ポイントを何倍にして加算するか\r\n"
        "  むずかしいレベルや生徒のいやがるレベルは高くしてください",
        "やりすぎ禁止回数\r\n  何回やったらやりすぎ禁止にするか\r\n  ",
        "やりすぎ禁止ポイント\r\n  何ポイントとったらやりすぎ禁止にするか\r\n ",
        "合格判定をする日数\r\n　何日前からのポイントを有効にするか",
        "やりすぎ判定をする日数\r\n　何日前からのポイントを有効にするか",
    };
    if (column < 1 || column > kNumberColumns)
        return {};
    return QString::fromUtf8(texts[column]);
}

std::vector<QStringList> readCriteriaRows(const QString& dataFolder) {
    ItemReader items = ItemReader::open(dataFolder + kCriteriaFileName, kCriteriaFileName);
    std::vector<QStringList> rows;
    for (int k = 0; !items.atEnd(); ++k) {
        QStringList row;
        for (int c = 0; c < kFileColumns; ++c)
            row.append(items.readValue().toText());
        if (k > 0)
            rows.push_back(row);
    }
    return rows;
}

bool cellReadsAsNumber(int column, const QString& text) {
    return column < 1 || column > kNumberColumns || isNumeric(text);
}

QStringList cellsNotNumbers(const std::vector<QStringList>& rows) {
    const QStringList headings = criteriaGridHeadings();
    QStringList out;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 1; c <= kNumberColumns && c <= rows[r].size(); ++c)
            if (!cellReadsAsNumber(c, rows[r][c - 1]))
                out.append(QStringLiteral("レベル%1 の %2").arg(r + 1).arg(headings[c]));
    return out;
}

ProgramState criteriaFromRows(const ProgramState& program, const std::vector<QStringList>& rows) {
    ProgramState p = program;
    for (std::size_t r = 0; r < rows.size() && r + 1 < kLevelSlots; ++r) {
        const std::size_t k = r + 1;
        const auto item = [&](int c) { return c < rows[r].size() ? rows[r][c] : QString(); };
        p.targetTime[k] = wholeNumber<std::int32_t>(item(0));
        p.minimumTime[k] = wholeNumber<std::int32_t>(item(1));
        p.clearPoints[k] = wholeNumber<std::int32_t>(item(2));
        p.clearCount[k] = wholeNumber<std::int16_t>(item(3));
        p.pointRate[k] = leadingNumber(item(4));
        p.overdoCount[k] = Value::fromItem(item(5));
        p.overdoPoints[k] = Value::fromItem(item(6));
        p.judgePeriod[k] = Value::fromItem(item(7));
        p.overdoPeriod[k] = Value::fromItem(item(8));
        p.criteriaCol10[k] = Value::fromItem(item(9));
        p.criteriaCol11[k] = Value::fromItem(item(10));
        p.criteriaCol12[k] = Value::fromItem(item(11));
    }
    return p;
}
