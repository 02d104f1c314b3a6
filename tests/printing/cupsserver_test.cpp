// Printing through Qt to the default printer of a print server of the test's own, the way the
// program prints its report sheets, and reading back what arrived.
#include "screens/fonts.h"
#include "support/cupsserver.h"
#include "support/testsupport.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

// One sheet to the default printer, a page per text: no dialog, A4 portrait, high resolution,
// in the program's type face.
void printSheet(const QStringList& pages) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat); // to the printer, not to a file
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    QFont font = gothicFont();
    font.setPointSize(14);
    painter.setFont(font);
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            ASSERT_TRUE(printer.newPage());
        }
        painter.drawText(QRect(QPoint(0, 0), area.size()), Qt::AlignLeft | Qt::AlignTop, pages[i]);
    }
    ASSERT_TRUE(painter.end());
}

PdfReading readDocument(const QString& path) {
    EXPECT_TRUE(readBytes(path).startsWith("%PDF-")) << path.toStdString();
    const PdfReading pdf = readPdf(path);
    EXPECT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    return pdf;
}

} // namespace

TEST(PrivateCups, TwoSheetsArriveAsTwoA4PdfDocumentsInPrintingOrder) {
    PrivateCups cups;
    ASSERT_TRUE(cups.start()) << cups.errorText().toStdString();
    EXPECT_EQ(qgetenv("CUPS_SERVER"), cups.socketPath().toLocal8Bit());
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), PrivateCups::queueName());

    printSheet({QStringLiteral("山田　太郎　成績表")});
    printSheet({QStringLiteral("佐藤　花子　成績表"), QStringLiteral("佐藤　花子　二枚目")});
    const QStringList documents = cups.waitForJobs(2);
    ASSERT_EQ(documents.size(), 2) << cups.errorText().toStdString();

    const PdfReading first = readDocument(documents[0]);
    EXPECT_EQ(first.pages, 1);
    EXPECT_TRUE(first.pageSize.contains(QStringLiteral("(A4)"))) << first.pageSize.toStdString();
    EXPECT_TRUE(first.compactText().contains(QStringLiteral("山田太郎成績表")))
        << first.text.toStdString();
    EXPECT_FALSE(first.compactText().contains(QStringLiteral("佐藤")));

    const PdfReading second = readDocument(documents[1]);
    EXPECT_EQ(second.pages, 2);
    EXPECT_TRUE(second.pageSize.contains(QStringLiteral("(A4)"))) << second.pageSize.toStdString();
    EXPECT_TRUE(second.compactText().contains(QStringLiteral("佐藤花子成績表")))
        << second.text.toStdString();
    EXPECT_TRUE(second.compactText().contains(QStringLiteral("佐藤花子二枚目")));
    EXPECT_FALSE(second.compactText().contains(QStringLiteral("山田")));
}

// libcups keeps the server it first read from CUPS_SERVER; each server must still get its own
// jobs, and when it stops the process must point where it did before and nothing may answer.
TEST(PrivateCups, EachServerInOneProgramGetsItsOwnJobsAndStoppingRestoresTheEnvironment) {
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    QString firstSocket;
    {
        PrivateCups first;
        ASSERT_TRUE(first.start()) << first.errorText().toStdString();
        firstSocket = first.socketPath();
        printSheet({QStringLiteral("山田　太郎")});
        const QStringList documents = first.waitForJobs(1);
        ASSERT_EQ(documents.size(), 1) << first.errorText().toStdString();
        EXPECT_TRUE(readDocument(documents[0]).compactText().contains(QStringLiteral("山田太郎")));
    }
    EXPECT_EQ(qgetenv("CUPS_SERVER"), "/nonexistent/cups.sock");
    const ProcessRun gone = runProgram(QStringLiteral("lpstat"),
                                       {QStringLiteral("-h"), firstSocket, QStringLiteral("-r")});
    EXPECT_FALSE(gone.outText().contains(QStringLiteral("is running")))
        << gone.outText().toStdString();

    {
        PrivateCups second;
        ASSERT_TRUE(second.start()) << second.errorText().toStdString();
        ASSERT_NE(second.socketPath(), firstSocket);
        printSheet({QStringLiteral("佐藤　花子")});
        const QStringList documents = second.waitForJobs(1);
        ASSERT_EQ(documents.size(), 1) << second.errorText().toStdString();
        EXPECT_TRUE(readDocument(documents[0]).compactText().contains(QStringLiteral("佐藤花子")));
    }
    qunsetenv("CUPS_SERVER");
}

TEST(PrivateCups, WaitingForMoreJobsThanWerePrintedEndsWithTheReason) {
    PrivateCups cups;
    ASSERT_TRUE(cups.start()) << cups.errorText().toStdString();
    printSheet({QStringLiteral("山田　太郎")});
    EXPECT_TRUE(cups.waitForJobs(2, 500).isEmpty());
    EXPECT_TRUE(cups.errorText().startsWith(QStringLiteral("1 of 2 jobs printed")))
        << cups.errorText().toStdString();
}
