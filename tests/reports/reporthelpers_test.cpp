// The shared report pieces: marks, grade filter, name cells and aligned numbers.
#include "reports/reporthelpers.h"

#include <gtest/gtest.h>

namespace {

// Grades 1 to 6 are expected to give circled digits and 7 to 9 Roman numerals from Ⅰ. Any other
// grade, including 0, 10 and negatives, gives a full-width space.
TEST(GradeMark, MarksElementaryAndJuniorHighOnly) {
    const struct {
        int grade;
        const char16_t* mark;
    } cases[] = {{1, u"①"}, {4, u"④"},  {6, u"⑥"},   {7, u"Ⅰ"},
                 {9, u"Ⅲ"}, {0, u"　"}, {10, u"　"}, {-3, u"　"}};
    // The grade is streamed into the failure message so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(gradeMark(c.grade), QString::fromUtf16(c.mark)) << c.grade;
}

// "全学年" passes any grade, and "家族" passes grades 13 and 0. The group and single-grade names pass
// only their own grades, and an empty filter or "高１" passes nothing.
TEST(ReportGradeFilter, NameScreenGroupsPlusFamily) {
    const struct {
        const char16_t* filter;
        int grade;
        bool shown;
    } cases[] = {
        {u"全学年", -2, true},     {u"全学年", 14, true},    {u"家族", 13, true},
        {u"家族", 0, true},        {u"中学生全体", 7, true}, {u"中学生全体", 10, false},
        {u"小学生全体", 0, false}, {u"小学生全体", 6, true}, {u"中１", 7, true},
        {u"中１", 8, false},       {u"小４", 4, true},       {u"", 4, false},
        {u"高１", 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportGradeFilter(QString::fromUtf16(c.filter), c.grade), c.shown)
            << QString::fromUtf16(c.filter).toStdString() << " " << c.grade;
}

TEST(NameCells, PadCutAndTrim) {
    // A short name is padded with full-width spaces to five characters, so "山田" gets three.
    EXPECT_EQ(nameCell(QStringLiteral("山田")), QStringLiteral("山田　　　"));
    EXPECT_EQ(nameCell(QStringLiteral("寿限無寿限無寿")), QStringLiteral("寿限無寿限"));
    EXPECT_EQ(nameCell(QStringLiteral("山田　太郎          ")), QStringLiteral("山田　太郎"));
    EXPECT_EQ(nameCell(QString()), QStringLiteral("　　　　　"));
    // The date lists trim both ends and add only four spaces.
    EXPECT_EQ(shortName(QStringLiteral("  林  ")), QStringLiteral("林　　　　"));
    // An empty name gets only four pads, while "林" reaches five.
    EXPECT_EQ(shortName(QString()), QStringLiteral("　　　　"));
    EXPECT_EQ(shortName(QStringLiteral("長谷川みどり")), QStringLiteral("長谷川みど"));
}

TEST(RowMarks, CurrentStudentGetsDots) {
    // The row whose number equals the current student gets ●; any other row gets the circled form
    // of its third argument.
    EXPECT_EQ(rowMark(5, 5, 4), QStringLiteral("●"));
    EXPECT_EQ(rowMark(6, 5, 4), QStringLiteral("④"));
    EXPECT_EQ(endMark(5, 5), QStringLiteral("●"));
    EXPECT_EQ(endMark(6, 5), QStringLiteral("　"));
    // No current student: nobody is marked, not even a number 0.
    EXPECT_EQ(rowMark(0, 0, 4), QStringLiteral("④"));
}

TEST(RightAligned, PadsAndKeepsLastCharacters) {
    EXPECT_EQ(rightAligned(45, 6), QStringLiteral("    45"));
    EXPECT_EQ(rightAligned(5, 6), QStringLiteral("     5"));
    // A number wider than the field keeps its last characters: 1234 in three gives "234", and 100
    // in two gives "00".
    EXPECT_EQ(rightAligned(1234, 3), QStringLiteral("234"));
    EXPECT_EQ(rightAligned(100, 2), QStringLiteral("00"));
    EXPECT_EQ(rightAligned(3, 2), QStringLiteral(" 3"));
}

} // namespace
