// Printing report sheets from the report panel exactly as a teacher does: "印刷" for two chosen
// students through the system's default printer (a print server of the test's own), and into
// PDF files when the system has no printer; and what the teacher is told when it fails.
#include "filesizelimit.h"
#include "menu/menufixture.h"
#include "printing/paintersurface.h"
#include "support/cupsserver.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The system's printers, or another way of opening documents while `instead` is set.
struct TestPrinters : Printers {
    std::unique_ptr<PrintJob> open(const QString& documentName, const QString& pdfPath) override {
        return instead ? instead(documentName, pdfPath) : system.open(documentName, pdfPath);
    }
    SystemPrinters system;
    std::function<std::unique_ptr<PrintJob>(const QString&, const QString&)> instead;
};

// Points of a drawn page in the report's red and blue (the edges of a dot are blended with the
// white paper, so a colour counts when it clearly dominates).
struct Colours {
    int red = 0;
    int blue = 0;
};
Colours coloursOf(const QImage& page) {
    Colours c;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                ++c.red;
            if (qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80)
                ++c.blue;
        }
    return c;
}

QImage firstPage(const QString& pdf) {
    QString error;
    const QImage page = QImage::fromData(drawPdfPage(pdf, 1, 50, error), "PPM");
    EXPECT_FALSE(page.isNull()) << error.toStdString();
    return page;
}

// The mode bits a file gets when it is created with `mode` under the process's umask.
mode_t underUmask(mode_t mode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask;
}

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
    TestSchoolOptions options() {
        TestSchoolOptions o = menuSchoolOptions(kMenuRoster);
        auto owned = std::make_unique<TestPrinters>();
        printers = owned.get();
        o.printers = std::move(owned);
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
        MenuSchool::chooseRow(p->List2, 0);
        MenuSchool::chooseRow(p->List2, 1);
        QTest::mouseClick(p->Command24[1], Qt::LeftButton);
    }
    // The same while the system has no printer (its print server is not there).
    void printTwoStudentsWithoutAPrinter() {
        const QByteArray previous = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QFile::encodeName(school.dir.path() + QStringLiteral("/no-server")));
        printTwoStudents();
        if (previous.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", previous);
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
    QString printFolder() const {
        return school.app->state().installation.dataFolder + QStringLiteral("印刷/");
    }
    // The PDF file's name of a student when nothing is in its way.
    QString pdfName(int student) const {
        return printFolder() + QStringLiteral("個人成績_%1_").arg(student, 4, 10, QChar(u'0')) +
               school.clock->now().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
               QStringLiteral(".pdf");
    }
    QStringList log() const { return school.messages->log; }

    TestPrinters* printers = nullptr;
    MenuSchool school{options()};
};

// On a printer the sheets arrive in colour, red new bests and blue rounds apart, and the
// teacher is told how many sheets went to which printer.
TEST_F(PrintSheets, TwoStudentsPrintAsTwoJobsInColourOnTheDefaultPrinter) {
    PrivateCups cups;
    ASSERT_TRUE(cups.start()) << cups.errorText().toStdString();
    printTwoStudents();
    const QStringList documents = cups.waitForJobs(2);
    ASSERT_EQ(documents.size(), 2) << cups.errorText().toStdString();
    expectSheet(documents[0], QStringLiteral("山田太郎"), QStringLiteral("佐藤花子"));
    expectSheet(documents[1], QStringLiteral("佐藤花子"), QStringLiteral("山田太郎"));
    for (const QString& document : documents) {
        SCOPED_TRACE(document.toStdString());
        const Colours c = coloursOf(firstPage(document));
        EXPECT_GT(c.red, 0);
        EXPECT_GT(c.blue, 0);
        EXPECT_EQ(cups.jobAttribute(document, QStringLiteral("print-color-mode")),
                  QStringLiteral("color"));
    }
    EXPECT_EQ(log(),
              QStringList{QStringLiteral(
                  "info|印刷|2人分の個人成績表をプリンター「suudokuan-test」に送りました。")});
    EXPECT_FALSE(QDir(printFolder()).exists());
}

// Without a printer the same pages go into a new PDF file per student in the data folder's
// "印刷" folder, closed to other accounts, and a message says where.
TEST_F(PrintSheets, WithoutAPrinterEachStudentGetsAPdfFile) {
    printTwoStudentsWithoutAPrinter();
    const QString first = pdfName(1);
    const QString second = pdfName(2);
    expectSheet(first, QStringLiteral("山田太郎"), QStringLiteral("佐藤花子"));
    expectSheet(second, QStringLiteral("佐藤花子"), QStringLiteral("山田太郎"));
    EXPECT_GT(coloursOf(firstPage(first)).red, 0);
    for (const QString& pdf : {first, second}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, underUmask(0660)) << pdf.toStdString();
    }
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log()[0].startsWith(QStringLiteral("info|印刷|")));
    EXPECT_TRUE(log()[0].contains(first));
    EXPECT_TRUE(log()[0].contains(second));
}

// Anything at a PDF's name, a link above all, is left alone (every school account may write the
// data folder, and a link there could send the sheet over any file the teacher may write): the
// sheet goes to the next free name, and the message names it.
TEST_F(PrintSheets, APdfNameThatIsTakenIsLeftAlone) {
    const QString target = school.dir.path() + QStringLiteral("/target.txt");
    const auto numbered = [&](int n) {
        return QString(pdfName(1))
            .replace(QStringLiteral(".pdf"), QStringLiteral("_%1.pdf").arg(n));
    };
    const struct {
        const char* what;
        bool targetExists;
    } cases[] = {{"a link to a file", true}, {"a link to nothing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        school.messages->log.clear();
        QDir(printFolder()).removeRecursively();
        QFile::remove(target);
        ASSERT_TRUE(QDir().mkpath(printFolder()));
        if (c.targetExists)
            writeBytes(target, "the teacher's own file");
        ASSERT_TRUE(QFile::link(target, pdfName(1)));
        writeBytes(numbered(2), "an earlier sheet");

        printTwoStudentsWithoutAPrinter();
        if (c.targetExists) {
            EXPECT_EQ(readBytes(target), "the teacher's own file");
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        EXPECT_TRUE(QFileInfo(pdfName(1)).isSymLink());
        EXPECT_EQ(readBytes(numbered(2)), "an earlier sheet");
        expectSheet(numbered(3), QStringLiteral("山田太郎"), QStringLiteral("佐藤花子"));
        expectSheet(pdfName(2), QStringLiteral("佐藤花子"), QStringLiteral("山田太郎"));
        ASSERT_EQ(log().size(), 1);
        EXPECT_TRUE(log()[0].contains(numbered(3) + u'\n' + pdfName(2))) << log()[0].toStdString();
    }
}

// A print that fails is reported as a failure that says what was not printed or saved, never
// as done, and the run stops there; no half-written PDF is left.
TEST_F(PrintSheets, AFailedPrintIsReportedAsAFailure) {
    const struct {
        const char* what;
        std::function<void()> prepare;
        bool limitFileSize; // below a sheet's size: the write fails part way, as on a full disk
        QString message;
    } cases[] = {
        {"the folder cannot be made", // the tests run as root: a file stands in its place
         [&] {
             writeBytes(school.app->state().installation.dataFolder + QStringLiteral("印刷"),
                        "not a folder");
         },
         false,
         QStringLiteral("error|印刷|PDFファイルを保存するフォルダー「%1」を作れません。"
                        "「数読庵 個人成績 山田　太郎」は保存されていません。\n"
                        "理由: 同じ名前のファイルがあります。")
             .arg(school.app->state().installation.dataFolder + QStringLiteral("印刷"))},
        {"the painter cannot begin",
         [&] {
             printers->instead = [&](const QString& name, const QString&) {
                 auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                 printer->setOutputFormat(QPrinter::PdfFormat);
                 printer->setOutputFileName(school.dir.path() + QStringLiteral("/none/x.pdf"));
                 printer->setDocName(name);
                 return std::make_unique<PrinterSurface>(std::move(printer),
                                                         QStringLiteral("broken"));
             };
         },
         false,
         QStringLiteral("error|印刷|プリンター「broken」に出力できません。"
                        "「数読庵 個人成績 山田　太郎」は印刷されていません。")},
        {"the disk is full", [] {}, true,
         QStringLiteral("error|印刷|PDFファイル「%1」を書き込めませんでした。"
                        "「数読庵 個人成績 山田　太郎」は保存されていません"
                        "（書きかけのファイルは消しました）。\n"
                        "理由: ファイルの大きさが上限を超えます。")
             .arg(pdfName(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        school.messages->log.clear();
        printers->instead = nullptr;
        c.prepare();
        if (c.limitFileSize)
            withFileSizeLimit(4096, [&] { printTwoStudentsWithoutAPrinter(); });
        else
            printTwoStudentsWithoutAPrinter();
        EXPECT_EQ(log(), QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(pdfName(1)));
        EXPECT_FALSE(QFileInfo::exists(pdfName(2)));
        QFile::remove(school.app->state().installation.dataFolder + QStringLiteral("印刷"));
    }
}

} // namespace
