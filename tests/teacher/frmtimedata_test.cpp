// The criteria editor driven offscreen by keys and clicks: the hand-over from the menu's panel
// and back, the grid as read, moving and typing in the edit box, the yellow and red cells, the
// copy down, saving and the criteria the next round plays by, and the distribution beside it.
#include "drill/round.h"
#include "menu/seisekitime1.h"
#include "support/school.h"
#include "teacher/frmtimedata.h"
#include "text/cp932.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSchoolTable =
    QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n"
                   "60,90,300,20,1,0,0,7,1,,,\r\n"
                   "80,120,300,20,1.5,10,0,7,1,,,\r\n"
                   "100,150,300,20,2,0,3000,14,2,,,\r\n"
                   "150,220,300,20,3,0,0,30,1,,,\r\n");
const QString kAskOnLeaving =
    QStringLiteral("confirm|注意|データが変更されています。記録しますか？");

class TimeDataEditor : public ::testing::Test {
protected:
    App& app() { return *school.app; }
    FrmTimeData* open() {
        app().showTimeData();
        FrmTimeData* f = app().screen<FrmTimeData>();
        EXPECT_NE(f, nullptr);
        return f;
    }
    QByteArray fileBytes() {
        QFile file(app().state().installation.dataFolder + QStringLiteral("タイム回数データ.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QString fileText() { return cp932::decode(fileBytes()); }
    static QString at(FrmTimeData* f, int row, int column) {
        return f->MSFlexGrid1->item(row, column)->text();
    }
    static bool yellow(FrmTimeData* f, int row, int column) {
        return f->MSFlexGrid1->item(row, column)->background().color() == QColor(0xFFFF00);
    }
    static void key(FrmTimeData* f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(f->Gridinputtext, k, m);
    }
    static void clickCell(FrmTimeData* f, int row, int column) {
        const QRect r = f->MSFlexGrid1->visualItemRect(f->MSFlexGrid1->item(row, column));
        QTest::mouseClick(f->MSFlexGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    static std::pair<int, int> current(FrmTimeData* f) {
        return {f->MSFlexGrid1->currentRow(), f->MSFlexGrid1->currentColumn()};
    }
    TestSchool school;
};

TEST_F(TimeDataEditor, ThePanelOpensItAndBackReturnsToAFreshMenu) {
    app().openLevelMenu();
    seisekitime1* menu = app().screen<seisekitime1>();
    ASSERT_NE(menu, nullptr);
    menu->Picture7->open();
    menu->Picture7->Text3->insert(QStringLiteral("pass,word"));
    QTest::mouseClick(menu->Picture7->Command10[1], Qt::LeftButton);
    EXPECT_EQ(app().screen<seisekitime1>(), nullptr) << "the editor unloads the menu";
    FrmTimeData* f = app().screen<FrmTimeData>();
    ASSERT_NE(f, nullptr);

    EXPECT_EQ(f->MSFlexGrid1->rowCount(), 5);
    EXPECT_EQ(f->MSFlexGrid1->columnCount(), 13);
    EXPECT_EQ(f->lastGridRow, 4);
    const QStringList heading = {"レベル",    "目標Time", "最低Time", "ｸﾘｱﾎﾟｲﾝﾄ", "ｸﾘｱ回数",
                                 "ﾎﾟｲﾝﾄ倍率", "禁回",     "禁点",     "判期間",   "禁期間",
                                 "",          "",         ""};
    const QStringList level2 = {"2", "80", "120", "300", "20", "1.5", "10",
                                "0", "7",  "1",   "",    "",   ""};
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(at(f, 0, c), heading[c]);
        EXPECT_EQ(at(f, 2, c), level2[c]);
    }
    EXPECT_EQ(current(f), std::make_pair(1, 1));
    EXPECT_EQ(f->Gridinputtext->text(), QStringLiteral("60"));
    EXPECT_EQ(f->Gridinputtext->geometry(),
              f->MSFlexGrid1->visualItemRect(f->MSFlexGrid1->item(1, 1)));
    EXPECT_EQ(f->Label3->text(),
              QStringLiteral(
                  "合格基準タイム\r\n　大部分の人ががんばったら出せそうなタイムにしてください"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("スペース：セルクリア　　Shift + ↓：セルコピー"));

    QTest::mouseClick(f->Command4, Qt::LeftButton);
    EXPECT_TRUE(school.messages->log.isEmpty()) << "nothing changed, nothing asked";
    EXPECT_EQ(app().screen<FrmTimeData>(), nullptr);
    EXPECT_NE(app().screen<seisekitime1>(), nullptr);
}

// Arrows stay within the levels and the twelve columns; Esc does nothing; a click makes a cell
// current with its explanation.
TEST_F(TimeDataEditor, ArrowsAndClicksMoveTheEditBoxWithinTheTable) {
    FrmTimeData* f = open();
    const struct {
        std::vector<Qt::Key> keys;
        std::pair<int, int> cell;
    } rows[] = {
        {{Qt::Key_Up, Qt::Key_Left}, {1, 1}},
        {{Qt::Key_Right, Qt::Key_Down}, {2, 2}},
        {std::vector<Qt::Key>(15, Qt::Key_Right), {2, 12}},
        {std::vector<Qt::Key>(9, Qt::Key_Down), {4, 12}},
        {{Qt::Key_Escape, Qt::Key_Left}, {4, 11}},
    };
    for (const auto& row : rows) {
        for (Qt::Key k : row.keys)
            key(f, k);
        EXPECT_EQ(current(f), row.cell);
        EXPECT_EQ(f->Gridinputtext->geometry(), f->MSFlexGrid1->visualItemRect(f->MSFlexGrid1->item(
                                                    row.cell.first, row.cell.second)));
    }
    clickCell(f, 3, 5);
    EXPECT_EQ(current(f), std::make_pair(3, 5));
    EXPECT_EQ(f->Gridinputtext->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->Label3->text().startsWith(QStringLiteral("ポイント倍率\r\n")));
    EXPECT_EQ(f->gridChanged, 0);
}

// Typing turns the cell yellow and makes 戻る ask; No leaves the file as it was, Yes saves.
TEST_F(TimeDataEditor, TypingColoursTheCellAndBackAsksToSave) {
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        school.messages->log.clear();
        FrmTimeData* f = open();
        const QByteArray before = fileBytes();
        QTest::keyClicks(f->Gridinputtext, QStringLiteral("5"));
        EXPECT_EQ(at(f, 1, 1), QStringLiteral("605"));
        EXPECT_TRUE(yellow(f, 1, 1));
        EXPECT_FALSE(yellow(f, 1, 2));
        EXPECT_EQ(f->gridChanged, 1);
        school.messages->confirmAnswer = answer;
        QTest::mouseClick(f->Command4, Qt::LeftButton);
        EXPECT_EQ(school.messages->log, QStringList{kAskOnLeaving});
        EXPECT_NE(app().screen<seisekitime1>(), nullptr);
        if (answer)
            EXPECT_TRUE(fileText().contains(QStringLiteral("\r\n605,90,300,")));
        else
            EXPECT_EQ(fileBytes(), before);
    }
}

// Shift + ↓ copies the box down the column without colour; 更新記録 saves it, and 戻る then
// has nothing to ask.
TEST_F(TimeDataEditor, CopyDownIsSavedButDoesNotAskOnLeaving) {
    FrmTimeData* f = open();
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Right); // ﾎﾟｲﾝﾄ倍率 of level 1: "1"
    for (int i = 0; i < 5; ++i)
        key(f, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(current(f), std::make_pair(1, 5));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(at(f, r, 5), QStringLiteral("1"));
        EXPECT_FALSE(yellow(f, r, 5));
    }
    EXPECT_EQ(f->gridChanged, 0);
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_EQ(fileText(), QString(kSchoolTable)
                              .replace(QStringLiteral("1.5,10"), QStringLiteral("1,10"))
                              .replace(QStringLiteral("2,0,3000"), QStringLiteral("1,0,3000"))
                              .replace(QStringLiteral("3,0,0,30"), QStringLiteral("1,0,0,30")));
    QTest::mouseClick(f->Command4, Qt::LeftButton);
    EXPECT_TRUE(school.messages->log.isEmpty());
}

// The saved table is the heading line and one line of twelve items per level, and the next
// round plays by it without a restart.
TEST_F(TimeDataEditor, SaveWritesTheTableAndTheNextRoundUsesIt) {
    FrmTimeData* f = open();
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Space);
    EXPECT_TRUE(at(f, 1, 2).isEmpty());
    QTest::keyClicks(f->Gridinputtext, QStringLiteral("45"));
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    const QStringList lines = fileText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    for (const QString& line : lines)
        EXPECT_EQ(line.count(u','), 11) << line.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("60,45,300,20,1,0,0,7,1,,,"));
    EXPECT_FALSE(yellow(f, 1, 2));
    EXPECT_EQ(f->gridChanged, 0);
    EXPECT_EQ(app().state().program.minimumTime[1], 45);
    EXPECT_EQ(timeLimitFor(app().state().program, 1), 225);
}

// Text that would be read as 0 shows red, and saving it asks once, naming every such cell.
TEST_F(TimeDataEditor, CellsThatAreNoNumbersAreRedAndSavingThemAsks) {
    FrmTimeData* f = open();
    key(f, Qt::Key_Down);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Right); // ｸﾘｱﾎﾟｲﾝﾄ of level 2
    QTest::keyClicks(f->Gridinputtext, QStringLiteral("x"));
    key(f, Qt::Key_Down);
    key(f, Qt::Key_Space);
    EXPECT_EQ(f->MSFlexGrid1->item(2, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f->MSFlexGrid1->item(3, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(f->MSFlexGrid1->item(3, 2)->foreground().color(), QColor(Qt::red));
    const QByteArray before = fileBytes();
    school.messages->confirmAnswer = false;
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    ASSERT_EQ(school.messages->log.size(), 1);
    EXPECT_TRUE(school.messages->log[0].contains(
        QStringLiteral("レベル2 の ｸﾘｱﾎﾟｲﾝﾄ、レベル3 の ｸﾘｱﾎﾟｲﾝﾄ")));
    EXPECT_EQ(fileBytes(), before);
    school.messages->confirmAnswer = true;
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_EQ(school.messages->log.size(), 2);
    EXPECT_EQ(app().state().program.clearPoints[2], 300);
    EXPECT_EQ(app().state().program.clearPoints[3], 0);
}

// A comma, a double quote or a line break would shift every later item of the saved file.
TEST_F(TimeDataEditor, TheEditBoxRefusesItemSeparators) {
    FrmTimeData* f = open();
    QTest::keyClicks(f->Gridinputtext, QStringLiteral("1,\"2"));
    key(f, Qt::Key_Return);
    EXPECT_EQ(at(f, 1, 1), QStringLiteral("6012"));
    f->Gridinputtext->insert(QStringLiteral("3\r\n4"));
    EXPECT_EQ(at(f, 1, 1), QStringLiteral("6012"));
}

// A table the program would refuse at start-up is not kept: the old file and criteria stay.
TEST_F(TimeDataEditor, AFailedSaveSaysWhyAndKeepsTheOldTable) {
    FrmTimeData* f = open();
    const QByteArray before = fileBytes();
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Space);
    QTest::keyClicks(f->Gridinputtext, QStringLiteral("0")); // 最低Time 0 of level 1
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    ASSERT_EQ(school.messages->log.size(), 1);
    EXPECT_TRUE(school.messages->log[0].startsWith(QStringLiteral("error|更新記録|")));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(app().state().program.minimumTime[1], 90);
    EXPECT_EQ(f->gridChanged, 1);
    EXPECT_TRUE(yellow(f, 1, 2));
}

TEST_F(TimeDataEditor, TheDistributionFollowsTheRowAndCanBeHidden) {
    school.addRecords({roundRecord(school.at(1, QTime(9, 0)), 1, 2, 25),
                       roundRecord(school.at(1, QTime(9, 5)), 1, 2, 27),
                       roundRecord(school.at(0, QTime(9, 0)), 2, 2, 29)});
    FrmTimeData* f = open();
    EXPECT_EQ(f->List3->item(0)->text(), QStringLiteral("レベル1 今まで0回  （★=1）"));
    key(f, Qt::Key_Down);
    EXPECT_EQ(f->histogramLevel, 2);
    EXPECT_EQ(f->List3->item(0)->text(), QStringLiteral("レベル2 今まで3回  （★=1）"));
    EXPECT_EQ(f->List3->item(3)->text(), QStringLiteral("  20～★★★"));
    EXPECT_EQ(f->List4->item(3)->text(), QStringLiteral("  20～★★"));
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    EXPECT_TRUE(f->Picture3->isHidden());
    QTest::mouseClick(f->Option1[0], Qt::LeftButton);
    EXPECT_FALSE(f->Picture3->isHidden());
    EXPECT_EQ(f->List3->count(), 102);
}

} // namespace
