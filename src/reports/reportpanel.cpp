// The personal report panel: its controls, opening the graph, and the sheets of the chosen
// students and levels on the screen or on paper.
#include "reports/reportpanel.h"

#include "menu/classoverview.h"
#include "results/resultsfile.h"
#include "screens/controlnames.h"
#include "state/host.h"
#include "text/numparse.h"

#include <QScopedValueRollback>

namespace {

// The same size serves as the picture box's drawing area and as its placed rectangle, so the
// sheet's twips map one to one onto the box.
constexpr QSizeF kPictureTwips(11600, 8780);

} // namespace

ReportPanel::ReportPanel(QWidget* menu, Placer& placer, Host& app,
                         std::function<ReportChoice()> choice)
    : QFrame(menu), app_(app), choice_(std::move(choice)) {
    named(this, QStringLiteral("Picture11"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
    placer.place(this, QRectF(120, 1740, 15100, 8900));

    Picture12 = named(new PictureBox(kPictureTwips, this), QStringLiteral("Picture12"));
    placer.place(Picture12, QRectF(QPointF(60, 60), kPictureTwips));
    Label27 = placedLabel(placer, this, QStringLiteral("Label27"), QStringLiteral("ﾚﾍﾞﾙ"),
                          QRectF(11800, 60, 900, 330), {12});
    List3 = named(new QListWidget(this), QStringLiteral("List3"));
    // In MultiSelection each click toggles an item, so several levels can be chosen without a
    // modifier key.
    List3->setSelectionMode(QAbstractItemView::MultiSelection);
    placer.place(List3, QRectF(11800, 400, 900, 2000), {12, false, true});
    connect(List3, &QListWidget::itemClicked, this, &ReportPanel::list3Click);

    const QString captions[] = {QStringLiteral("表示"), QStringLiteral("印刷")};
    for (int k = 0; k < 2; ++k) {
        Command24[k] = named(new QPushButton(captions[k], this), elementName("Command24", k));
        placer.place(Command24[k], QRectF(12850, 400 + k * 630, 2150, 560), {12});
        // The button's index doubles as the print flag: 0 shows and 1 prints.
        connect(Command24[k], &QPushButton::clicked, this,
                [this, k] { showReportsForSelection(k); });
    }
    // Printing stays hidden until setPrintAllowed turns it on.
    Command24[1]->hide();
    Command18 = named(new QPushButton(QStringLiteral("戻る"), this), QStringLiteral("Command18"));
    placer.place(Command18, QRectF(12850, 1660, 2150, 560), {12});
    connect(Command18, &QPushButton::clicked, this, &ReportPanel::command18Click);

    ClassOverviewButton = named(new QPushButton(QStringLiteral("クラス一覧"), this),
                                QStringLiteral("ClassOverviewButton"));
    placer.place(ClassOverviewButton, QRectF(12850, 2240, 2150, 340), {10.5});
    connect(ClassOverviewButton, &QPushButton::clicked, this, &ReportPanel::showClassOverview);
    ClassOverviewButton->hide();

    Command25 = named(new QPushButton(QStringLiteral("他の人のデータを見る"), this),
                      QStringLiteral("Command25"));
    placer.place(Command25, QRectF(11800, 2600, 3200, 560), {12});
    connect(Command25, &QPushButton::clicked, this, &ReportPanel::command25Click);
    List2 = named(new QListView(this), QStringLiteral("List2"));
    studentRows = new TextRowsModel(List2);
    List2->setModel(studentRows);
    List2->setUniformItemSizes(true);
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    List2->hide();
    placer.place(List2, QRectF(11800, 3250, 3200, 5550), {10.5, false, true});
    connect(List2, &QListView::clicked, this, &ReportPanel::list2Click);
}

void ReportPanel::setLevels(int levelCount) {
    List3->clear();
    for (int level = 1; level <= levelCount; ++level)
        List3->addItem(QString::number(level));
    report_.reportLevel = 1;
}

void ReportPanel::setStudentRows(const QStringList& rows) {
    studentRows->setRows(rows);
}

void ReportPanel::setPrintAllowed(bool allowed) {
    Command24[1]->setVisible(allowed);
    ClassOverviewButton->setVisible(allowed);
}

void ReportPanel::showClassOverview() {
    // While a sheet run is drawing, the overview must not clear the shared picture box under it.
    if (drawing_)
        return;
    const AppState& state = app_.state();
    const ClassOverview overview =
        gatherClassOverview(state, choice_().filterText, app_.clock().now());
    Canvas& box = Picture12->surface();
    box.clear();
    // Only the first of the pages laid out at the box's size is drawn. overviewShown_ then makes
    // "印刷" print the overview instead of sheets.
    drawOverviewPage(box, overview, overviewPages(overview, box.width(), box.height()).front());
    overviewShown_ = true;
    show();
    raise();
}

// The class overview as one print job, on the default printer or as a new PDF file in the data
// folder's "印刷" folder, with a message saying where it went.
void ReportPanel::printClassOverviewPages() {
    const AppState& state = app_.state();
    const QDateTime now = app_.clock().now();
    const ClassOverview overview = gatherClassOverview(state, choice_().filterText, now);
    // The timestamp keeps names apart between runs. A name that is still taken gets a suffix from
    // Printers::open.
    const QString pdfPath =
        state.installation.dataFolder + QStringLiteral("印刷/クラス一覧_%1.pdf")
                                            .arg(now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    std::unique_ptr<PrintJob> document =
        app_.printers().open(state.program.programName + QStringLiteral(" クラス一覧"), pdfPath);
    printClassOverview(*document, overview);
    // An error is reported first. Otherwise the message depends on whether the job wrote a file or
    // went to a printer.
    if (!document->errorText().isEmpty())
        app_.messages().error(QStringLiteral("印刷"), document->errorText());
    else if (document->writesFile())
        app_.messages().information(
            QStringLiteral("印刷"),
            QStringLiteral("プリンターが見つからないため、PDFファイルに保存しました。\n") +
                document->destination());
    else
        app_.messages().information(QStringLiteral("印刷"),
                                    QStringLiteral("クラス一覧をプリンター「%1」に送りました。")
                                        .arg(document->destination()));
}

ReportInputs ReportPanel::inputs() {
    const ReportChoice c = choice_();
    // The two callbacks let a run process window events and bring the panel forward; both act on
    // this panel.
    return ReportInputs{app_.state(),
                        c.filterText,
                        c.pointsRankKind,
                        app_.clock().now(),
                        app_.messages(),
                        [this] { app_.doEvents(); },
                        [this] {
                            show();
                            raise();
                        }};
}

// Row i of List3 holds level i+1, as setLevels fills it.
std::vector<int> ReportPanel::chosenLevelItems() const {
    std::vector<int> items;
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->isSelected())
            items.push_back(i + 1);
    return items;
}

void ReportPanel::openPersonalReport() {
    if (drawing_)
        return;
    // The rollback clears drawing_ on every return, including through app_.fatal.
    const QScopedValueRollback<bool> drawing(drawing_, true);
    overviewShown_ = false;
    report_.reportStudent = app_.state().student.studentNumber;
    List2->hide();
    Command25->show();
    List2->clearSelection();
    // Up to the first three levels are selected. Selections already made on other levels stay.
    for (int i = 0; i < std::min(3, List3->count()); ++i)
        List3->item(i)->setSelected(true);
    report_.reportFontSize = 6;
    showReportSheets(0);
}

void ReportPanel::showReportSheets(int print) {
    if (print != 0) {
        printSheets();
        return;
    }
    // A screen run passes runRecords_. Inside showReportsForSelection this points to the run's
    // shared records; from openPersonalReport it is null.
    report_.reportSurface = &Picture12->surface();
    try {
        ::showReportSheets(report_, inputs(), 0, chosenLevelItems(), runRecords_);
    } catch (const ResultsFileError& e) {
        app_.fatal(e);
    }
}

// One print job of the student's sheets: on the default printer, or as a new PDF file in the
// data folder's "印刷" folder when the system has no printer.
void ReportPanel::printSheets() {
    const AppState& state = app_.state();
    // The student number is clamped before it indexes the name table.
    const int student = std::clamp(report_.reportStudent, 0, kMaxStudent);
    const QString name = state.roster.studentNames[static_cast<std::size_t>(student)].trimmed();
    // Example: student 7 gives "個人成績_0007_" followed by the timestamp and ".pdf".
    const QString pdfPath =
        state.installation.dataFolder +
        QStringLiteral("印刷/個人成績_%1_%2.pdf")
            .arg(student, 4, 10, QChar(u'0'))
            .arg(app_.clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    std::unique_ptr<PrintJob> document = app_.printers().open(
        state.program.programName + QStringLiteral(" 個人成績 ") + name, pdfPath);
    report_.reportJob = document.get();
    // The job ends with this run: the report keeps no pointer into it.
    const auto forget = [this] {
        report_.reportJob = nullptr;
        report_.reportSurface = nullptr;
    };
    try {
        ::showReportSheets(report_, inputs(), 1, chosenLevelItems());
    } catch (const ResultsFileError& e) {
        forget();
        app_.fatal(e);
        return;
    }
    forget();
    // The outcome goes into members rather than a message. The caller's loop stops on printError_
    // and printedSummary reports the rest.
    if (!document->errorText().isEmpty())
        printError_ = document->errorText();
    else if (document->writesFile())
        pdfFiles_.append(document->destination());
    else
        printedTo_.append(document->destination());
}

// What a printing run sent out: the sheets given to each printer, and the PDF files written.
QString ReportPanel::printedSummary() const {
    // Duplicates are removed only to list each printer once. Counting in the full list gives
    // sheets per printer. Example: printedTo_ = [P, P, Q] reports 2 for P and 1 for Q.
    QStringList lines;
    QStringList printers = printedTo_;
    printers.removeDuplicates();
    for (const QString& printer : printers)
        lines.append(QStringLiteral("%1人分の個人成績表をプリンター「%2」に送りました。")
                         .arg(printedTo_.count(printer))
                         .arg(printer));
    if (!pdfFiles_.isEmpty())
        lines.append(QStringLiteral("プリンターが見つからないため、PDFファイルに保存しました。\n") +
                     pdfFiles_.join(u'\n'));
    return lines.join(u'\n');
}

void ReportPanel::showReportsForSelection(int print) {
    // The sheets let window events run while they draw: a click meanwhile must not start a
    // second run over the surface the first is drawing on.
    if (drawing_)
        return;
    // While the class overview is on the screen, "印刷" prints the overview.
    if (overviewShown_ && print != 0) {
        printClassOverviewPages();
        return;
    }
    overviewShown_ = false;
    const QScopedValueRollback<bool> drawing(drawing_, true);
    std::vector<int> students;
    // Each selected row's student number is the leading whole number after its last '/'.
    for (int i = 0; i < studentRows->rowCount(); ++i) {
        if (!List2->selectionModel()->isRowSelected(i))
            continue;
        const QString row = studentRows->rowText(i);
        students.push_back(
            static_cast<int>(leadingWholeNumber(row.mid(row.lastIndexOf(u'/') + 1))));
    }
    // With nothing selected, the sheet shown or printed is reportStudent's alone.
    if (students.empty())
        students.push_back(report_.reportStudent);
    // Results from an earlier run must not reach this run's summary.
    pdfFiles_.clear();
    printedTo_.clear();
    printError_.clear();
    // The sheets on the screen share one read of the results file; each printed sheet is a job
    // of its own and reads the file as it starts.
    SheetRecords screenRecords;
    // The rollback restores runRecords_ when this function returns, so it never points at the
    // local records afterwards. A printing run passes null.
    const QScopedValueRollback<SheetRecords*> shared(runRecords_,
                                                     print == 0 ? &screenRecords : nullptr);
    for (const int student : students) {
        report_.reportStudent = student;
        showReportSheets(print);
        // app_.finished() holds after a fatal results-file error. Then no further sheet is tried
        // and no message follows.
        if (app_.finished() || !printError_.isEmpty())
            break;
    }
    if (app_.finished())
        return;
    // A failure stops the run; the message also says what went out before it.
    const QString summary = printedSummary();
    if (!printError_.isEmpty())
        app_.messages().error(QStringLiteral("印刷"),
                              summary.isEmpty() ? printError_ : printError_ + u'\n' + summary);
    else if (!summary.isEmpty())
        app_.messages().information(QStringLiteral("印刷"), summary);
}

void ReportPanel::command25Click() {
    // Pressing this button swaps in the student list that chooses other students' sheets.
    Command25->hide();
    List2->show();
}

void ReportPanel::command18Click() {
    hide();
}

void ReportPanel::list2Click() {
    showReportsForSelection(0);
}

void ReportPanel::list3Click() {
    // Level clicks on a hidden panel change the selection only; the next show uses it.
    if (isVisible())
        showReportsForSelection(0);
}
