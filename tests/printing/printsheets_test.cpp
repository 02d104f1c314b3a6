// Printing report sheets from the report panel exactly as a teacher does: "印刷" for two chosen
// students through the system's default printer (a print server of the test's own), and into
// PDF files when the system has no printer.
#include "menu/menufixture.h"
#include "printing/paintersurface.h"
#include "support/cupsserver.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PrintSheets : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ResultRecord> records;
        for (int level = 1; level <= 4; ++level)
            for (int day = 12; day >= 1; --day)
                for (const int student : {1, 2})
                    records.push_back(roundRecord(school.at(day, QTime(15, student)), student,
                                                  level, 25 + (day * 5 + student) % 30));
        school.addRecords(records);
        school.signIn(4); // a teacher
    }
    static TestSchoolOptions options() {
        TestSchoolOptions o = menuSchoolOptions(kMenuRoster);
        o.printers = std::make_unique<SystemPrinters>();
        return o;
    }
    // "グラフ", all four levels and the first two students chosen, then "印刷".
    void printTwoStudents() {
        seisekitime1* menu = school.open();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->Option2[2], Qt::LeftButton);
        QTest::mouseClick(menu->Command17, Qt::LeftButton);
        ReportPanel* p = menu->Picture11;
        ASSERT_FALSE(p->Command24[1]->isHidden());
        p->List3->item(3)->setSelected(true);
        QTest::mouseClick(p->Command25, Qt::LeftButton);
        p->List2->item(0)->setSelected(true);
        p->List2->item(1)->setSelected(true);
        QTest::mouseClick(p->Command24[1], Qt::LeftButton);
    }
    // A student's sheet of four levels: two A4 pages, each beginning with the student's name,
    // with the tables' texts and nobody else's name.
    static void expectSheet(const QString& path, const QString& name, const QString& other) {
        SCOPED_TRACE(path.toStdString());
        const PdfReading pdf = readPdf(path);
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        EXPECT_EQ(pdf.pages, 2);
        EXPECT_TRUE(pdf.pageSize.contains(QStringLiteral("(A4)"))) << pdf.pageSize.toStdString();
        const QString text = pdf.compactText();
        EXPECT_EQ(text.count(name), 2) << pdf.text.toStdString();
        EXPECT_FALSE(text.contains(other));
        EXPECT_EQ(text.count(QStringLiteral("獲得ポイント")), 4);
        EXPECT_EQ(text.count(QStringLiteral("(塾平均)")), 4);
    }

    MenuSchool school{options()};
};

TEST_F(PrintSheets, TwoStudentsPrintAsTwoJobsOnTheDefaultPrinter) {
    PrivateCups cups;
    ASSERT_TRUE(cups.start()) << cups.errorText().toStdString();
    printTwoStudents();
    const QStringList documents = cups.waitForJobs(2);
    ASSERT_EQ(documents.size(), 2) << cups.errorText().toStdString();
    expectSheet(documents[0], QStringLiteral("山田太郎"), QStringLiteral("佐藤花子"));
    expectSheet(documents[1], QStringLiteral("佐藤花子"), QStringLiteral("山田太郎"));
    EXPECT_TRUE(school.messages->log.isEmpty()) << school.messages->log.join(u'\n').toStdString();
    EXPECT_FALSE(
        QDir(school.app->state().installation.dataFolder + QStringLiteral("印刷")).exists());
}

// Without a printer the same pages go into one PDF file per student in the data folder's "印刷"
// folder, and a message says where.
TEST_F(PrintSheets, WithoutAPrinterEachStudentGetsAPdfFile) {
    // A print server that is not there: the system has no printer.
    const QByteArray previous = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(school.dir.path() + QStringLiteral("/no-server")));
    printTwoStudents();
    if (previous.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", previous);

    const QString folder = school.app->state().installation.dataFolder + QStringLiteral("印刷/");
    const QString day = school.clock->now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString first = folder + QStringLiteral("個人成績_0001_") + day + QStringLiteral(".pdf");
    const QString second = folder + QStringLiteral("個人成績_0002_") + day + QStringLiteral(".pdf");
    expectSheet(first, QStringLiteral("山田太郎"), QStringLiteral("佐藤花子"));
    expectSheet(second, QStringLiteral("佐藤花子"), QStringLiteral("山田太郎"));
    ASSERT_EQ(school.messages->log.size(), 1);
    EXPECT_TRUE(school.messages->log[0].startsWith(QStringLiteral("info|印刷|")));
    EXPECT_TRUE(school.messages->log[0].contains(first));
    EXPECT_TRUE(school.messages->log[0].contains(second));
}

} // namespace
