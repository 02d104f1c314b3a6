// The personal report panel driven offscreen on the level menu: "グラフ", the level and student
// lists, showing and printing the sheets of chosen students, and who may print.
#include "menu/menufixture.h"
#include "printing/paintersurface.h"
#include "printing/recordingsurface.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Student 27 stands in the roster too, for the row read back by its number.
const QString kRoster = kMenuRoster + QStringLiteral("27,2015,0,0,\"森　二十七\",0,\"\",\"\"\n");

class ReportPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ResultRecord> records;
        for (int level = 1; level <= 4; ++level)
            for (int day = 20; day >= 1; --day)
                for (const int student : {1, 2, 27})
                    records.push_back(roundRecord(school.at(day, QTime(16, student)), student,
                                                  level, 30 + (day * 7 + student) % 40));
        school.addRecords(records);
    }
    // The menu with the personal times shown and the graph opened for the signed-in student.
    ReportPanel* openGraph() {
        menu = school.open();
        if (!menu)
            return nullptr;
        QTest::mouseClick(menu->Option2[2], Qt::LeftButton);
        QTest::mouseClick(menu->Command17, Qt::LeftButton);
        return menu->Picture11;
    }
    static void clickRow(QAbstractItemView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // The texts of a recorded document in the sheet's largest type (the name and the block
    // headers), the page breaks and the end.
    static QStringList pagesAndNames(const std::vector<SurfaceOp>& ops) {
        QStringList out;
        for (const SurfaceOp& o : ops) {
            if (o.kind == SurfaceOp::NewPage)
                out << QStringLiteral("page");
            else if (o.kind == SurfaceOp::Text && std::abs(o.typeSize - 18) < 1e-9)
                out << o.text.trimmed();
            else if (o.kind == SurfaceOp::EndDocument)
                out << QStringLiteral("end");
        }
        return out;
    }
    // The sheet the panel's picture box should show: the report of the panel's student and
    // levels recorded with the menu's display options.
    std::vector<SurfaceOp> recordedSheet(ReportPanel* p, const std::vector<int>& levels) {
        Canvas& box = p->Picture12->surface();
        RecordingSurface recording(box.width(), box.height());
        ReportState report;
        report.reportSurface = &recording;
        report.reportStudent = p->report().reportStudent;
        report.reportFontSize = p->report().reportFontSize;
        const ReportInputs inputs{school.app->state(), menu->Combo1->currentText(),
                                  menu->pointsRankKind, school.clock->now(), *school.messages};
        showReportSheets(report, inputs, 0, levels);
        return recording.ops;
    }
    // The drawing operations drawn again on an image surface of `size` pixels.
    static QImage replayed(const std::vector<SurfaceOp>& ops, QSizeF twips, QSize size) {
        ImageSurface out(twips);
        out.setPixelSize(size);
        for (const SurfaceOp& o : ops) {
            switch (o.kind) {
            case SurfaceOp::Clear:
                out.clear();
                break;
            case SurfaceOp::LineWidth:
                out.setLineWidth(o.lineWidth);
                break;
            case SurfaceOp::TypeFace:
                out.setTypeFace(o.text);
                break;
            case SurfaceOp::TypeSize:
                out.setTypeSize(o.typeSize);
                break;
            case SurfaceOp::Position:
                out.setPosition(o.x1, o.y1);
                break;
            case SurfaceOp::Text:
                out.printText(o.text);
                break;
            case SurfaceOp::Line:
                out.line(o.x1, o.y1, o.x2, o.y2,
                         o.hasColour ? std::optional<std::uint32_t>(o.colour) : std::nullopt);
                break;
            case SurfaceOp::Point:
                out.point(o.x1, o.y1, o.colour);
                break;
            case SurfaceOp::Paper:
            case SurfaceOp::NewPage:
            case SurfaceOp::EndDocument:
                break; // the print job's: nothing to draw on an image
            }
        }
        return out.image();
    }
    static bool drawn(const QImage& image) {
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    MenuSchool school{kRoster};
    seisekitime1* menu = nullptr;
};

// "グラフ": the panel shows the signed-in student's blocks of levels 1 to 3 with the student list
// closed; "戻る" hides it.
TEST_F(ReportPanelTest, GraphShowsTheStudentsFirstThreeLevels) {
    ReportPanel* p = openGraph();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->List2->isHidden());
    EXPECT_FALSE(p->Command25->isHidden());
    EXPECT_EQ(p->report().reportStudent, 1);
    EXPECT_EQ(p->report().reportLevel, 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->List3->item(i)->isSelected(), i < 3) << i;
    // The picture is drawn at the box's size on white, though the box was hidden until then.
    const QImage& picture = p->Picture12->image();
    EXPECT_EQ(picture.size(), p->Picture12->size() * p->Picture12->devicePixelRatio());
    EXPECT_EQ(picture.pixel(picture.width() - 2, picture.height() - 2), qRgb(255, 255, 255));
    EXPECT_TRUE(drawn(picture));
    // The picture is the sheet of the student: the name at the top and the blocks of levels 1
    // to 3 at their three places, each with its header, graph and table.
    const std::vector<SurfaceOp> sheet = recordedSheet(p, {1, 2, 3});
    const Canvas& box = p->Picture12->surface();
    const double H = box.height();
    const double V = H / 3;
    QStringList texts;
    for (const SurfaceOp& o : sheet) {
        if (o.kind == SurfaceOp::Text && (o.typeSize == 18 || o.typeSize == 12))
            texts << QStringLiteral("%1@%2").arg(o.text.trimmed()).arg(std::lround(o.y1));
    }
    const auto at = [](double y) { return QString::number(std::lround(y)); };
    EXPECT_EQ(texts, (QStringList{QStringLiteral("山田　太郎@") + at(0.02 * V),
                                  QStringLiteral("数読庵 ﾚﾍﾞﾙ1@") + at(0.05 * H + 0.01 * V),
                                  QStringLiteral("数読庵 ﾚﾍﾞﾙ2@") + at(0.35 * H + 0.01 * V),
                                  QStringLiteral("数読庵 ﾚﾍﾞﾙ3@") + at(0.65 * H + 0.01 * V)}));
    int points = 0;
    int tables = 0;
    for (const SurfaceOp& o : sheet) {
        points += o.kind == SurfaceOp::Point;
        tables += o.kind == SurfaceOp::Text && o.text.contains(QStringLiteral("(塾平均)"));
    }
    EXPECT_EQ(points, 60); // twenty rounds a level
    EXPECT_EQ(tables, 3);
    EXPECT_TRUE(picture == replayed(sheet, QSizeF(box.width(), box.height()), picture.size()));
    // The figures of the last block drawn: the student's rank at level 3 among three students.
    EXPECT_FALSE(p->report().reportTimeRank[3].trimmed().isEmpty());
    EXPECT_GT(p->report().reportOwnPoints[3], 0);

    QTest::mouseClick(p->Command18, Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
}

// "他の人のデータを見る" opens the student list; a click on a row shows that student's sheet,
// read back from the number after the row's last "/"; a click on a level while the panel shows
// redraws with that level chosen too.
TEST_F(ReportPanelTest, StudentAndLevelListClicks) {
    ReportPanel* p = openGraph();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->Command25, Qt::LeftButton);
    EXPECT_TRUE(p->Command25->isHidden());
    EXPECT_TRUE(p->List2->isVisible());
    const int last = p->studentRows->rowCount() - 1;
    ASSERT_TRUE(p->studentRows->rowText(last).endsWith(QStringLiteral("/27")));
    clickRow(p->List2, last);
    EXPECT_EQ(p->report().reportStudent, 27);

    clickRow(p->List3, 3);
    EXPECT_EQ(p->report().reportLevel, 4);
    EXPECT_EQ(p->report().reportStudent, 27);
}

// Two students chosen and "表示": each sheet in turn, the second one stays on the screen.
TEST_F(ReportPanelTest, TwoStudentsLeaveTheSecondOnTheScreen) {
    ReportPanel* p = openGraph();
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->Command25, Qt::LeftButton);
    MenuSchool::chooseRow(p->List2, 0);
    MenuSchool::chooseRow(p->List2, 1);
    QTest::mouseClick(p->Command24[0], Qt::LeftButton);
    EXPECT_EQ(p->report().reportStudent, 2);
    EXPECT_TRUE(school.printers->documents.empty());
}

// "印刷" and "クラス一覧" are shown to teachers only.
TEST_F(ReportPanelTest, PrintButtonOnlyForTeachers) {
    ReportPanel* p = openGraph();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Command24[1]->isHidden());
    EXPECT_TRUE(p->ClassOverviewButton->isHidden());
    school.app->showNameScreen();
    school.signIn(4);
    p = openGraph();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Command24[1]->isHidden());
    EXPECT_EQ(p->Command24[1]->text(), QStringLiteral("印刷"));
    EXPECT_FALSE(p->ClassOverviewButton->isHidden());
    EXPECT_EQ(p->ClassOverviewButton->text(), QStringLiteral("クラス一覧"));
}

// "クラス一覧" puts the overview on the picture box in place of the sheet, and "印刷" then
// prints it as one landscape document through the printers; a sheet shown again makes "印刷"
// print sheets once more.
TEST_F(ReportPanelTest, ClassOverviewShownAndPrinted) {
    school.signIn(4);
    ReportPanel* p = openGraph();
    ASSERT_NE(p, nullptr);
    const QImage sheet = p->Picture12->image().copy();
    QTest::mouseClick(p->ClassOverviewButton, Qt::LeftButton);
    EXPECT_NE(p->Picture12->image(), sheet);
    QTest::mouseClick(p->Command24[1], Qt::LeftButton);
    ASSERT_EQ(school.printers->documents.size(), 1u);
    const std::vector<SurfaceOp>& ops = school.printers->documents[0];
    bool landscape = false;
    QStringList texts;
    for (const SurfaceOp& o : ops) {
        if (o.kind == SurfaceOp::Paper)
            landscape = o.y1 == static_cast<double>(kLandscape);
        if (o.kind == SurfaceOp::Text)
            texts << o.text;
    }
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("クラス一覧")));
    EXPECT_TRUE(texts.contains(QStringLiteral("山田　太郎")));
    EXPECT_EQ(ops.back().kind, SurfaceOp::EndDocument);
    EXPECT_TRUE(school.printers->names[0].contains(QStringLiteral("クラス一覧")));

    p->List3->item(0)->setSelected(true);
    clickRow(p->List3, 1);
    QTest::mouseClick(p->Command24[1], Qt::LeftButton);
    ASSERT_EQ(school.printers->documents.size(), 2u);
    EXPECT_FALSE(pagesAndNames(school.printers->documents[1]).isEmpty());
}

// Printing four levels for two students: one document each, three blocks on the first page and
// the fourth on a second page that again begins with the student's name.
TEST_F(ReportPanelTest, PrintingFourLevelsForTwoStudents) {
    school.signIn(4);
    ReportPanel* p = openGraph();
    ASSERT_NE(p, nullptr);
    p->List3->item(3)->setSelected(true);
    QTest::mouseClick(p->Command25, Qt::LeftButton);
    MenuSchool::chooseRow(p->List2, 0);
    MenuSchool::chooseRow(p->List2, p->studentRows->rowCount() - 1);
    QTest::mouseClick(p->Command24[1], Qt::LeftButton);

    ASSERT_EQ(school.printers->documents.size(), 2u);
    const auto expected = [](const QString& name) {
        return QStringList{name,
                           QStringLiteral("数読庵 ﾚﾍﾞﾙ1"),
                           QStringLiteral("数読庵 ﾚﾍﾞﾙ2"),
                           QStringLiteral("数読庵 ﾚﾍﾞﾙ3"),
                           QStringLiteral("page"),
                           name,
                           QStringLiteral("数読庵 ﾚﾍﾞﾙ4"),
                           QStringLiteral("end")};
    };
    EXPECT_EQ(pagesAndNames(school.printers->documents[0]), expected(QStringLiteral("山田　太郎")));
    EXPECT_EQ(pagesAndNames(school.printers->documents[1]), expected(QStringLiteral("森　二十七")));
    EXPECT_TRUE(school.printers->names[1].contains(QStringLiteral("森　二十七")));
    // Printed to a printer: the message says how many sheets went to which printer.
    EXPECT_EQ(school.messages->log,
              QStringList{QStringLiteral(
                  "info|印刷|2人分の個人成績表をプリンター「test-printer」に送りました。")});
}

} // namespace
