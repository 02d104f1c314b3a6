// The criteria editor screen: loading and saving the grid, the edit box and its keys, the cell
// colours and the distribution beside the grid.
#include "teacher/frmtimedata.h"

#include "screens/background.h"
#include "screens/controlnames.h"
#include "screens/twips.h"
#include "startup/criteria.h"
#include "state/host.h"
#include "teacher/criteriagrid.h"
#include "text/cp932.h"
#include "text/loaderror.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

// Background of the screen and of its wait overlay.
constexpr std::uint32_t kPanelColour = 0xE8F0F8;
// Yellow marks a cell changed by typing; grey marks the heading row and the row-number column.
const QColor kChangedColour(0xFF, 0xFF, 0x00);
const QColor kHeadingColour(0xD8, 0xD8, 0xD8);
// Column 0 holds row numbers and is never edited; columns 1..kGridColumns−1 hold the file's items.
constexpr int kFirstColumn = 1;
constexpr int kLastColumn = kGridColumns - 1;
// Cursor position set in the edit box each time it is loaded or placed.
constexpr int kCursorPosition = 10;

} // namespace

// ---- Load ------------------------------------------------------------------------------------

FrmTimeData::FrmTimeData(Host& host) : host_(host), placer_(this) {
    named(this, QStringLiteral("FrmTimeData"));
    setWindowTitle(QStringLiteral("合格タイムデータ変更"));
    paintBackground(this, kPanelColour);
    buildControls();
    buildDistribution();
    // Created after the controls and the distribution panel, so as the youngest sibling it stacks
    // above them when covering.
    Picture6 = new WaitOverlay(this, placer_, QStringLiteral("Picture6"), kPanelColour);
    Label8 = Picture6->addText(QStringLiteral("Label8"), QStringLiteral("Just a moment,please."),
                               QRectF(0, 5000, kDesignTwips.width(), 900), {22.5});
    Picture6->hide();
    Label2->setText(QStringLiteral("成績の基準となるデータを変更できます。\r\n"
                                   "プログラムを選んでください。"));
}

void FrmTimeData::buildControls() {
    Label5 = placedLabel(placer_, this, QStringLiteral("Label5"),
                         QStringLiteral("成績の基準となるデータを変更できます"),
                         QRectF(240, 150, 9400, 600), {18, true});
    Label2 = placedLabel(placer_, this, QStringLiteral("Label2"), QString(),
                         QRectF(240, 800, 9400, 700), {11});
    // Starts with 16 rows; loadGrid sets the count from the file. Editing, selection and focus are
    // off, so all typing goes through Gridinputtext laid over the current cell.
    MSFlexGrid1 = named(new QTableWidget(16, kGridColumns, this), QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 1px; }"));
    placer_.place(MSFlexGrid1, QRectF(240, 1600, 9400, 6000), {8});
    // Resizes and font changes reach eventFilter, which keeps the widths and the edit box in step.
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &FrmTimeData::cellClick);

    // A child of the viewport, so its geometry is in the same coordinates that visualItemRect
    // gives in placeEditor.
    Gridinputtext = named(new GridInputText(QStringLiteral("Text1"), MSFlexGrid1->viewport()),
                          QStringLiteral("Gridinputtext"));
    // A comma, a double quote or a line break would shift every later item of the saved file.
    Gridinputtext->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^,\"\r\n]*")), Gridinputtext));
    Gridinputtext->setFrame(false);
    // Each key goes first to editKey. After the key, every key but Escape runs afterKey, which
    // refreshes the distribution and reloads the box from the current cell.
    Gridinputtext->takeKey = [this](QKeyEvent* e) { return editKey(e->key(), e->modifiers()); };
    Gridinputtext->keyDone = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape)
            afterKey();
    };
    // Every change in the box is written straight into the current cell, so the grid always holds
    // what is typed.
    connect(Gridinputtext, &QLineEdit::textChanged, this, [this] { TextToGrid転送(); });

    Label6 = placedLabel(placer_, this, QStringLiteral("Label6"), QStringLiteral("列の説明"),
                         QRectF(240, 7800, 6200, 400), {11, true});
    Label3 = placedLabel(placer_, this, QStringLiteral("Label3"), QString(),
                         QRectF(240, 8250, 6200, 1500), {10.5},
                         QStringLiteral("background: white; border: 1px solid #808080;"));
    Label3->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label3->setWordWrap(true);
    Label1 = placedLabel(placer_, this, QStringLiteral("Label1"),
                         QStringLiteral("スペース：セルクリア　　Shift + ↓：セルコピー"),
                         QRectF(240, 9850, 6200, 400), {11});
    Label4 = placedLabel(placer_, this, QStringLiteral("Label4"), QString(),
                         QRectF(240, 10350, 6200, 400), {11});

    const auto button = [this](QPushButton*& b, const QString& name, const QString& caption,
                               double top) {
        b = named(new QPushButton(caption, this), name);
        b->setFocusPolicy(Qt::NoFocus); // the keys stay with the edit box
        placer_.place(b, QRectF(6640, top, 3000, 700), {13});
    };
    button(Command2, QStringLiteral("Command2"), QStringLiteral("元に戻す"), 7900);
    button(Command3, QStringLiteral("Command3"), QStringLiteral("更新記録"), 8750);
    button(Command4, QStringLiteral("Command4"), QStringLiteral("戻る"), 9600);
    // Reloads the file, discarding every edit and yellow mark, and returns to the same cell.
    // moveTo clamps the row if the file now has fewer lines.
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (loadGrid())
            moveTo(MSFlexGrid1->currentRow(), MSFlexGrid1->currentColumn());
    });
    connect(Command3, &QPushButton::clicked, this, [this] { saveGrid(); });
    connect(Command4, &QPushButton::clicked, this, &FrmTimeData::command4Click);
}

void FrmTimeData::buildDistribution() {
    Picture4 = named(new QFrame(this), QStringLiteral("Picture4"));
    Picture4->setFrameShape(QFrame::StyledPanel);
    // Option1[0] shows the distribution panel and Option1[1] hides it.
    placer_.place(Picture4, QRectF(9840, 150, 5320, 550));
    const QString captions[] = {QStringLiteral("度数表示"), QStringLiteral("度数非表示")};
    for (int k = 0; k < 2; ++k) {
        auto*& option = Option1[static_cast<std::size_t>(k)];
        option = named(new QRadioButton(captions[k], Picture4), elementName("Option1", k));
        option->setFocusPolicy(Qt::NoFocus);
        placer_.place(option, QRectF(150 + k * 2400, 60, 2200, 430), {11});
        connect(option, &QRadioButton::clicked, this, [this, k] { option1Click(k); });
    }
    // setChecked emits no clicked signal, so option1Click does not run here and Picture3 stays
    // visible as built.
    Option1[0]->setChecked(true);

    Picture3 = named(new QFrame(this), QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::StyledPanel);
    placer_.place(Picture3, QRectF(9840, 800, 5320, 10500));
    Label7 = placedLabel(placer_, Picture3, QStringLiteral("Label7"),
                         QStringLiteral("現在までの成績度数分布"), QRectF(100, 60, 5120, 450),
                         {12, true});
    Label7->setAlignment(Qt::AlignCenter);
    const auto list = [this](QLabel*& label, const QString& labelName, const QString& caption,
                             QListWidget*& box, const QString& boxName, double left) {
        label =
            placedLabel(placer_, Picture3, labelName, caption, QRectF(left, 560, 2540, 400), {11});
        box = named(new QListWidget(Picture3), boxName);
        box->setFocusPolicy(Qt::NoFocus);
        placer_.place(box, QRectF(left, 980, 2540, 9400), {8.25, false, true});
    };
    list(Label9, QStringLiteral("Label9"), QStringLiteral("全成績"), List3, QStringLiteral("List3"),
         100);
    list(Label10, QStringLiteral("Label10"), QStringLiteral("最高タイム"), List4,
         QStringLiteral("List4"), 2680);
}

// ---- Activation ------------------------------------------------------------------------------

void FrmTimeData::activateScreen() {
    // If loadGrid fails it has already left for the level menu, so no cell is placed.
    Label4->clear();
    // Row 1, column 1 is the starting cell; moveTo also fills the distribution for that row.
    if (loadGrid())
        moveTo(1, 1);
}

// ---- The grid --------------------------------------------------------------------------------

QTableWidgetItem* FrmTimeData::cell(int row, int column) {
    // Items are made on first use: QTableWidget::item returns null for a cell never set, and
    // setItem hands the new item to the table.
    QTableWidgetItem* item = MSFlexGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        MSFlexGrid1->setItem(row, column, item);
    }
    return item;
}

bool FrmTimeData::loadGrid() {
    std::vector<QStringList> rows;
    try {
        rows = readCriteriaRows(host_.state().installation.dataFolder);
    } catch (const LoadError& e) {
        // The screen edits the whole table or nothing: a grid without the file's lines would be
        // saved as a table of its heading alone.
        host_.showError(e);
        leave();
        return false;
    }
    // Row 0 is the heading. A reload with fewer lines drops the extra rows of the earlier load.
    MSFlexGrid1->setRowCount(1 + static_cast<int>(rows.size()));
    const QStringList headings = criteriaGridHeadings();
    for (int c = 0; c < kGridColumns; ++c) {
        cell(0, c)->setText(headings[c]);
        cell(0, c)->setBackground(kHeadingColour);
    }
    // Sized rows + 1 so it is indexed by grid row. Every flag starts false, so a reload clears
    // every yellow mark.
    changedCells_.assign(rows.size() + 1, std::vector<bool>(kGridColumns, false));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        cell(row, 0)->setText(QString::number(row));
        cell(row, 0)->setBackground(kHeadingColour);
        // File item c−1 goes to grid column c, since column 0 holds the row number.
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            cell(row, c)->setText(rows[r][c - 1]);
            colourCell(row, c);
        }
    }
    // lastGridRow is the last data row and the bound for moves, copies and saving; it is 0 when
    // the file has no lines.
    lastGridRow = static_cast<int>(rows.size());
    setColumnWidths();
    return true;
}

void FrmTimeData::setColumnWidths() {
    // Equal widths by integer division; any remainder is left at the right of the viewport.
    const int width = MSFlexGrid1->viewport()->width() / kGridColumns;
    for (int c = 0; c < kGridColumns; ++c)
        MSFlexGrid1->setColumnWidth(c, width);
}

// Yellow for a cell changed by typing since the load or the save; red type for a cell of the
// number columns that would be read as 0.
void FrmTimeData::colourCell(int row, int column) {
    // An unchanged cell gets the default brush back, which is how a save or a reload clears the
    // yellow.
    QTableWidgetItem* item = cell(row, column);
    const bool changed = changedCells_[static_cast<std::size_t>(row)][column];
    item->setBackground(changed ? QBrush(kChangedColour) : QBrush());
    item->setForeground(cellReadsAsNumber(column, item->text()) ? QBrush() : QBrush(Qt::red));
}

// Rows 1..lastGridRow, columns 1 onward, in file order: the form that criteriaGridText and
// notNumbersQuestion take. item() is used directly because loadGrid created every item in that
// range.
std::vector<QStringList> FrmTimeData::levelRows() const {
    std::vector<QStringList> rows;
    for (int r = 1; r <= lastGridRow; ++r) {
        QStringList row;
        for (int c = kFirstColumn; c <= kLastColumn; ++c)
            row.append(MSFlexGrid1->item(r, c)->text());
        rows.push_back(row);
    }
    return rows;
}

void FrmTimeData::TextToGrid転送() {
    const int row = MSFlexGrid1->currentRow();
    const int column = MSFlexGrid1->currentColumn();
    // The heading row, the row-number column and rows beyond the data are never written.
    if (row < 1 || row > lastGridRow || column < kFirstColumn)
        return;
    QTableWidgetItem* item = cell(row, column);
    // Text equal to the cell's is not a change. Without this check, loading the box through
    // GridToText転送 would mark every visited cell yellow.
    if (item->text() == Gridinputtext->text())
        return;
    item->setText(Gridinputtext->text());
    changedCells_[static_cast<std::size_t>(row)][column] = true;
    // Makes 戻る ask whether to save.
    gridChanged = 1;
    colourCell(row, column);
}

void FrmTimeData::GridToText転送() {
    const int row = MSFlexGrid1->currentRow();
    const int column = MSFlexGrid1->currentColumn();
    // The column is not checked here; moveTo has already clamped it to 1 or more.
    if (row < 1 || row > lastGridRow)
        return;
    Gridinputtext->setText(cell(row, column)->text());
    Gridinputtext->setCursorPosition(kCursorPosition);
}

void FrmTimeData::placeEditor() {
    const int row = MSFlexGrid1->currentRow();
    const int column = MSFlexGrid1->currentColumn();
    // There is no data row to edit, for example in a file with no lines: lastGridRow is 0, moveTo
    // clamps the row to 1, and the box is hidden.
    if (row < 1 || row > lastGridRow) {
        Gridinputtext->hide();
        return;
    }
    Gridinputtext->setFont(MSFlexGrid1->font()); // the placer scales the grid's type
    Gridinputtext->setGeometry(MSFlexGrid1->visualItemRect(cell(row, column)));
    Gridinputtext->show();
    Gridinputtext->setFocus();
    Gridinputtext->setCursorPosition(kCursorPosition);
    Label3->setText(criteriaColumnExplanation(column));
}

void FrmTimeData::moveTo(int row, int column) {
    // Clamping makes edge moves harmless: Left in column 1 asks for column 0 and stays at 1. Rows
    // stay in 1..lastGridRow, or at 1 when that is 0.
    row = std::clamp(row, 1, std::max(1, lastGridRow));
    column = std::clamp(column, kFirstColumn, kLastColumn);
    MSFlexGrid1->setCurrentCell(row, column);
    // A new copy-down selection starts at the new row.
    selectionEnd_ = row;
    histogramLevel = row;
    // The current cell is set first because placeEditor, GridToText転送 and showDistribution all
    // read it.
    placeEditor();
    GridToText転送();
    showDistribution();
}

void FrmTimeData::cellClick(int row, int column) {
    // Clicks on the heading row or the number column are ignored.
    if (row >= 1 && column >= kFirstColumn)
        moveTo(row, column);
}

// ---- Keys in the edit box --------------------------------------------------------------------

bool FrmTimeData::editKey(int key, Qt::KeyboardModifiers modifiers) {
    const int row = MSFlexGrid1->currentRow();
    const int column = MSFlexGrid1->currentColumn();
    const bool shift = modifiers & Qt::ShiftModifier;
    // Returns true for keys handled here; any other key is left to the box as ordinary typing.
    switch (key) {
    case Qt::Key_Escape:
        // Escape is swallowed, and keyDone skips afterKey for it.
        return true;
    case Qt::Key_Space:
        // Clearing the box empties the cell through textChanged.
        Gridinputtext->clear();
        return true;
    case Qt::Key_Down:
        // Down stops at the last row and Up at row 1. Left and Right rely on moveTo's clamp.
        if (shift)
            copyDown();
        else if (row < lastGridRow)
            moveTo(row + 1, column);
        return true;
    case Qt::Key_Up:
        if (row > 1)
            moveTo(row - 1, column);
        return true;
    case Qt::Key_Left:
        moveTo(row, column - 1);
        return true;
    case Qt::Key_Right:
        moveTo(row, column + 1);
        return true;
    default:
        return false;
    }
}

// Copies the box's text into the current column of every row of the selection, which grows one
// row down each time. Copies are not typing: no colour and no question on leaving.
void FrmTimeData::copyDown() {
    // For example, with the current row at 3, the first Shift+↓ sets selectionEnd_ to 4 and fills
    // rows 3 and 4, and the next fills rows 3 to 5. The selection stops growing at lastGridRow.
    selectionEnd_ = std::min(selectionEnd_ + 1, lastGridRow);
    const int column = MSFlexGrid1->currentColumn();
    for (int r = MSFlexGrid1->currentRow(); r <= selectionEnd_; ++r) {
        cell(r, column)->setText(Gridinputtext->text());
        // Neither changedCells_ nor gridChanged is set. colourCell still turns the type red for
        // text that would not read as a number.
        colourCell(r, column);
    }
}

void FrmTimeData::afterKey() {
    // Reloading the box after a key finds the cell equal to the box, so TextToGrid転送 marks
    // nothing.
    showDistribution();
    GridToText転送();
}

bool FrmTimeData::eventFilter(QObject* watched, QEvent* event) {
    // The placer sizes the grid and then scales its type: the edit box follows both.
    if (watched == MSFlexGrid1 &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
        setColumnWidths();
        placeEditor();
    }
    // The event then goes on to the grid.
    return QWidget::eventFilter(watched, event);
}

// ---- Distribution ----------------------------------------------------------------------------

void FrmTimeData::showDistribution() {
    // The level shown is the current grid row number. It is recorded even while the panel is
    // hidden.
    histogramLevel = MSFlexGrid1->currentRow();
    // A hidden panel skips reading the results file altogether.
    if (Picture3->isHidden())
        return;
    DistributionLines lines;
    try {
        // distribution_ keeps the counts of its last scan and reads the file again only when its
        // stamp has changed, so moving along one row costs no read.
        lines = distribution_.lines(host_.state().installation.dataFolder, histogramLevel,
                                    host_.messages());
    } catch (const ResultsFileError& e) {
        // After an error, lines stays empty, so both lists are cleared rather than left showing
        // another level.
        host_.showError(e);
    }
    List3->clear();
    List3->addItems(lines.allRounds);
    List4->clear();
    List4->addItems(lines.bestTimes);
}

void FrmTimeData::option1Click(int k) {
    // Index 0 shows the panel and index 1 hides it. Showing it refills the lists for the current
    // row.
    Picture3->setVisible(k == 0);
    showDistribution();
    // Keys go back to the edit box, which editKey depends on.
    Gridinputtext->setFocus();
}

// ---- Saving and leaving ----------------------------------------------------------------------

bool FrmTimeData::saveGrid() {
    const QString title = QStringLiteral("更新記録");
    AppState& state = host_.state();
    const QString folder = state.installation.dataFolder;
    const std::vector<QStringList> rows = levelRows();
    // The grid is read as the start-up reads the file, before anything is written: a table the
    // program would refuse to start with is not saved.
    ProgramState edited = state.program;
    const QString problem = readCriteriaText(edited, criteriaGridText(rows));
    if (!problem.isEmpty()) {
        host_.messages().error(title, QStringLiteral("タイム回数データを記録しませんでした。"
                                                     "元の表は変わっていません。\r\n") +
                                          problem);
        return false;
    }
    // Cells that would read as 0 get one question; declining leaves the file as it was.
    const QString question = notNumbersQuestion(rows, edited);
    if (!question.isEmpty() && !host_.messages().confirm(QStringLiteral("注意"), question))
        return false;
    // The overlay covers the screen and is painted through doEvents before the write, and it is
    // hidden after the write.
    Picture6->cover();
    host_.doEvents();
    QString why;
    // writeCriteriaTable receives lastGridRow as the number of level rows. On failure, why holds
    // the reason shown.
    const bool written = writeCriteriaTable(edited, lastGridRow, folder, &why);
    host_.doEvents();
    Picture6->hide();
    if (!written) {
        host_.messages().error(title, why);
        return false;
    }
    // The next round plays by the table as read back. Should the file have changed meanwhile
    // (another machine saving) into a table the program would refuse, the program keeps the
    // table it plays by and the file gets that table back.
    ProgramState reread = state.program;
    try {
        readCriteriaTable(reread, folder);
        checkOfferedLevels(reread, folder);
    } catch (const LoadError& e) {
        QString text =
            QStringLiteral("タイム回数データを記録しましたが、読み直した表は使えません。");
        QString reason;
        // Writes back the table the program is playing by, taken from state.program rather than
        // from the grid.
        if (cp932::writeFile(folder + kCriteriaFileName,
                             criteriaFileText(state.program, state.program.criteriaLines - 1),
                             &reason))
            text += QStringLiteral("元の表に戻しました。");
        else
            text += QStringLiteral("元の表にも戻せませんでした（理由: %1）。").arg(reason);
        host_.messages().error(title, text + QStringLiteral("\r\n") + e.message());
        return false;
    }
    // Only a table that has been written and read back cleanly replaces the one in use.
    state.program = reread;
    gridChanged = 0;
    // Every mark is cleared and every cell recoloured, so yellow shows only typing done after this
    // save.
    for (int r = 1; r <= lastGridRow; ++r) {
        std::fill(changedCells_[static_cast<std::size_t>(r)].begin(),
                  changedCells_[static_cast<std::size_t>(r)].end(), false);
        for (int c = kFirstColumn; c <= kLastColumn; ++c)
            colourCell(r, c);
    }
    Gridinputtext->setFocus();
    return true;
}

void FrmTimeData::command4Click() {
    // With nothing typed, no question is asked. Answering no leaves without saving. Answering yes
    // leaves only if the save succeeds; otherwise the screen stays with its edits.
    if (gridChanged == 1 &&
        host_.messages().confirm(QStringLiteral("注意"),
                                 QStringLiteral("データが変更されています。記録しますか？")) &&
        !saveGrid())
        return;
    leave();
}

// Also the way out when loadGrid cannot read the file. The overlay is painted before the level
// menu opens.
void FrmTimeData::leave() {
    Picture6->cover();
    host_.doEvents();
    host_.openLevelMenu();
}

void FrmTimeData::closeEvent(QCloseEvent* event) {
    event->ignore(); // App takes the screen away
    // A window close asks the same save question as 戻る.
    command4Click();
}
