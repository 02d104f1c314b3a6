// Row texts, sorting and filtering of the name list.
#include "roster/namelist.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>

// The first row of the list. The name screen shows it at row 0, so shown student rows start at row
// 1.
const QString kSeparatorRow = QStringLiteral("－－－－－－");

namespace {

// A full-width blank. It pads the gap after a name and the texts of figures that are zero.
const QChar kIdeographicSpace(0x3000);

// The last `width` characters of `blanks` blanks followed by the number, built in place.
QString rightAligned(std::int64_t value, int blanks, int width) {
    char16_t digits[24];
    int n = 0;
    const bool negative = value < 0;
    std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(value) : value;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative)
        digits[n++] = u'-';
    // Only the last min(width, total) characters of blanks+digits are written. Example: 42 with 2
    // blanks and width 3 gives total 4 and " 42". 123456 with 6 blanks and width 5 gives total 12,
    // so i runs 7..11 and keeps "23456".
    const int total = blanks + n; // the blanks, then the digits in reading order
    QString out(std::min(width, total), Qt::Uninitialized);
    QChar* at = out.data();
    for (int i = total - static_cast<int>(out.size()); i < total; ++i)
        *at++ = i < blanks ? QChar(u' ') : QChar(digits[n - 1 - (i - blanks)]);
    return out;
}

// The character count that the grade label, the blank and the name are filled up to. Rows of grade
// 0 or below get 11 unless option 1 is shown; every other row gets 9.
int fillWidth(int grade, int displayOption) {
    const bool preSchool = grade <= 0;
    return preSchool && displayOption != 1 ? 11 : 9;
}

// Option 0 shows today's rounds, option 3 shows all points, and options 1 and 2 show today's
// points. Each pairing matches the caption of the same index.
QString columnA(int displayOption, const StudentFigures& f) {
    switch (displayOption) {
    case 0:
        return roundsTodayText(f.roundsToday);
    case 3:
        return pointsAllText(f.pointsAll);
    default:
        return pointsTodayText(f.pointsToday);
    }
}

// Option 1 shows all points, option 2 shows today's rounds, and options 0 and 3 show all rounds.
QString columnB(int displayOption, const StudentFigures& f) {
    switch (displayOption) {
    case 1:
        return pointsAllText(f.pointsAll);
    case 2:
        return roundsTodayText(f.roundsToday);
    default:
        return roundsAllText(f.roundsAll);
    }
}

// The "*" that displayPart and the shown-row texts end at, followed by the student number.
QString numberSuffix(int number) {
    return u'*' + QString::number(number);
}

} // namespace

// Indexed by display option, 0..3, in the order the radio buttons are built.
const QStringList& displayOptionCaptions() {
    static const QStringList captions = {
        QStringLiteral("回数(今日／今まで）"), QStringLiteral("ポイント（今日／今まで）"),
        QStringLiteral("本日（ポイント／回数）"), QStringLiteral("今まで（ポイント／回数）")};
    return captions;
}

// Sized by student number, so a roster number indexes it directly.
std::vector<StudentFigures> studentFigures(const ResultsTables& results) {
    std::vector<StudentFigures> figures(kStudentSlots);
    // The tables keep a level's students side by side: level by level, they are read in order.
    std::vector<float> roundsToday(kStudentSlots); // the table holds single-precision counts
    // Today's rounds are added up in float, so each addition rounds to single precision. The
    // result is copied into the double field only after all levels are summed.
    for (int level = 1; level <= kMaxLevel; ++level)
        for (int number = 0; number < kStudentSlots; ++number) {
            StudentFigures& f = figures[static_cast<std::size_t>(number)];
            roundsToday[static_cast<std::size_t>(number)] += results.countToday(number, level);
            f.pointsToday += results.pointsToday(number, level);
            f.roundsAll += results.countAll(number, level);
            f.pointsAll += results.pointsAll(number, level);
        }
    for (std::size_t number = 0; number < figures.size(); ++number)
        figures[number].roundsToday = roundsToday[number];
    return figures;
}

// A zero count shows blanks rather than "0回". llround turns a float sum such as 2.9999998 into 3.
QString roundsTodayText(double sum) {
    if (sum == 0)
        return QStringLiteral("     ");
    return rightAligned(std::llround(sum), 2, 3) + u'回';
}

// A zero sum shows two blanks and an ideographic space instead of digits.
QString pointsTodayText(std::int64_t sum) {
    if (sum == 0)
        return QStringLiteral("  ") + kIdeographicSpace;
    return rightAligned(sum, 3, 4);
}

// A zero sum shows five blanks and an ideographic space in place of the digits and "回".
QString roundsAllText(std::int64_t sum) {
    if (sum == 0)
        return QStringLiteral("     ") + kIdeographicSpace;
    return rightAligned(sum, 6, 5) + u'回';
}

QString pointsAllText(std::int64_t sum) {
    if (sum == 0)
        return QStringLiteral("       ");
    return rightAligned(sum, 6, 7);
}

// The grade is the school year minus the birth year minus 6. Its label, a blank and the name are
// the item that the fill pads out.
QString nameRowText(const RosterRecord& record, int schoolYear, int displayOption,
                    const StudentFigures& figures) {
    const int grade = gradeNumber(schoolYear, record.birthYear);
    const QString name = trimNameBlanks(record.name);
    const QString label = listGradeLabel(grade);
    const qsizetype item = label.size() + 1 + name.size();
    // A name too long for the fill simply gets none.
    const qsizetype fill = std::max<qsizetype>(0, fillWidth(grade, displayOption) - item);
    QString row;
    // Room for the four year digits, the item and fill, plus 24 for both columns, "/", "*" and the
    // number.
    row.reserve(4 + item + fill + 24);
    // Leading zeros are kept, so 987 becomes "0987". The text then sorts by birth year, and
    // buildNameListing reads the year back from the first four characters.
    int year = record.birthYear; // 0..9999, written as four digits
    for (int div = 1000; div > 0; div /= 10)
        row += QChar(u'0' + (year / div) % 10);
    row += label;
    row += u' ';
    row += name;
    row += QString(fill, kIdeographicSpace);
    row += columnA(displayOption, figures);
    row += u'/';
    row += columnB(displayOption, figures);
    row += numberSuffix(record.number);
    return row;
}

// Cuts the four year digits off the front and everything from the last "*" off the end.
QString displayPart(const NameRow& row) {
    // The number holds no "*", so the last one is the separator whatever the name holds.
    return row.text.mid(4, row.text.lastIndexOf(u'*') - 4);
}

void sortRows(std::vector<NameRow>& rows) {
    // Each row's sort key is computed once. stable_sort keeps rows with equal keys in roster file
    // order, and the rows are then moved into place by their saved index.
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    std::vector<std::pair<QCollatorSortKey, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(collator.sortKey(rows[i].text), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<NameRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

NameListing buildNameListing(AppState& state, const QDate& today, int displayOption,
                             const QString& filter) {
    NameListing listing;
    // readRoster throws for a bad roster before any row is built. It also refills the roster
    // tables used below.
    const std::vector<RosterEntry> listed = readRoster(state, today);
    const int schoolYear = state.roster.schoolYear;
    const std::vector<StudentFigures> figures = studentFigures(state.results);
    listing.buffer.reserve(listed.size());
    for (const RosterEntry& entry : listed) {
        const int number = entry.record.number;
        listing.buffer.push_back({nameRowText(entry.record, schoolYear, displayOption,
                                              figures[static_cast<std::size_t>(number)]),
                                  number});
    }
    sortRows(listing.buffer);

    // Read backwards: the youngest first.
    for (auto row = listing.buffer.rbegin(); row != listing.buffer.rend(); ++row) {
        // The year is read back from the row text, so the filter uses the same grade as the row's
        // label.
        const int birthYear = row->text.left(4).toInt();
        if (!gradeFilter(filter, gradeNumber(schoolYear, birthYear)))
            continue;
        // shown, numberRows and numbers grow together. Entry i of each belongs to the same shown
        // row, which is list row i+1.
        listing.shown << displayPart(*row);
        listing.numberRows << row->text.mid(4); // the display part, "*" and the number
        listing.numbers.push_back(row->number);
    }
    return listing;
}
