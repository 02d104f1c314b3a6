// The roster reader, the grade rule, labels and filters, and the name screen's read.
#include "roster/roster.h"

#include "text/cp932.h"
#include "text/loaderror.h"
#include "text/numparse.h"

#include <algorithm>
#include <array>
#include <cmath>

// rosterPath appends this directly to the root folder text.
const QString kRosterFileName = QStringLiteral("新名簿.txt");

namespace {

// Field names for messages, indexed by the field's position in a line.
const std::array<const char16_t*, kRosterFields> kFieldNames = {
    u"生徒番号", u"生まれ年", u"予備番号1", u"予備番号2", u"名前", u"区分", u"予備1", u"予備2"};

// Where a problem was found, for the message: the line and, when it concerns one field, which.
[[noreturn]] void fail(const QString& path, int line, const QString& problem) {
    // Every problem ends the read with a RosterError whose text is "<line> 行目: <problem>".
    throw RosterError(LoadError::forFile(kRosterFileName, path,
                                         QStringLiteral("%1 行目: %2").arg(line).arg(problem)));
}

// Only half-width space and tab; an ideographic space counts as text.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The fields of one line as views into the text; more than eight are counted but not kept.
struct LineFields {
    static constexpr int kKept = kRosterFields;
    std::array<QStringView, kKept> field{};
    int count = 0;
    bool extraNotEmpty = false;
};

// Splits one line into its fields: a quoted field keeps its commas, an unquoted one runs to
// the next comma with the blanks around it dropped.
LineFields splitFields(QStringView line, const QString& path, int lineNo) {
    LineFields out;
    qsizetype pos = 0;
    for (;;) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        QStringView field;
        if (pos < line.size() && line[pos] == u'"') {
            qsizetype close = line.indexOf(u'"', pos + 1);
            if (close < 0)
                fail(path, lineNo,
                     QStringLiteral("%1 番目の項目の「\"」が閉じていません").arg(out.count + 1));
            field = line.mid(pos + 1, close - pos - 1);
            pos = close + 1;
            // Whatever stands between the closing quote and the comma is not part of the field.
            while (pos < line.size() && line[pos] != u',')
                ++pos;
        } else {
            qsizetype start = pos;
            while (pos < line.size() && line[pos] != u',')
                ++pos;
            qsizetype end = pos;
            while (end > start && isBlank(line[end - 1]))
                --end;
            field = line.mid(start, end - start);
        }
        if (out.count < LineFields::kKept)
            out.field[static_cast<std::size_t>(out.count)] = field;
        else if (!field.isEmpty())
            out.extraNotEmpty = true;
        ++out.count;
        if (pos >= line.size())
            return out;
        ++pos; // the comma
    }
}

// Plain decimal digits with an optional minus sign: the common case, read without detours.
std::optional<int> plainInteger(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    if (i == text.size() || text.size() - i > 9)
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// A whole number field: empty reads as 0; anything else must be a number.
int wholeField(const LineFields& fields, int index, const QString& path, int lineNo) {
    const QStringView text = fields.field[static_cast<std::size_t>(index)];
    // A field of only blanks reads as 0.
    if (text.trimmed().isEmpty())
        return 0;
    if (auto plain = plainInteger(text))
        return *plain;
    const QString name = QString::fromUtf16(kFieldNames[static_cast<std::size_t>(index)]);
    // When isNumeric accepts the text, its leading number is used if within 1e9. That value is
    // rounded half to even: "2.5" gives 2 and "3.5" gives 4.
    if (!isNumeric(text))
        fail(path, lineNo,
             QStringLiteral("%1 番目の項目（%2）「%3」が数ではありません")
                 .arg(index + 1)
                 .arg(name, text.toString()));
    double value = leadingNumber(text);
    if (std::fabs(value) > 1e9)
        fail(path, lineNo,
             QStringLiteral("%1 番目の項目（%2）「%3」が大きすぎます")
                 .arg(index + 1)
                 .arg(name, text.toString()));
    return static_cast<int>(roundHalfEven(value));
}

// The spare numbers are kept but never used: a stray text there reads leniently.
std::int16_t spareNumber(QStringView text) {
    // Never fails. Out-of-range values clamp to the int16 range, so "40000" reads as 32767 and
    // "-40000" as -32768.
    if (auto plain = plainInteger(text); plain && *plain >= -32768 && *plain <= 32767)
        return static_cast<std::int16_t>(*plain);
    double v = leadingNumber(text);
    if (v > 32767)
        return 32767;
    if (v < -32768)
        return -32768;
    return static_cast<std::int16_t>(roundHalfEven(v));
}

// The 20-character form; the empty texts of most lines share one blank text.
QString fixedField(QStringView text) {
    // Built once. Longer texts are cut to kRosterTextWidth, and shorter ones are padded with
    // half-width blanks.
    static const QString blank = fixedText(QString());
    if (text.isEmpty())
        return blank;
    QString out = text.left(kRosterTextWidth).toString();
    out.resize(kRosterTextWidth, u' ');
    return out;
}

RosterEntry parseLine(QStringView line, const QString& path, int lineNo) {
    // The field count is checked before any value is read. Too few fields is an error, and so is a
    // non-empty field past the eighth.
    const LineFields fields = splitFields(line, path, lineNo);
    if (fields.count < kRosterFields)
        fail(path, lineNo,
             QStringLiteral("項目が足りません（%1 項目のはずが %2 項目で行が終わっています）")
                 .arg(kRosterFields)
                 .arg(fields.count));
    if (fields.extraNotEmpty)
        fail(path, lineNo,
             QStringLiteral("項目が多すぎます（%1 項目のはずが %2 項目あります）")
                 .arg(kRosterFields)
                 .arg(fields.count));
    RosterEntry entry;
    entry.line = lineNo;
    int number = wholeField(fields, 0, path, lineNo);
    // Numbers outside 0..kMaxStudent are refused here, so every later per-number lookup gets a
    // number in that range.
    if (number < 0 || number > kMaxStudent)
        fail(path, lineNo,
             QStringLiteral("生徒番号 %1 は使えません（0 から %2 までです）")
                 .arg(number)
                 .arg(kMaxStudent));
    int birthYear = wholeField(fields, 1, path, lineNo);
    // 0..9999, so nameRowText always writes exactly four digits.
    if (birthYear < 0 || birthYear > 9999)
        fail(path, lineNo,
             QStringLiteral("生まれ年 %1 は 4 桁の西暦年ではありません").arg(birthYear));
    entry.record.number = static_cast<std::int16_t>(number);
    entry.record.birthYear = static_cast<std::int16_t>(birthYear);
    entry.record.spareNumber1 = spareNumber(fields.field[2]);
    entry.record.spareNumber2 = spareNumber(fields.field[3]);
    entry.record.name = fixedField(fields.field[4]);
    // The status field decides, in listedOnNameScreen, whether the line is listed.
    entry.status = wholeField(fields, 5, path, lineNo);
    entry.record.spareText1 = fixedField(fields.field[6]);
    entry.record.spareText2 = fixedField(fields.field[7]);
    return entry;
}

// Blanks and control characters only (an old end-of-file mark 0x1A among them).
bool isEmptyLine(QStringView line) {
    // Lines that are skipped still count toward line numbers, so messages name the physical line.
    for (QChar c : line)
        if (!isBlank(c) && c.unicode() >= 0x20 && c.unicode() != 0x7F)
            return false;
    return true;
}

} // namespace

// Trims only half-width spaces at both ends: "  ab  " gives "ab". Tabs and ideographic spaces
// stay.
QString trimNameBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

QString rosterPath(const InstallationState& installation) {
    return installation.rootFolder + kRosterFileName;
}

// Cuts the text to width characters or pads it with half-width blanks to that width.
QString fixedText(const QString& text, int width) {
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), u' ');
}

std::vector<RosterEntry> parseRosterText(const QString& text, const QString& path) {
    std::vector<RosterEntry> entries;
    QStringView rest(text);
    // A leading byte-order mark is dropped so it does not join the first field.
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.mid(1);
    int lineNo = 0;
    qsizetype pos = 0;
    while (pos < rest.size()) {
        qsizetype end = pos;
        // CR, LF and CRLF each end one line; a CRLF pair counts once.
        while (end < rest.size() && rest[end] != u'\r' && rest[end] != u'\n')
            ++end;
        QStringView line = rest.mid(pos, end - pos);
        ++lineNo;
        // The first bad line throws, so no entries are returned for a bad file.
        if (!isEmptyLine(line))
            entries.push_back(parseLine(line, path, lineNo));
        pos = end;
        if (pos < rest.size() && rest[pos] == u'\r')
            ++pos;
        if (pos < rest.size() && rest[pos] == u'\n')
            ++pos;
    }
    return entries;
}

std::vector<RosterEntry> parseRosterFile(const QString& path) {
    QString why;
    // Decodes the file as CP932. A read failure becomes a RosterError carrying the reason.
    auto text = cp932::readFile(path, &why);
    if (!text)
        throw RosterError(LoadError::forFile(kRosterFileName, path, why));
    return parseRosterText(*text, path);
}

// Months before the start month belong to the previous school year. With start month 4, a February
// date in year Y gives Y-1.
int schoolYearFor(const QDate& today, const Value& schoolYearStartMonth) {
    int year = today.year();
    if (today.month() < schoolYearStartMonth.toNumber())
        --year;
    return year;
}

// Example: school year 2023 and birth year 2016 give grade 1.
int gradeNumber(int schoolYear, int birthYear) {
    return schoolYear - birthYear - 6;
}

// Grades 0..10 map to full-width labels. Any other grade gives none.
std::optional<QString> fullGradeLabel(int grade) {
    static const QStringList labels = {
        QStringLiteral("幼３"), QStringLiteral("小１"), QStringLiteral("小２"),
        QStringLiteral("小３"), QStringLiteral("小４"), QStringLiteral("小５"),
        QStringLiteral("小６"), QStringLiteral("中１"), QStringLiteral("中２"),
        QStringLiteral("中３"), QStringLiteral("高１")};
    if (grade < 0 || grade >= labels.size())
        return std::nullopt;
    return labels[grade];
}

QString listGradeLabel(int grade) {
    static const QStringList labels = {
        QStringLiteral("幼-"), QStringLiteral("幼1"), QStringLiteral("幼2"), QStringLiteral("幼3"),
        QStringLiteral("小1"), QStringLiteral("小2"), QStringLiteral("小3"), QStringLiteral("小4"),
        QStringLiteral("小5"), QStringLiteral("小6"), QStringLiteral("中1"), QStringLiteral("中2"),
        QStringLiteral("中3"), QStringLiteral("高1"), QStringLiteral("高2"), QStringLiteral("高3"),
        QStringLiteral("大+")};
    // Clamping to -3..13 and offsetting by 3 indexes the 17 labels: grade -5 gives "幼-", grade 1
    // gives "小1", and grade 20 gives "大+".
    return labels[std::clamp(grade, -3, 13) + 3];
}

const QStringList& gradeFilterTexts() {
    static const QStringList texts = {
        QStringLiteral("全学年"), QStringLiteral("中学生全体"), QStringLiteral("小学生全体"),
        QStringLiteral("中３"),   QStringLiteral("中２"),       QStringLiteral("中１"),
        QStringLiteral("小６"),   QStringLiteral("小５"),       QStringLiteral("小４"),
        QStringLiteral("小３"),   QStringLiteral("小２"),       QStringLiteral("小１")};
    return texts;
}

// Any text not matched below, including an empty one, shows no student.
bool gradeFilter(const QString& filter, int grade) {
    if (filter == QStringLiteral("全学年"))
        return true;
    if (filter == QStringLiteral("中学生全体"))
        return grade >= 7 && grade <= 9;
    if (filter == QStringLiteral("小学生全体"))
        return grade >= 1 && grade <= 6;
    // One year: "中３".."中１" and "小６".."小１" are the full-width labels of their grade.
    for (int g = 1; g <= 9; ++g)
        if (filter == fullGradeLabel(g))
            return grade == g;
    return false;
}

void rememberStudent(RosterTables& tables, const RosterEntry& entry, int schoolYear,
                     NameForm nameForm) {
    const int number = entry.record.number;
    // The tables are per number, so a later line with the same number overwrites an earlier one.
    tables.studentNames[number] =
        nameForm == NameForm::Padded ? entry.record.name : trimNameBlanks(entry.record.name);
    tables.studentBirthYears[number] = entry.record.birthYear;
    // Grades outside 0..10 leave the previous label in place.
    if (auto label = fullGradeLabel(gradeNumber(schoolYear, entry.record.birthYear)))
        tables.studentGradeLabels[number] = *label;
}

bool listedOnNameScreen(int status, const Value& commonItem3) {
    // Status 0 is always listed. Status 2 is listed only when the common item 3 is 1; any other
    // status never is.
    if (status == 2 && commonItem3.toNumber() == 1)
        status = 0;
    return status == 0;
}

namespace {

// The students the name screen lists, in file order. More than 5,000 of them, a listed number 0
// (whose rounds the results loader never counts) and a number on two listed lines (two children
// whose results would be merged under one name) are refused, naming the line and the number.
std::vector<RosterEntry> listedStudents(const std::vector<RosterEntry>& entries,
                                        const Value& commonItem3, const QString& path) {
    std::vector<RosterEntry> listed;
    for (const RosterEntry& entry : entries) {
        if (!listedOnNameScreen(entry.status, commonItem3))
            continue;
        // Fails on the first listed line past the limit, naming that line.
        if (static_cast<int>(listed.size()) == kMaxListedStudents)
            fail(path, entry.line,
                 QStringLiteral("名簿に載せる生徒が %1 人を超えています").arg(kMaxListedStudents));
        listed.push_back(entry);
    }
    // Holds the first listed line of each number. Lines start at 1, so 0 means not seen yet.
    std::vector<int> listedLine(kRosterSlots, 0);
    for (const RosterEntry& entry : listed) {
        const int number = entry.record.number;
        if (number == 0)
            fail(path, entry.line,
                 QStringLiteral("生徒番号 0 の生徒は名簿に載せられません（0 番の成績は数えられ"
                                "ません）。1 から %1 までの番号にしてください")
                     .arg(kMaxStudent));
        int& first = listedLine[static_cast<std::size_t>(number)];
        if (first != 0)
            fail(path, entry.line,
                 QStringLiteral("生徒番号 %1 は %2 行目の生徒と同じです。名簿に載る生徒には一人"
                                "ずつ別の番号を付けてください（同じ番号の二人の成績は混ざります）")
                     .arg(number)
                     .arg(first));
        first = entry.line;
    }
    return listed;
}

} // namespace

std::vector<RosterEntry> readRoster(AppState& state, const QDate& today) {
    // Every check runs before state.roster is touched, so a throw leaves the tables as they were.
    const QString path = rosterPath(state.installation);
    const int schoolYear = schoolYearFor(today, state.installation.schoolYearStartMonth);
    std::vector<RosterEntry> entries = parseRosterFile(path);
    const std::vector<RosterEntry> listed =
        listedStudents(entries, state.installation.commonItem3, path);

    // The whole file is good: only now are the tables changed.
    RosterTables& tables = state.roster;
    tables.schoolYear = schoolYear;
    // All lines are remembered, listed or not, in file order, so the last line of a number wins.
    for (const RosterEntry& entry : entries)
        rememberStudent(tables, entry, schoolYear, NameForm::Padded);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Listed records are stored from index 1, matching the list's rows below the separator.
        tables.rosterRecords[i + 1] = listed[i].record;
        tables.rosterNumbers[i + 1] = listed[i].record.number;
    }
    tables.rosterCount = static_cast<int>(listed.size());
    return listed;
}

QStringList rosterWarnings(const InstallationState& installation) {
    const QString path = rosterPath(installation);
    const std::vector<RosterEntry> entries = parseRosterFile(path);
    // Called for its checks alone: any roster error throws here, as readRoster would.
    listedStudents(entries, installation.commonItem3, path);

    // A number given again after its student left: the old line stays, not listed. The
    // program starts, and every per-number table holds the last line's name.
    std::vector<std::vector<const RosterEntry*>> linesOf(kRosterSlots);
    for (const RosterEntry& entry : entries)
        linesOf[static_cast<std::size_t>(entry.record.number)].push_back(&entry);
    QStringList warnings;
    for (const auto& same : linesOf) {
        if (same.size() < 2)
            continue;
        QString lines;
        for (std::size_t i = 0; i < same.size(); ++i) {
            // The lines are joined as "3 行目、8 行目と 12 行目": "、" between them and "と " before the
            // last.
            if (i > 0)
                lines += i + 1 == same.size() ? QStringLiteral("と ") : QStringLiteral("、");
            lines += QStringLiteral("%1 行目").arg(same[i]->line);
        }
        const RosterEntry& last = *same.back();
        warnings.append(QStringLiteral("「%1」（%2）: 生徒番号 %3 が %4にあります。名簿に載るのは"
                                       "このうち一行までなので起動できますが、名前を選んだ後の画面"
                                       "、データ処理と成績表には %5 行目の名前「%6」が出ます")
                            .arg(kRosterFileName, path)
                            .arg(last.record.number)
                            .arg(lines)
                            .arg(last.line)
                            .arg(trimNameBlanks(last.record.name)));
    }
    return warnings;
}
