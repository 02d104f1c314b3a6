// The results data manager screen.
#include "teacher/frmdata.h"

#include "reports/resultlists.h"
#include "results/resultsfile.h"
#include "roster/roster.h"
#include "screens/background.h"
#include "screens/controlnames.h"
#include "screens/twips.h"
#include "state/host.h"

#include <QCloseEvent>
#include <algorithm>

namespace {

// Upper end of VScroll1's range. list1DblClick clamps a record's time into 0..32767 before setting
// the bar, and command2Click reads the time from the box, so a higher time is still written.
constexpr int kScrollMaximum = 32767; // a longer time is typed, not scrolled to

// Used by every label of the correction panel through the label helper in buildCorrectionPanel;
// kFieldStyle below styles only Text1_1.
const QString kPanelStyle = QStringLiteral("background: #FFFFFF; color: #1E2A44;");
const QString kFieldStyle = QStringLiteral("background: #FFFFF0; color: #1E2A44;"
                                           " border: 1px solid #8090A8; padding: 0 6px;");

} // namespace

// Resetting rather than inserting makes the view drop every cached row and the selection, since
// the new listing may differ in length and order from the old one.
void DataListModel::setListing(DataListing listing) {
    beginResetModel();
    listing_ = std::move(listing);
    endResetModel();
}

// Swaps one record and signals a change for that row only, so the view repaints a single line. The
// row count stays the same, and row must be a valid index of the listing.
void DataListModel::replaceRecord(int row, const ResultRecord& record) {
    listing_.replace(row, record);
    emit dataChanged(index(row), index(row));
}

// A flat list: only the invisible root has rows, so any valid parent gets 0.
int DataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(listing_.size());
}

// Only display text is offered. The listing produces a row's text when the view asks, and a row
// past the end gives an empty value.
QVariant DataListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return listing_.rowText(index.row());
}

FrmData::FrmData(Host& host) : host_(host), placer_(this, kDesignTwips, Fit::Filled) {
    named(this, QStringLiteral("FrmData"));
    setWindowTitle(QStringLiteral("成績データ"));
    paintBackground(this, host_.state().installation.seasonColour);
    buildControls();
}

void FrmData::buildControls() {
    Label5 = placedLabel(placer_, this, QStringLiteral("Label5"),
                         QStringLiteral("ダブルクリックすると変更、消去できます"),
                         QRectF(360, 180, 14640, 600), {14, true});

    // The model is parented to the view, so it is deleted with List1.
    List1 = named(new QListView(this), QStringLiteral("List1"));
    listModel = new DataListModel(List1);
    List1->setModel(listModel);
    List1->setUniformItemSizes(true); // rows are measured once, whatever their number
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paintBackground(List1, 0xFFFFFF, QPalette::Base);
    placer_.place(List1, QRectF(360, 840, 14640, 7800), {13, false, true});
    // Kept hidden until activateScreen has filled it without error.
    List1->hide();
    // A single click closes the correction panel; a double click opens it on the current row.
    connect(List1, &QListView::clicked, this, &FrmData::list1Click);
    connect(List1, &QListView::doubleClicked, this, &FrmData::list1DblClick);

    Picture10 = named(new QFrame(this), QStringLiteral("Picture10"));
    paintBackground(Picture10, host_.state().installation.seasonColour);
    placer_.place(Picture10, QRectF(12000, 8880, 3000, 2280));
    Command4 = makeButton(Picture10, QStringLiteral("Command4"), QStringLiteral("戻る"),
                          QRectF(300, 450, 2400, 1380));
    connect(Command4, &QPushButton::clicked, this, &FrmData::command4Click);

    buildCorrectionPanel();

    // Created after every other control, so as the youngest sibling it is drawn above them when
    // command4Click covers the screen.
    Picture1 = new WaitOverlay(this, placer_, QStringLiteral("Picture1"),
                               host_.state().installation.seasonColour);
    Picture1->addText(QStringLiteral("Picture1Text"), kWaitText,
                      QRectF(0, 5160, kDesignTwips.width(), 1200), {24, true});
    Picture1->hide();
}

void FrmData::buildCorrectionPanel() {
    Picture3 = named(new QFrame(this), QStringLiteral("Picture3"));
    Picture3->setStyleSheet(QStringLiteral("#Picture3 { background: #FFFFFF;"
                                           " border: 3px solid #4A6FA5; border-radius: 12px; }"));
    placer_.place(Picture3, QRectF(360, 8880, 11400, 2280));

    const auto label = [&](const QString& name, const QRectF& twips) {
        QLabel* l = placedLabel(placer_, Picture3, name, {}, twips, {14, true}, kPanelStyle);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"), QRectF(180, 240, 1260, 660));
    Label2[1] = label(elementName("Label2", 1), QRectF(1500, 240, 1500, 660));
    Label2[2] = label(elementName("Label2", 2), QRectF(3060, 240, 2400, 660));
    Label2[4] = label(elementName("Label2", 4), QRectF(9960, 240, 1260, 660));

    Combo1 = named(new QComboBox(Picture3), QStringLiteral("Combo1"));
    Combo1->setEditable(true); // a student the roster lacks is shown as "n /  "
    // NoInsert keeps typed text from becoming a new item, so the item list stays the roster's.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    placer_.place(Combo1, QRectF(5580, 240, 4260, 660), {13});
    // activated fires only on a user's choice, not on the setEditText in list1DblClick, so the
    // double click sets the grade label itself.
    connect(Combo1, &QComboBox::activated, this, &FrmData::combo1Choice);

    Text1_1 = named(new QLineEdit(Picture3), QStringLiteral("Text1_1"));
    Text1_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1_1->setStyleSheet(kFieldStyle);
    placer_.place(Text1_1, QRectF(180, 1260, 1560, 720), {16, true});
    VScroll1 = named(new QScrollBar(Qt::Vertical, Picture3), QStringLiteral("VScroll1"));
    VScroll1->setRange(0, kScrollMaximum);
    VScroll1->setInvertedAppearance(true); // up is longer, as on a spin box
    VScroll1->setInvertedControls(false);
    placer_.place(VScroll1, QRectF(1800, 1200, 300, 840));
    // Each move of the bar rewrites the box; typing in the box does not move the bar.
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrmData::vScroll1Change);
    Label2[0] = label(elementName("Label2", 0), QRectF(2160, 1260, 540, 720));
    Label2[0]->setText(QStringLiteral("秒"));

    Command2 = makeButton(Picture3, QStringLiteral("Command2"), QStringLiteral("変更して記録"),
                          QRectF(3060, 1200, 3300, 840));
    Command3 = makeButton(Picture3, QStringLiteral("Command3"), QStringLiteral("消去"),
                          QRectF(6600, 1200, 2100, 840));
    Command6 = makeButton(Picture3, QStringLiteral("Command6"), QStringLiteral("キャンセル"),
                          QRectF(8940, 1200, 2280, 840));
    connect(Command2, &QPushButton::clicked, this, &FrmData::command2Click);
    connect(Command3, &QPushButton::clicked, this, &FrmData::command3Click);
    connect(Command6, &QPushButton::clicked, this, &FrmData::command6Click);
    // The panel appears only through list1DblClick.
    Picture3->hide();
}

// The rectangle is in twips relative to parent and is scaled by placer_ with the rest of the
// screen.
QPushButton* FrmData::makeButton(QWidget* parent, const QString& name, const QString& text,
                                 const QRectF& twips) {
    auto* button = named(new QPushButton(text, parent), name);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #1E2A44; border: 3px solid #4A6FA5;"
        " border-radius: 10px; } QPushButton:focus { background: #FFF4C0; border-color: #E08000; }"
        " QPushButton:disabled { color: #A0A0A0; border-color: #C0C0C0; }"));
    placer_.place(button, twips, {14, true});
    return button;
}

// On failure listRecords has already handed the error to host_.fatal, and the list stays hidden.
void FrmData::activateScreen() {
    if (listRecords())
        List1->show();
}

bool FrmData::listRecords() {
    const AppState& state = host_.state();
    // On a roster or results error, the previous listing and Combo1's items are left as they were.
    try {
        listModel->setListing(
            listDataRecords(state.installation, host_.clock().now().date(), host_.messages()));
    } catch (const RosterError& e) {
        host_.fatal(e);
        return false;
    } catch (const ResultsFileError& e) {
        host_.fatal(e);
        return false;
    }
    // Combo1 is refilled on every read, so a roster changed since the last read shows its current
    // students.
    Combo1->clear();
    Combo1->addItems(listModel->listing().roster().comboItems);
    return true;
}

// Any row outside the listing clears the current row and the selection. reportWriteFailure passes
// -1, and command3Click passes size−1, which is −1 once the last record is gone.
void FrmData::selectRow(qsizetype row) {
    if (row < 0 || row >= listModel->listing().size()) {
        List1->setCurrentIndex({});
        List1->clearSelection();
        return;
    }
    const QModelIndex index = listModel->index(static_cast<int>(row));
    List1->setCurrentIndex(index);
    List1->scrollTo(index);
}

// A click anywhere in the list abandons an open correction without writing anything.
void FrmData::list1Click() {
    Picture3->hide();
}

// Takes the row from the current index, which the double click has just set. A double click below
// the last row does nothing.
void FrmData::list1DblClick() {
    const QModelIndex current = List1->currentIndex();
    if (!current.isValid())
        return;
    const DataListing& listing = listModel->listing();
    // The record number and the record as listed are kept, and both are later passed to
    // changeResult or removeResult.
    editRecord = listing.recordNumber(current.row());
    opened_ = listing.record(current.row());
    Label1->setText(QString::number(editRecord));
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Label2[1]->setText(QString::number(opened_.level) + QStringLiteral("ﾚﾍﾞﾙ"));
    Label2[2]->setText(dateText(opened_.recordDate));
    const DataRoster& roster = listing.roster();
    Label2[4]->setText(roster.gradeLabelOf(opened_.Bangou));
    Text1_1->setText(QString::number(opened_.time));
    {
        // A timed-out round's 99999 lies beyond the bar: the bar stops at its end and the box
        // keeps the time.
        const QSignalBlocker quiet(VScroll1);
        // The blocker keeps valueChanged from reaching vScroll1Change, which would overwrite the
        // text just set with the clamped value (99999 would show as 32767).
        VScroll1->setValue(std::clamp(opened_.time, 0, kScrollMaximum));
    }
    // setEditText rather than choosing an item, since the student may be missing from the roster.
    Combo1->setEditText(studentChoiceText(opened_.Bangou, roster.nameOf(opened_.Bangou)));
    Picture3->show();
    Picture3->raise();
}

void FrmData::vScroll1Change(int value) {
    Text1_1->setText(QString::number(value));
}

// The grade label follows the newly chosen student. The record is not touched until 変更して記録.
void FrmData::combo1Choice() {
    Label2[4]->setText(
        listModel->listing().roster().gradeLabelOf(studentOfChoice(Combo1->currentText())));
}

void FrmData::command2Click() {
    bool whole = false;
    // toInt on the trimmed text: " 120 " gives 120. An empty box, "12.5" or "2分" leave whole
    // false, and the input is refused before anything is written.
    const int time = Text1_1->text().trimmed().toInt(&whole);
    if (!whole || time < 0 || time > kNoTime) {
        host_.messages().error(
            QStringLiteral("入力エラー"),
            QStringLiteral("タイムは0から99999までの整数（秒）で入力してください。"
                           "記録は変更していません。"));
        return;
    }
    // The number is range-checked as a 64-bit value before the narrowing cast to int16, so an
    // out-of-range choice is refused rather than wrapped.
    const std::int64_t student = studentOfChoice(Combo1->currentText());
    if (student < 1 || student > kMaxStudent) {
        host_.messages().error(QStringLiteral("入力エラー"),
                               QStringLiteral("生徒番号は1から5000までです。名簿から生徒を"
                                              "選んでください。記録は変更していません。"));
        return;
    }
    try {
        // On a file error, reportWriteFailure shows the message and reads the listing again
        // instead of patching the row.
        changeResult(host_.state().installation.dataFolder, editRecord, opened_, time,
                     static_cast<std::int16_t>(student));
    } catch (const ResultsFileError& e) {
        reportWriteFailure(e);
        return;
    }
    // Only this row changed: it is redrawn from the record as written, without reading the
    // whole file again (that read was most of a correction's time, bench_datamgr).
    ResultRecord written = opened_;
    written.time = time;
    written.Bangou = static_cast<std::int16_t>(student);
    // The row is found from the record number, not from the view's current index.
    const qsizetype row = listModel->listing().rowOfRecord(editRecord);
    listModel->replaceRecord(static_cast<int>(row), written);
    selectRow(row);
    Picture3->hide();
}

void FrmData::command3Click() {
    if (!host_.messages().confirm(QStringLiteral("注意"), QStringLiteral("本当に消去しますか"),
                                  ConfirmButtons::OkCancel))
        return;
    // Taken before the removal, while the listing still holds the record. After the file is read
    // again the rows below move up one: removing row 4 of 10 then selects the new row 4, and
    // removing row 9, the last, selects min(9, 8) = 8.
    const qsizetype removedRow = listModel->listing().rowOfRecord(editRecord);
    try {
        removeResult(host_.state().installation.dataFolder, editRecord, opened_);
    } catch (const ResultsFileError& e) {
        reportWriteFailure(e);
        return;
    }
    // A failed read has already gone to host_.fatal.
    if (!listRecords())
        return;
    // The row that took the removed one's place, else the last row.
    selectRow(std::min(removedRow, listModel->listing().size() - 1));
    Picture3->hide();
}

// The panel is closed and the listing read again with nothing selected, so no stale row stays on
// screen or open for editing.
void FrmData::reportWriteFailure(const ResultsFileError& error) {
    host_.showError(error);
    Picture3->hide();
    if (listRecords())
        selectRow(-1);
}

// Cancel only hides the panel. editRecord and opened_ stay until the next double click overwrites
// them.
void FrmData::command6Click() {
    Picture3->hide();
}

void FrmData::command4Click() {
    // leaving_ stops a second exit: doEvents below may deliver another click or a close before the
    // window is unloaded.
    if (leaving_)
        return;
    leaving_ = true;
    // The overlay is shown and painted through doEvents before the level menu is opened.
    Picture1->cover();
    host_.doEvents();
    host_.showLevelMenu();
    host_.unload(this);
}

void FrmData::closeEvent(QCloseEvent* event) {
    // Once the host is finishing or the exit has begun, the close goes ahead. Otherwise it is
    // refused and turned into the same exit as 戻る.
    if (host_.finished() || leaving_)
        return QWidget::closeEvent(event);
    event->ignore();
    command4Click();
}
