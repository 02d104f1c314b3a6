// Personal report sheet speed over 20,000 records and a roster of 5,000 students with the
// statistics computed: three blocks on the report panel's picture box, and the printed sheets of
// a class of 40 students at four levels written as one PDF file.
#include "benchsupport.h"
#include "printing/paintersurface.h"
#include "reports/reportsheet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 12, 11), QTime(10, 0));

struct ReportSchool {
    QTemporaryDir dir;
    Services services = bench::services(kNow);
    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    ReportSchool() {
        bench::qtApp();
        const QString program = bench::writeBigSchool(dir.path(), kNow);
        bench::loadMenuState(*state, program, *services.clock, *services.messages);
    }
    ReportInputs inputs() {
        return ReportInputs{*state, QStringLiteral("全学年"), 1, kNow, *services.messages};
    }
};

ReportSchool& school() {
    static ReportSchool s;
    return s;
}

// The panel's picture box: 11600 × 8780 twips shown at 1100 × 830 pixels.
void BM_ReportThreeBlocks(benchmark::State& st) {
    ReportSchool& s = school();
    ImageSurface surface(QSizeF(11600, 8780));
    surface.setPixelSize(QSize(1100, 830));
    ReportState report;
    report.reportSurface = &surface;
    report.reportStudent = 2500;
    const ReportInputs inputs = s.inputs();
    for (auto _ : st) {
        const auto blocks = showReportSheets(report, inputs, 0, {1, 2, 3});
        benchmark::DoNotOptimize(surface.image().constBits());
        benchmark::DoNotOptimize(blocks.size());
    }
}
BENCHMARK(BM_ReportThreeBlocks)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A class's sheets as the printer prints them, one student after another in one PDF file.
void BM_ReportClassPdf(benchmark::State& st) {
    ReportSchool& s = school();
    const ReportInputs inputs = s.inputs();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("class.pdf"));
    for (auto _ : st) {
        const std::unique_ptr<PrinterSurface> book =
            openPdfBook(path, QStringLiteral("個人成績表"));
        ReportState report;
        report.reportJob = book.get();
        for (int student = 1; student <= 40; ++student) {
            report.reportStudent = student;
            showReportSheets(report, inputs, 1, {1, 2, 3, 4});
        }
        if (!book->finish()) {
            st.SkipWithError("the PDF file could not be written");
            break;
        }
    }
}
BENCHMARK(BM_ReportClassPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
