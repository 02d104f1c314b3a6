// The criteria editor's table as text and back.
#include "teacher/criteriagrid.h"

#include "text/itemlist.h"
#include "text/numparse.h"

// "レベル" comes first so that grid column c is criteria column c; notNumbersQuestion relies on this
// when it looks up headings[c].
QStringList criteriaGridHeadings() {
    return QStringList{QStringLiteral("レベル")} + criteriaHeadings();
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
    // Entry 0 of texts is blank so that a column number indexes the table directly. Any number
    // outside the number columns gives an empty text.
    if (column < 1 || column > kCriteriaNumberColumns)
        return {};
    return QString::fromUtf8(texts[column]);
}

std::vector<QStringList> readCriteriaRows(const QString& dataFolder) {
    ItemReader items = ItemReader::open(dataFolder + kCriteriaFileName, kCriteriaFileName);
    std::vector<QStringList> rows;
    // Each row is kCriteriaColumns items read in turn, so rows are counted by items, not by line
    // breaks. Row k == 0 is the heading line: it is read, then dropped.
    for (int k = 0; !items.atEnd(); ++k) {
        QStringList row;
        for (int c = 0; c < kCriteriaColumns; ++c)
            row.append(items.readValue().toText());
        if (k > 0)
            rows.push_back(row);
    }
    return rows;
}

QString criteriaGridText(const std::vector<QStringList>& rows) {
    // The heading line comes from criteriaHeadingLine, not from the grid, so the saved file always
    // starts with the standard headings.
    QString text = criteriaHeadingLine() + u'\n';
    for (const QStringList& row : rows)
        text += joinItems(row) + u'\n';
    return text;
}

// Columns outside 1..kCriteriaNumberColumns hold free text, so any text passes there.
bool cellReadsAsNumber(int column, const QString& text) {
    return column < 1 || column > kCriteriaNumberColumns || isNumeric(text);
}

QString notNumbersQuestion(const std::vector<QStringList>& rows, const ProgramState& saved) {
    const QStringList headings = criteriaGridHeadings();
    QStringList cells, values;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int level = static_cast<int>(r) + 1;
        // The bound on rows[r].size() keeps a short row from being read past its end.
        for (int c = 1; c <= kCriteriaNumberColumns && c <= rows[r].size(); ++c) {
            if (cellReadsAsNumber(c, rows[r][c - 1]))
                continue;
            cells.append(QStringLiteral("レベル%1 の %2").arg(level).arg(headings[c]));
            // Columns 1-5 are saved as the number read; 6-9 keep the text, which counts as its
            // leading number.
            const QString item = criteriaLineItems(saved, level)[c - 1];
            values.append(isNumeric(item) ? item
                                          : QStringLiteral("「%1」（%2 と数えます）")
                                                .arg(item, shortestDecimal(leadingNumber(item))));
        }
    }
    if (cells.isEmpty())
        return {};
    return QStringLiteral("数として読めない値があります。\r\n%1\r\n記録される値: %2\r\n"
                          "記録しますか？")
        .arg(cells.join(QStringLiteral("、")), values.join(QStringLiteral("、")));
}
