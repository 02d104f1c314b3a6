// Code page 932 files (the DOS end-of-file mark among them), the item-list reader and the
// leading-number parse.
#include "roster/roster.h"
#include "startup/settings.h"
#include "support/testsupport.h"
#include "text/cp932.h"
#include "text/dateserial.h"
#include "text/itemlist.h"
#include "text/loaderror.h"
#include "text/numparse.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Cp932, RoundTripsWindowsExtensionsAndHalfWidthKana) {
    const QString text = QStringLiteral("①Ⅰ～ｱｲｳﾚﾍﾞﾙ漢字★先生");
    const QByteArray bytes = cp932::encode(text);
    // ① is 0x8740, Ⅰ 0x8754 and ～ (U+FF5E) 0x8160 in Windows-31J; ｱ is one byte.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("874087548160b1")));
    EXPECT_EQ(cp932::decode(bytes), text);
}

TEST(Cp932, FileWriteUsesCrLfAndReplacesWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(cp932::writeFile(path, QStringLiteral("一\n二\n")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray::fromHex("88ea0d0a93f10d0a"));
    EXPECT_EQ(*cp932::readFile(path), QStringLiteral("一\r\n二\r\n"));
}

// Windows maps every byte below 0x80 to the same code point, control characters included.
TEST(Cp932, ControlBytesAreTheirOwnCodePoints) {
    const QByteArray bytes("\x1a\x1c\x7f\x09");
    const QString text = QStringLiteral("\u001a\u001c\u007f\t");
    EXPECT_EQ(cp932::decode(bytes), text);
    EXPECT_EQ(cp932::encode(text), bytes);
}

// Editors of the DOS age end a file with the end-of-file mark 0x1A; a mark that more text
// follows stays for the reader to judge.
TEST(Cp932, FileReadDropsTheEndOfFileMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"1,2\r\n\x1a", QStringLiteral("1,2\r\n")},
        {"1,2\x1a", QStringLiteral("1,2")},
        {"1,2\r\n\x1a\x1a\r\n", QStringLiteral("1,2\r\n")},
        {"1,\x1a"
         "2\r\n",
         QStringLiteral("1,\u001a2\r\n")},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(cp932::readFile(path), c.text) << c.bytes.toHex().toStdString();
    }
}

// A school whose every settings file, criteria table, cue list and roster ends in the mark
// loads as it would without the marks.
TEST(Cp932, SettingsFilesEndingInTheEndOfFileMarkLoad) {
    QTemporaryDir dir;
    const QString program = makeSchool(dir.path());
    QDirIterator files(dir.path(), {QStringLiteral("*.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int marked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\x1a");
        ++marked;
    }
    EXPECT_EQ(marked, 5);
    AppState state;
    ASSERT_NO_THROW(loadSettings(state, program));
    EXPECT_EQ(state.program.criteriaLines, 5);
    EXPECT_EQ(state.program.targetTime[4], 150);
    EXPECT_EQ(state.installation.dataChangePassword, QStringLiteral("pass,word"));
    EXPECT_NO_THROW(readRoster(state, QDate(2026, 12, 11)));
}

TEST(Cp932, FixedFieldCutsOnCharacterBoundaries) {
    EXPECT_EQ(cp932::fixedField(QStringLiteral("12345"), 5), QByteArray("12345"));
    EXPECT_EQ(cp932::fixedField(QStringLiteral("12"), 5), QByteArray("12   "));
    EXPECT_EQ(cp932::fixedField(QString(), 5), QByteArray("     "));
    // Two double-byte characters take four bytes; the third would split, so a blank follows.
    EXPECT_EQ(cp932::fixedField(QStringLiteral("塾塾塾"), 5).size(), 5);
    EXPECT_EQ(cp932::fixedField(QStringLiteral("塾塾塾"), 5).right(1), QByteArray(" "));
    EXPECT_EQ(cp932::fixedField(QStringLiteral("1塾塾塾"), 5),
              cp932::encode(QStringLiteral("1塾塾")));
}

QStringList readAll(const QString& text) {
    ItemReader r(text, QStringLiteral("t.txt"), QStringLiteral("/x/t.txt"));
    QStringList items;
    while (!r.atEnd())
        items << r.readText();
    return items;
}

TEST(ItemReader, SplitsOnCommasAndLineBreaks) {
    struct Case {
        QString text;
        QStringList items;
    } cases[] = {
        {QStringLiteral("a,b\r\nc\r\n"), {"a", "b", "c"}},
        {QStringLiteral("  a  ,\tb \r\n"), {"a", "b"}},
        {QStringLiteral("\"a,b\",c\r\n"), {"a,b", "c"}},
        {QStringLiteral("\" a \"x,c"), {" a ", "c"}},
        {QStringLiteral("a\nb"), {"a", "b"}},
        {QStringLiteral("a\r\n\r\n"), {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.text), c.items) << c.text.toStdString();
}

TEST(ItemReader, LinesEndingInCommasCarryEmptyItems) {
    // The criteria file's lines: five items each, the last ones empty.
    ItemReader r(QStringLiteral("h1,h2,,,\r\n1,2,,,\r\n"), QStringLiteral("t"),
                 QStringLiteral("t"));
    QStringList items;
    for (int i = 0; i < 10; ++i)
        items << r.readText();
    EXPECT_EQ(items, (QStringList{"h1", "h2", "", "", "", "1", "2", "", "", ""}));
    EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, ReadingPastTheEndNamesTheFileAndTheItem) {
    ItemReader r(QStringLiteral("1,2\r\n"), QStringLiteral("共通データ.txt"),
                 QStringLiteral("/r/共通データ.txt"));
    EXPECT_EQ(r.readNumber(), 1);
    EXPECT_EQ(r.readNumber(), 2);
    try {
        r.readText();
        FAIL() << "expected an error";
    } catch (const LoadError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("共通データ.txt")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("/r/共通データ.txt")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("3 番目")));
    }
}

TEST(ItemReader, ValuesKeepTextOrNumber) {
    ItemReader r(QStringLiteral("7,abc,1.5,,禁回"), QStringLiteral("t"), QStringLiteral("t"));
    Value a = r.readValue(), b = r.readValue(), c = r.readValue(), d = r.readValue(),
          e = r.readValue();
    EXPECT_TRUE(a.isNumber);
    EXPECT_EQ(a.toText(), QStringLiteral("7"));
    EXPECT_FALSE(b.isNumber);
    EXPECT_EQ(b.toNumber(), 0);
    EXPECT_EQ(c.toText(), QStringLiteral("1.5"));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(e.toText(), QStringLiteral("禁回"));
}

TEST(ItemReader, MissingFileIsALoadError) {
    QTemporaryDir dir;
    EXPECT_THROW(
        ItemReader::open(dir.filePath(QStringLiteral("none.txt")), QStringLiteral("none.txt")),
        LoadError);
}

TEST(LeadingNumber, TakesTheLeadingNumberAndIgnoresTheRest) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},         {"abc", 0},  {"12345dudi", 12345}, {"00000dudi", 0}, {"3年生クラ", 3},
        {" 1 2 3", 123}, {"-7x", -7}, {"1.5", 1.5},         {".5", 0.5},      {"1e3", 1000},
        {"1e", 1},       {"+4", 4},   {"0123", 123},        {"目標Time", 0},  {"2.", 2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(LeadingNumber, WholeNumbersStayExactBeyondDoublePrecision) {
    EXPECT_EQ(leadingWholeNumber(u"999999999999999"), 999999999999999LL);
    EXPECT_EQ(leadingWholeNumber(u"123456789012345678"), 123456789012345678LL);
    EXPECT_EQ(leadingWholeNumber(u"12.9"), 12);
    EXPECT_EQ(leadingWholeNumber(u"x12"), 0);
    EXPECT_EQ(leadingWholeNumber(u"12a34"), 12);
}

TEST(NumberFormat, ShortestDecimalAndHalfEven) {
    EXPECT_EQ(shortestDecimal(1.5f), QStringLiteral("1.5"));
    EXPECT_EQ(shortestDecimal(1.1f), QStringLiteral("1.1"));
    EXPECT_EQ(shortestDecimal(60.0), QStringLiteral("60"));
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
}

// Minutes since sign-in on the menu and in the drill, from seconds since midnight.
TEST(MinutesSince, CountOnAcrossMidnightButNotAcrossARoundedSecond) {
    struct Case {
        int start, now, minutes;
    } cases[] = {
        {36000, 36000 + 125, 2},
        {23 * 3600 + 50 * 60, 5 * 60, 15}, // 23:50 to 00:05: not a negative count
        {36001, 36000, 0},                 // signed in at 10:00:00.6, rounded up
        {86399, 0, 0},                     // a rounded second just before midnight
        {86340, 59, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minutesSince(c.start, c.now), c.minutes) << c.start << " to " << c.now;
}

} // namespace
