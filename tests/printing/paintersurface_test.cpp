// The QPainter surfaces read back: the picture box's image and a PDF book's page hold the
// report's red and blue points and its line widths where they were drawn, and a PDF book
// replaces its file only when the new one is whole.
#include "filesizelimit.h"
#include "printing/paintersurface.h"
#include "support/cupsserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Pixels (or dots) across a line at column x: those darker than mid-grey, from row `from` to
// `to`.
int darkRows(const QImage& image, int x, int from, int to) {
    int dark = 0;
    for (int y = from; y <= to; ++y)
        if (qGray(image.pixel(x, y)) < 128)
            ++dark;
    return dark;
}

// On the screen's image a line width is in pixels: a red and a blue dot five pixels across, a
// black line three pixels high.
TEST(ImageSurface, PointsAndLinesInTheirColoursAndWidths) {
    constexpr double kTwipsPerPixel = 15; // a one-inch surface on 96 pixels
    const auto at = [](double pixel) { return pixel * kTwipsPerPixel; };
    ImageSurface surface(QSizeF(1440, 1440));
    surface.setPixelSize(QSize(96, 96));
    surface.clear();
    surface.setLineWidth(5);
    surface.point(at(20.5), at(20.5), kRed);
    surface.point(at(60.5), at(20.5), kBlue);
    surface.setLineWidth(3);
    surface.line(at(10), at(70.5), at(86), at(70.5));
    const QImage& image = surface.image();

    EXPECT_EQ(image.pixel(20, 20), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(60, 20), qRgb(0, 0, 0xFF));
    // Five pixels across: columns 18 to 22 coloured, 17 and 23 white.
    for (const int x : {18, 22}) {
        EXPECT_GT(qRed(image.pixel(x, 20)), 200) << x;
        EXPECT_LT(qGreen(image.pixel(x, 20)), 128) << x;
        EXPECT_LT(qRed(image.pixel(x + 40, 20)), 128) << x;
        EXPECT_GT(qBlue(image.pixel(x + 40, 20)), 200) << x;
    }
    for (const int x : {17, 23, 57, 63})
        EXPECT_GT(qGray(image.pixel(x, 20)), 240) << x; // at most a trace of the dot's edge
    // The line: rows 69 to 71 black, white above and below.
    EXPECT_EQ(image.pixel(40, 70), qRgb(0, 0, 0));
    EXPECT_EQ(darkRows(image, 40, 60, 80), 3);
    EXPECT_EQ(image.pixel(40, 68), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(image.pixel(40, 72), qRgb(0xFF, 0xFF, 0xFF));
}

// On paper a line width is in dots of a 600-dot-per-inch printer: the report's 30 make dots and
// lines a twentieth of an inch across, 7.5 pixels when the page is drawn at 150 dots per inch.
TEST(PdfBook, PointsAndLinesInTheirColoursAndWidths) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sheet.pdf");
    {
        const std::unique_ptr<PrinterSurface> book = openPdfBook(path, QStringLiteral("sheet"));
        book->setLineWidth(30);
        book->point(1440, 1440, kRed);
        book->point(2880, 1440, kBlue);
        book->line(1440, 2880, 4320, 2880);
        ASSERT_TRUE(book->finish()) << book->errorText().toStdString();
    }
    QString error;
    const QImage page = QImage::fromData(drawPdfPage(path, 1, 150, error), "PPM");
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    // The surface starts at the page's 10-point margin.
    const auto at = [](double inches) { return static_cast<int>((inches + 10.0 / 72) * 150); };
    const QRgb red = page.pixel(at(1), at(1));
    const QRgb blue = page.pixel(at(2), at(1));
    EXPECT_EQ(red, qRgb(0xFF, 0, 0)) << std::hex << red;
    EXPECT_EQ(blue, qRgb(0, 0, 0xFF)) << std::hex << blue;
    const int across = darkRows(page, at(2), at(2) - 20, at(2) + 20);
    EXPECT_GE(across, 7);
    EXPECT_LE(across, 8);
}

// A PDF book replaces the file at its path only with a whole file, closed to other accounts;
// when the new file cannot be written the old one stays as it was and the message says so.
TEST(PdfBook, ReplacesItsFileOnlyWhenWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sheets.pdf");
    const auto write = [&] {
        const std::unique_ptr<PrinterSurface> book = openPdfBook(path, QStringLiteral("sheets"));
        book->setPosition(1440, 1440);
        book->printText(QStringLiteral("山田　太郎"));
        book->endDocument();
        book->setPosition(1440, 1440);
        book->printText(QStringLiteral("佐藤　花子"));
        book->finish();
        return book->errorText();
    };
    writeBytes(path, "the old sheets");
    QString error;
    withFileSizeLimit(2048, [&] { error = write(); });
    EXPECT_EQ(error,
              QStringLiteral("PDFファイル「%1」を書き込めませんでした。元のファイルはそのままで"
                             "す。\n理由: ファイルの大きさが上限を超えます。")
                  .arg(path));
    EXPECT_EQ(readBytes(path), "the old sheets");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheets.pdf")});

    EXPECT_EQ(write(), QString());
    const PdfReading pdf = readPdf(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_TRUE(pdf.compactText().contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(pdf.compactText().contains(QStringLiteral("佐藤花子")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0007, 0u);
}

} // namespace
