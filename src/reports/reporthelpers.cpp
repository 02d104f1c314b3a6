// Shared cells, marks and the report grade filter.
#include "reports/reporthelpers.h"

#include "roster/roster.h"
#include "state/rostertables.h"

#include <QStringList>

namespace {

// The ideographic space is one full-width character, the width of two half-width ones in the
// report's face. Padding with it keeps the columns aligned.
const QChar kIdeographicSpace(0x3000);

// Length is counted in characters. Example: "山田" at length 5 becomes "山田" plus three ideographic
// spaces; a 7-character name is cut to its first 5.
QString padOrCut(const QString& text, int length) {
    if (text.size() >= length)
        return text.left(length);
    return text + QString(length - text.size(), kIdeographicSpace);
}

} // namespace

QString gradeMark(int grade) {
    static const QString marks[] = {QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"),
                                    QStringLiteral("④"), QStringLiteral("⑤"), QStringLiteral("⑥"),
                                    QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ")};
    if (grade >= 1 && grade <= 9)
        return marks[grade - 1];
    // A grade outside 1..9, such as 0, still yields one full-width character, so the row keeps its
    // width.
    return QString(kIdeographicSpace);
}

bool reportGradeFilter(const QString& filterText, int grade) {
    // "家族" is checked first and never reaches gradeFilter.
    return filterText == u"家族" || gradeFilter(filterText, grade);
}

int reportGradeNumber(const RosterTables& roster, int student) {
    return gradeNumber(roster.schoolYear,
                       roster.studentBirthYears[static_cast<std::size_t>(student)]);
}

// Only U+0020 is trimmed, unlike QString::trimmed. Example: "  山 田  " becomes "山 田".
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString trimTrailingBlanks(const QString& text) {
    qsizetype last = text.size();
    while (last > 0 && text[last - 1] == u' ')
        --last;
    return text.left(last);
}

QString nameCell(const QString& name) {
    return padOrCut(trimTrailingBlanks(name), 5);
}

QString shortName(const QString& name) {
    // Example: "太郎" plus four spaces, cut to 5, gives "太郎" followed by three ideographic spaces.
    return (trimBlanks(name) + QString(4, kIdeographicSpace)).left(5);
}

QString rowMark(int student, int currentStudent, int grade) {
    // A currentStudent of 0 never matches, even for student 0.
    return student == currentStudent && currentStudent != 0 ? QStringLiteral("●")
                                                            : gradeMark(grade);
}

QString endMark(int student, int currentStudent) {
    return student == currentStudent && currentStudent != 0 ? QStringLiteral("●")
                                                            : QString(kIdeographicSpace);
}

QString rightAligned(const QString& text, int width) {
    // Overlong text keeps its last characters. Example: "123456" at width 5 gives "23456", and -5
    // at width 3 gives " -5".
    if (text.size() >= width)
        return text.right(width);
    return QString(width - text.size(), u' ') + text;
}

QString rightAligned(long long number, int width) {
    return rightAligned(QString::number(number), width);
}
