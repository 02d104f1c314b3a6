// The results data manager driven offscreen: the list, the correction panel, corrections and
// removals on disk, the refusals and the way back to the level menu.
#include "menu/seisekitime1.h"
#include "results/resultsfile.h"
#include "support/school.h"
#include "teacher/frmdata.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every round falls on this one day, so the date in each listed row and in Label2[2] is known in
// advance.
const QDate kDay(2026, 12, 10);

// The roster has four numbers (1, 2, 3 and 27), and all four are expected in Combo1 even though
// the tests say 27 has left; the session signs in as number 3.
TestSchoolOptions dataSchool() {
    TestSchoolOptions o;
    o.school.roster = QStringLiteral("1,2015,0,0,\"山田　太郎\",0,\"\",\"\"\n"
                                     "2,2016,0,0,\"佐藤　花子\",0,\"\",\"\"\n"
                                     "3,1980,0,0,\"★田中先生\",0,\"\",\"\"\n"
                                     "27,2012,0,0,\"高橋　健\",1,\"\",\"\"\n");
    o.signedIn = 3;
    return o;
}

// The minute argument gives a clock time of 16:mm:30, so round(2, …) is listed as 16:02:30; level
// and time are passed through unchanged.
ResultRecord round(int minute, int student, int level, std::int32_t time) {
    return roundRecord(QDateTime(kDay, QTime(16, minute, 30)), student, level, time);
}

class DataManager : public ::testing::Test {
protected:
    void SetUp() override { school = std::make_unique<TestSchool>(dataSchool()); }
    App& app() { return *school->app; }

    // The level menu, then the data manager over the file holding `records`.
    FrmData* open(const std::vector<ResultRecord>& records) {
        // The file is written before the menu opens, so the data manager reads these records when
        // it is shown.
        writeRecords(school->programFolder, records);
        app().openLevelMenu();
        app().showDataManager();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* data = app().screen<FrmData>();
        if (data)
            data->resize(1024, 768);
        return data;
    }
    // Collects column 0 of each model row, which is the whole text of one listed round.
    static QStringList rows(FrmData* data) {
        QStringList out;
        const QAbstractItemModel* model = data->List1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row, 0).data().toString());
        return out;
    }
    // scrollTo keeps the row on screen so its centre is clickable. The single click comes first,
    // as with a real mouse; on its own it puts the panel away, and the double click then opens it.
    static void doubleClickRow(FrmData* data, int row) {
        const QModelIndex index = data->List1->model()->index(row, 0);
        data->List1->scrollTo(index);
        const QPoint at = data->List1->visualRect(index).center();
        QTest::mouseClick(data->List1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(data->List1->viewport(), Qt::LeftButton, {}, at);
    }
    std::vector<ResultRecord> onDisk() { return recordsOnDisk(school->programFolder); }
    std::unique_ptr<TestSchool> school;
};

TEST_F(DataManager, ListsEveryRecordAndTheDoubleClickFillsThePanel) {
    // Three records but only two rows: record 2 is of level 0 and is not listed. Each row begins
    // with its record number, so the rows read 1 and 3.
    FrmData* data = open({round(0, 1, 1, 45), round(1, 2, 0, 50), round(2, 2, 3, 99999)});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(app().screen<seisekitime1>(), nullptr);
    EXPECT_TRUE(data->List1->isVisible());
    EXPECT_FALSE(data->Picture3->isVisible());
    EXPECT_EQ(data->Label5->text(), QStringLiteral("ダブルクリックすると変更、消去できます"));
    EXPECT_EQ(rows(data),
              QStringList({QStringLiteral("   1 2026/12/10　 16:00:30ﾚﾍﾞﾙ1　   45秒 　   1 "
                                          "山田　太郎　 小５++テスト塾"),
                           QStringLiteral("   3 2026/12/10　 16:02:30ﾚﾍﾞﾙ3　99999秒 　   2 "
                                          "佐藤　花子　 小４++テスト塾")}));
    // Combo1 holds all four roster entries, including a student who has left.
    EXPECT_EQ(data->Combo1->count(), 4); // student 27 has left, but can still be chosen

    // The timed-out round: the bar stops at its end, the box keeps the time.
    doubleClickRow(data, 1);
    ASSERT_TRUE(data->Picture3->isVisible());
    EXPECT_EQ(data->editRecord, 3);
    EXPECT_EQ(data->Label1->text(), QStringLiteral("3"));
    EXPECT_EQ(data->Label2[1]->text(), QStringLiteral("3ﾚﾍﾞﾙ"));
    EXPECT_EQ(data->Label2[2]->text(), QStringLiteral("2026/12/10"));
    EXPECT_EQ(data->Label2[4]->text(), QStringLiteral("小４"));
    EXPECT_EQ(data->Label2[0]->text(), QStringLiteral("秒"));
    EXPECT_EQ(data->Combo1->currentText(), QStringLiteral("2 /  佐藤　花子"));
    EXPECT_EQ(data->Text1_1->text(), QStringLiteral("99999"));
    // A time of 99999 puts the bar at its maximum, 32767, while the box keeps 99999. Moving the
    // bar to 120 then writes 120 into the box.
    EXPECT_EQ(data->VScroll1->value(), 32767);
    EXPECT_EQ(data->VScroll1->maximum(), 32767);
    data->VScroll1->setValue(120);
    EXPECT_EQ(data->Text1_1->text(), QStringLiteral("120"));

    // A single click on a row puts the panel away, as キャンセル does.
    QTest::mouseClick(data->List1->viewport(), Qt::LeftButton, {},
                      data->List1->visualRect(data->List1->model()->index(0, 0)).center());
    EXPECT_FALSE(data->Picture3->isVisible());
    doubleClickRow(data, 0);
    EXPECT_EQ(data->Text1_1->text(), QStringLiteral("45"));
    EXPECT_EQ(data->VScroll1->value(), 45);
    // Command6 closes the panel without writing, so the file still holds three records.
    QTest::mouseClick(data->Command6, Qt::LeftButton);
    EXPECT_FALSE(data->Picture3->isVisible());
    EXPECT_EQ(onDisk().size(), 3u);
}

TEST_F(DataManager, ChangingTheStudentAndTimeKeepsTheRestOfTheRecord) {
    // Record 2 is of level 0: row 1 stands for record 3, and record 3 is the one corrected.
    const std::vector<ResultRecord> before = {round(0, 1, 1, 45), round(1, 2, 0, 50),
                                              round(2, 2, 3, 61)};
    FrmData* data = open(before);
    ASSERT_NE(data, nullptr);
    doubleClickRow(data, 1);
    const int item = data->Combo1->findText(QStringLiteral("27 /  高橋　健"));
    ASSERT_GE(item, 0);
    data->Combo1->setCurrentIndex(item);
    // setCurrentIndex alone does not emit activated, so the signal is raised by hand to run the
    // form's reaction to a user's choice.
    emit data->Combo1->activated(item);
    // Choosing student 27 updates the grade label from the roster before anything is saved.
    EXPECT_EQ(data->Label2[4]->text(), QStringLiteral("中２"));
    data->Text1_1->setText(QStringLiteral("58"));
    QTest::mouseClick(data->Command2, Qt::LeftButton);

    // An empty log means the correction passed every check and nothing was refused.
    EXPECT_EQ(school->messages->log, QStringList());
    EXPECT_EQ(rows(data)[1], QStringLiteral("   3 2026/12/10　 16:02:30ﾚﾍﾞﾙ3　   58秒 　  27 "
                                            "高橋　健　　 中２++テスト塾"));
    EXPECT_EQ(data->List1->currentIndex().row(), 1);
    EXPECT_FALSE(data->Picture3->isVisible());
    const std::vector<ResultRecord> after = onDisk();
    ASSERT_EQ(after.size(), 3u);
    // Record 2, which is not listed, must come back byte for byte, which shows the write touched
    // record 3 only.
    EXPECT_EQ(serializeRecord(after[1]), serializeRecord(before[1]));
    ResultRecord expected = before[2];
    expected.Bangou = 27;
    expected.time = 58;
    EXPECT_EQ(serializeRecord(after[2]), serializeRecord(expected));
}

// A time that is no whole number 0..99999, or a student outside 1..5000, is refused before
// anything is written.
TEST_F(DataManager, ACorrectionOutsideTheRecordsRangesIsRefused) {
    FrmData* data = open({round(0, 1, 1, 45)});
    ASSERT_NE(data, nullptr);
    // Captured once, so every refused case can be checked to have left the file exactly as it was.
    const QByteArray bytes = readBytes(school->resultsPath());
    const QString timeRefused = QStringLiteral("error|入力エラー|タイムは0から99999までの整数");
    const QString studentRefused = QStringLiteral("error|入力エラー|生徒番号は1から5000までです");
    const struct {
        const char* time;
        const char* student;
        QString message;
    } cases[] = {
        {"12a", "1 /  山田　太郎", timeRefused}, {"1.5", "1 /  山田　太郎", timeRefused},
        {"-1", "1 /  山田　太郎", timeRefused},  {"100000", "1 /  山田　太郎", timeRefused},
        {"", "1 /  山田　太郎", timeRefused},    {"45", "0 /  ", studentRefused},
        {"45", "5001 /  ", studentRefused},      {"45", "山田", studentRefused},
    };
    // Each case opens the panel afresh and clears the log, so exactly one message can be tied to
    // that case.
    for (const auto& c : cases) {
        doubleClickRow(data, 0);
        data->Text1_1->setText(QString::fromUtf8(c.time));
        data->Combo1->setEditText(QString::fromUtf8(c.student));
        school->messages->log.clear();
        QTest::mouseClick(data->Command2, Qt::LeftButton);
        ASSERT_EQ(school->messages->log.size(), 1) << c.time << " " << c.student;
        EXPECT_TRUE(school->messages->log[0].startsWith(c.message)) << c.time << " " << c.student;
        EXPECT_EQ(readBytes(school->resultsPath()), bytes) << c.time << " " << c.student;
    }
    // The upper bound itself is accepted: 99999 is written to the file.
    doubleClickRow(data, 0);
    data->Text1_1->setText(QStringLiteral("99999"));
    QTest::mouseClick(data->Command2, Qt::LeftButton);
    EXPECT_EQ(onDisk()[0].time, 99999);
}

TEST_F(DataManager, RemovalAsksFirstAndSelectsTheRowThatTookItsPlace) {
    const struct {
        const char* name;
        std::vector<ResultRecord> records;
        int row;
        bool confirmed;
        QStringList rowsAfter; // the start of each row
        // The expected row index after removal, or -1 when the list is left empty.
        int selected;
    } cases[] = {
        {"the second of three",
         {round(0, 1, 1, 45), round(1, 2, 2, 70), round(2, 1, 4, 90)},
         1,
         true,
         {"   1 2026/12/10　 16:00:30ﾚﾍﾞﾙ1", "   2 2026/12/10　 16:02:30ﾚﾍﾞﾙ4"},
         1},
        {"the last of two",
         {round(0, 1, 1, 45), round(1, 2, 2, 70)},
         1,
         true,
         {"   1 2026/12/10　 16:00:30ﾚﾍﾞﾙ1"},
         0},
        {"the only record", {round(0, 1, 1, 45)}, 0, true, {}, -1},
        {"cancelled",
         {round(0, 1, 1, 45), round(1, 2, 2, 70)},
         0,
         false,
         {"   1 2026/12/10　 16:00:30ﾚﾍﾞﾙ1", "   2 2026/12/10　 16:01:30ﾚﾍﾞﾙ2"},
         0},
    };
    for (const auto& c : cases) {
        // A fresh school for each case gives it its own file, message log and confirmation answer.
        school = std::make_unique<TestSchool>(dataSchool());
        school->messages->confirmAnswer = c.confirmed;
        FrmData* data = open(c.records);
        ASSERT_NE(data, nullptr) << c.name;
        doubleClickRow(data, c.row);
        QTest::mouseClick(data->Command3, Qt::LeftButton);
        EXPECT_EQ(school->messages->log,
                  QStringList({QStringLiteral("confirm|注意|本当に消去しますか")}))
            << c.name;
        // The question must offer OK and Cancel; with Cancel (confirmed false) the rows, the file
        // and the open panel all stay.
        EXPECT_EQ(school->messages->confirmButtons, QList<ConfirmButtons>{ConfirmButtons::OkCancel})
            << c.name;
        const QStringList shown = rows(data);
        ASSERT_EQ(shown.size(), c.rowsAfter.size()) << c.name;
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.rowsAfter[i]))
                << c.name << ": " << shown[i].toStdString();
        EXPECT_EQ(data->List1->currentIndex().row(), c.selected) << c.name;
        // The number of records on disk must equal the number of rows shown, since no level-0
        // record is involved here.
        EXPECT_EQ(onDisk().size(), static_cast<std::size_t>(shown.size())) << c.name;
        // The panel closes after a confirmed removal and stays open after a cancelled one.
        EXPECT_EQ(data->Picture3->isVisible(), !c.confirmed) << c.name;
    }
}

// The panel stands for the round that was opened: once the selection has been moved on with the
// keys, 消去 still removes that round, not the one now selected.
TEST_F(DataManager, RemovalAfterTheSelectionMovedRemovesTheRoundOpened) {
    const std::vector<ResultRecord> records = {round(0, 1, 1, 45), round(1, 2, 2, 70),
                                               round(2, 1, 4, 90)};
    FrmData* data = open(records);
    ASSERT_NE(data, nullptr);
    // Opens record 1. The two Down presses then move only the selection, to row 2, while the panel
    // still shows record 1.
    doubleClickRow(data, 0);
    QTest::keyClick(data->List1, Qt::Key_Down);
    QTest::keyClick(data->List1, Qt::Key_Down);
    ASSERT_EQ(data->List1->currentIndex().row(), 2);
    ASSERT_TRUE(data->Picture3->isVisible());
    QTest::mouseClick(data->Command3, Qt::LeftButton);
    const std::vector<ResultRecord> after = onDisk();
    ASSERT_EQ(after.size(), 2u);
    // Record 1 is gone and records 2 and 3 move up, so the row that took its place, row 0, is
    // selected.
    EXPECT_EQ(serializeRecord(after[0]), serializeRecord(records[1]));
    EXPECT_EQ(serializeRecord(after[1]), serializeRecord(records[2]));
    EXPECT_EQ(data->List1->currentIndex().row(), 0);
}

// Another installation removed record 1 after the list was drawn: record 2 is now another round,
// so the correction is refused with the file's message and the list shows the file as it is.
TEST_F(DataManager, ACorrectionOfARecordThatMovedIsRefusedAndTheListReadAgain) {
    FrmData* data = open({round(0, 1, 1, 45), round(1, 2, 2, 70), round(2, 1, 4, 90)});
    ASSERT_NE(data, nullptr);
    // Opens record 2, the 16:01:30 round, from the list as first drawn.
    doubleClickRow(data, 1);
    // Rewrites the file without the first round, so record 2 on disk is now the 16:02:30 level-4
    // round.
    writeRecords(school->programFolder, {round(1, 2, 2, 70), round(2, 1, 4, 90)});
    const QByteArray bytes = readBytes(school->resultsPath());
    data->Text1_1->setText(QStringLiteral("66"));
    QTest::mouseClick(data->Command2, Qt::LeftButton);

    ASSERT_EQ(school->messages->log.size(), 1);
    EXPECT_TRUE(school->messages->log[0].startsWith(QStringLiteral("error|成績ファイルのエラー|")));
    EXPECT_EQ(readBytes(school->resultsPath()), bytes);
    EXPECT_EQ(rows(data).size(), 2);
    EXPECT_TRUE(rows(data)[1].startsWith(QStringLiteral("   2 2026/12/10　 16:02:30ﾚﾍﾞﾙ4")));
    EXPECT_FALSE(data->Picture3->isVisible());
    // After the list is read again, nothing is selected and the panel is closed.
    EXPECT_FALSE(data->List1->currentIndex().isValid());
}

// "戻る" and the window's close button both go back to a freshly loaded level menu.
TEST_F(DataManager, BackGoesToAFreshLevelMenu) {
    // Both ways out are tried against a freshly opened manager each time round the loop.
    const std::function<void(FrmData*)> ways[] = {
        [](FrmData* data) { QTest::mouseClick(data->Command4, Qt::LeftButton); },
        [](FrmData* data) { data->close(); },
    };
    for (const auto& leave : ways) {
        FrmData* data = open({round(0, 1, 1, 45)});
        ASSERT_NE(data, nullptr);
        leave(data);
        // The manager's deletion is deferred, so posted deletions are run before checking that it
        // is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app().screen<FrmData>(), nullptr);
        auto* menu = app().screen<seisekitime1>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        // Leaving returns to the menu without ending the application.
        EXPECT_FALSE(app().finished());
    }
}

} // namespace
