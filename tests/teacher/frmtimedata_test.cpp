// The criteria editor driven offscreen by keys and clicks: the hand-over from the menu's panel
// and back, the grid as read, moving and typing in the edit box, the yellow and red cells, the
// copy down, saving and the criteria the next round plays by, the tables it refuses to save or
// cannot read, and the distribution beside it.
#include "drill/round.h"
#include "menu/availability.h"
#include "menu/seisekitime1.h"
#include "startup/criteria.h"
#include "support/school.h"
#include "teacher/frmtimedata.h"
#include "text/cp932.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kSchoolTable =
    QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n"
                   "60,90,300,20,1,0,0,7,1,,,\r\n"
                   "80,120,300,20,1.5,10,0,7,1,,,\r\n"
                   "100,150,300,20,2,0,3000,14,2,,,\r\n"
                   "150,220,300,20,3,0,0,30,1,,,\r\n");
const QString kAskOnLeaving =
    QStringLiteral("confirm|注意|データが変更されています。記録しますか？");

// Runs an action once, when the widget it watches is hidden.
class OnHide : public QObject {
public:
    std::function<void()> action;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && action)
            std::exchange(action, nullptr)();
        return QObject::eventFilter(watched, event);
    }
};

class TimeDataEditor : public ::testing::Test {
protected:
    App& app() { return *school.app; }
    QString tablePath() { return app().state().installation.dataFolder + kCriteriaFileName; }
    // The identity of the file on disk: a save puts a new file in the old one's place.
    ino_t tableInode() {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(tablePath()).constData(), &st), 0);
        return st.st_ino;
    }
    // The school's table on disk and in the program again, as at the start.
    void restoreSchoolTable() {
        writeBytes(tablePath(), cp932::encode(kSchoolTable));
        readCriteriaTable(app().state().program, app().state().installation.dataFolder);
    }
    // The one message shown since the log was last cleared; empty when there is not exactly one.
    QString onlyMessage() {
        EXPECT_EQ(school.messages->log.size(), 1) << school.messages->log.join(u'\n').toStdString();
        return school.messages->log.size() == 1 ? school.messages->log[0] : QString();
    }
    // The screens as they are once the hand-overs' deferred deletions have run.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    FrmTimeData* open() {
        app().showTimeData();
        FrmTimeData* f = app().screen<FrmTimeData>();
        EXPECT_NE(f, nullptr);
        return f;
    }
    QByteArray fileBytes() {
        QFile file(tablePath());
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

// 元に戻す puts the file's values back but keeps the changes' mark: 戻る still asks, and No
// leaves the file as it was.
TEST_F(TimeDataEditor, UndoReloadsTheGridAndBackStillAsks) {
    FrmTimeData* f = open();
    const QByteArray before = fileBytes();
    QTest::keyClicks(f->Gridinputtext, QStringLiteral("5"));
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(at(f, 1, 1), QStringLiteral("60"));
    EXPECT_EQ(f->Gridinputtext->text(), QStringLiteral("60"));
    EXPECT_EQ(f->gridChanged, 1);
    school.messages->confirmAnswer = false;
    QTest::mouseClick(f->Command4, Qt::LeftButton);
    EXPECT_EQ(school.messages->log, QStringList{kAskOnLeaving});
    EXPECT_EQ(fileBytes(), before);
    settle();
    EXPECT_EQ(app().screen<FrmTimeData>(), nullptr);
    EXPECT_NE(app().screen<seisekitime1>(), nullptr);
}

// A table that cannot be read, as the screen opens or as 元に戻す reads it again, stops the
// screen with the error and goes back to the level menu: a grid without the file's lines is
// never there to be saved.
TEST_F(TimeDataEditor, ATableThatCannotBeReadGoesBackToTheMenu) {
    const struct {
        const char* name;
        std::function<void(const QString& path)> breakIt;
        const char* problem;
    } tables[] = {
        {"saved as UTF-8", [](const QString& path) { writeBytes(path, kSchoolTable.toUtf8()); },
         "シフトJIS（コードページ 932）のテキストではありません"},
        {"its last line cut short",
         [](const QString& path) {
             writeBytes(path,
                        cp932::encode(QString(kSchoolTable)
                                          .replace(QStringLiteral("150,220,300,20,3,0,0,30,1,,,"),
                                                   QStringLiteral("150,220,300"))));
         },
         "項目が足りません"},
        {"a folder in its place",
         [](const QString& path) {
             QFile::remove(path);
             QDir().mkpath(path);
         },
         "通常のファイルではありません"},
    };
    for (const bool atUndo : {false, true}) {
        for (const auto& t : tables) {
            SCOPED_TRACE(std::string(t.name) + (atUndo ? " at 元に戻す" : " at opening"));
            QDir(tablePath()).removeRecursively();
            restoreSchoolTable();
            school.messages->log.clear();
            FrmTimeData* f = nullptr;
            if (atUndo) {
                f = open();
                QTest::keyClicks(f->Gridinputtext, QStringLiteral("5"));
            }
            t.breakIt(tablePath());
            const QFileInfo broken(tablePath());
            const QByteArray bytes = broken.isFile() ? fileBytes() : QByteArray();
            if (atUndo)
                QTest::mouseClick(f->Command2, Qt::LeftButton);
            else
                app().showTimeData();
            settle();
            const QString said = onlyMessage();
            EXPECT_TRUE(said.startsWith(
                QStringLiteral("error|設定ファイルのエラー|「タイム回数データ.txt」を読めません")))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QString::fromUtf8(t.problem))) << said.toStdString();
            EXPECT_EQ(app().screen<FrmTimeData>(), nullptr);
            EXPECT_NE(app().screen<seisekitime1>(), nullptr);
            EXPECT_EQ(QFileInfo(tablePath()).isDir(), broken.isDir());
            if (broken.isFile()) {
                EXPECT_EQ(fileBytes(), bytes);
            }
        }
    }
}

// The grid is read as the start-up reads the file before anything is written: a table the
// program would refuse is refused with the start-up's reason, naming level and column, and
// neither the file nor the criteria change.
TEST_F(TimeDataEditor, ATableTheProgramWouldRefuseIsNotWritten) {
    const struct {
        int row, column;
        const char* typed;
        const char* reason;
    } cases[] = {
        {2, 4, "99999", "ﾚﾍﾞﾙ2: 3 行目 4 列目（ｸﾘｱ回数）の値 99999 は -32768〜32767 の範囲"},
        {1, 1, "3000000000", "ﾚﾍﾞﾙ1: 2 行目 1 列目（目標Time）の値 3000000000 は"},
        {3, 5, "150", "ﾚﾍﾞﾙ3: 4 行目 5 列目（ﾎﾟｲﾝﾄ倍率）の値 150 は 0〜100 の範囲にありません"},
        {4, 9, "-1", "ﾚﾍﾞﾙ4: 5 行目 9 列目（禁期間）の値 -1 は負の数です"},
        {1, 2, "0", "ﾚﾍﾞﾙ1 の目標Time（60）と最低Time（0）は 1 秒以上"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        school.messages->log.clear();
        FrmTimeData* f = open();
        const QByteArray before = fileBytes();
        const ino_t file = tableInode();
        clickCell(f, c.row, c.column);
        key(f, Qt::Key_Space);
        QTest::keyClicks(f->Gridinputtext, QString::fromUtf8(c.typed));
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        const QString said = onlyMessage();
        EXPECT_TRUE(said.startsWith(QStringLiteral("error|更新記録|タイム回数データを記録しません"
                                                   "でした。元の表は変わっていません。\r\n") +
                                    QString::fromUtf8(c.reason)))
            << said.toStdString();
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(tableInode(), file) << "not even written and put back";
        EXPECT_EQ(app().state().program.clearCount[2], 20);
        EXPECT_EQ(app().state().program.targetTime[1], 60);
        EXPECT_EQ(f->gridChanged, 1);
        EXPECT_TRUE(yellow(f, c.row, c.column));
        school.messages->confirmAnswer = false;
        QTest::mouseClick(f->Command4, Qt::LeftButton); // leave without saving
    }
}

// A cell of the number columns that is no number is read by its leading number: the question
// says what each column will save, and the program then plays by it. Level 2's ten rounds today
// reach its overdo limit; a 禁期間 of 0 days counts none of them and lifts the block.
TEST_F(TimeDataEditor, TheQuestionForACellThatIsNoNumberSaysWhatIsSaved) {
    std::vector<ResultRecord> today;
    for (int minute = 0; minute < 10; ++minute)
        today.push_back(roundRecord(school.at(0, QTime(9, minute)), 1, 2, 100));
    school.addRecords(today);
    const struct {
        int column;
        const char* typed;
        const char* saidSaved;
        const char* inFile;
        std::function<double(const ProgramState&)> read;
        double value;
        bool blocked;
    } cases[] = {
        {1, "55秒", "55", "55", [](const ProgramState& p) { return p.targetTime[2]; }, 55, true},
        {2, "100秒", "100", "100", [](const ProgramState& p) { return p.minimumTime[2]; }, 100,
         true},
        {3, "x", "0", "0", [](const ProgramState& p) { return p.clearPoints[2]; }, 0, true},
        {4, "25回", "25", "25", [](const ProgramState& p) { return p.clearCount[2]; }, 25, true},
        {5, "2倍", "2", "2", [](const ProgramState& p) { return p.pointRate[2]; }, 2, true},
        {6, "3回", "「3回」（3 と数えます）", "3回",
         [](const ProgramState& p) { return p.overdoCount[2].toNumber(); }, 3, true},
        {7, "x", "「x」（0 と数えます）", "x",
         [](const ProgramState& p) { return p.overdoPoints[2].toNumber(); }, 0, true},
        {8, "14日", "「14日」（14 と数えます）", "14日",
         [](const ProgramState& p) { return p.judgePeriod[2].toNumber(); }, 14, true},
        {9, "x", "「x」（0 と数えます）", "x",
         [](const ProgramState& p) { return p.overdoPeriod[2].toNumber(); }, 0, false},
    };
    const QStringList headings = criteriaHeadings();
    for (const auto& c : cases) {
        const QString column = headings[c.column - 1];
        SCOPED_TRACE(column.toStdString());
        restoreSchoolTable();
        app().openLevelMenu();
        ASSERT_FALSE(levelAvailability(app().state(), 1).usable(2)) << "blocked to begin with";
        school.messages->log.clear();
        FrmTimeData* f = open();
        clickCell(f, 2, c.column);
        key(f, Qt::Key_Space);
        f->Gridinputtext->insert(QString::fromUtf8(c.typed)); // as an input method gives it
        EXPECT_EQ(f->MSFlexGrid1->item(2, c.column)->foreground().color(), QColor(Qt::red));
        school.messages->confirmAnswer = true;
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        EXPECT_EQ(school.messages->log,
                  QStringList{QStringLiteral("confirm|注意|数として読めない値があります。\r\n"
                                             "レベル2 の %1\r\n記録される値: %2\r\n記録しますか？")
                                  .arg(column, QString::fromUtf8(c.saidSaved))});
        const QStringList lines = fileText().split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[2].split(u',')[c.column - 1], QString::fromUtf8(c.inFile));
        EXPECT_EQ(c.read(app().state().program), c.value);
        QTest::mouseClick(f->Command4, Qt::LeftButton);
        EXPECT_EQ(levelAvailability(app().state(), 1).usable(2), !c.blocked);
    }
}

// The table is read back after saving. Should another machine have put a table there meanwhile
// that the program would refuse, the program keeps its table and puts it back in the file; when
// even that cannot be written, the message says so.
TEST_F(TimeDataEditor, ATableReadBackWrongIsPutBackAndAFailureToDoSoIsTold) {
    const QString refused =
        QString(kSchoolTable)
            .replace(QStringLiteral("80,120,300,20,1.5"), QStringLiteral("80,120,300,40000,1.5"));
    const struct {
        const char* name;
        std::function<void(const QString& path)> meanwhile;
        const char* said;
        bool putBack;
    } cases[] = {
        {"a table with ｸﾘｱ回数 40000",
         [&](const QString& path) { writeBytes(path, cp932::encode(refused)); },
         "元の表に戻しました。\r\n「タイム回数データ.txt」を読めません。", true},
        {"a folder in the table's place",
         [](const QString& path) {
             QFile::remove(path);
             QDir().mkpath(path);
         },
         "元の表にも戻せませんでした（理由: ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(tablePath()).removeRecursively();
        restoreSchoolTable();
        school.messages->log.clear();
        FrmTimeData* f = open();
        QTest::keyClicks(f->Gridinputtext, QStringLiteral("5")); // 目標Time 605
        OnHide another;
        another.action = [&] { c.meanwhile(tablePath()); };
        f->Picture6->installEventFilter(&another);
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        f->Picture6->removeEventFilter(&another);
        const QString said = onlyMessage();
        EXPECT_TRUE(said.startsWith(QStringLiteral("error|更新記録|タイム回数データを記録しましたが"
                                                   "、読み直した表は使えません。") +
                                    QString::fromUtf8(c.said)))
            << said.toStdString();
        EXPECT_EQ(app().state().program.targetTime[1], 60);
        EXPECT_EQ(app().state().program.clearCount[2], 20);
        EXPECT_EQ(f->gridChanged, 1);
        if (c.putBack) {
            EXPECT_EQ(fileText(), kSchoolTable);
        } else {
            EXPECT_TRUE(QFileInfo(tablePath()).isDir());
        }
        school.messages->confirmAnswer = false;
        QTest::mouseClick(f->Command4, Qt::LeftButton);
    }
}

} // namespace
