// The name selection screen.
#include "roster/namesel.h"

#include "results/resultsfile.h"
#include "results/statistics.h"
#include "roster/roster.h"
#include "screens/background.h"
#include "screens/controlnames.h"
#include "state/host.h"
#include "text/numparse.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

namespace {

// Label1 shows this prompt while no student is chosen. command14Click refuses to confirm while it
// stands.
const QString kChooseName = QStringLiteral("名前を選びなさい");

// The family's launcher as installed in the folder "起動" beside the program folder: the Windows
// program itself and, on this system, an executable of the same name without ".exe". A school
// that runs this program alone has neither.
QStringList installedLaunchers(const QString& programFolder) {
    // cleanPath resolves "..", so the paths name the sibling folder. The .exe is listed first, and
    // command7Click tries the launchers in this order.
    const QString base =
        QDir::cleanPath(programFolder + QStringLiteral("/../起動/プログラムメニューc"));
    QStringList found;
    const QFileInfo windowsProgram(base + QStringLiteral(".exe"));
    if (windowsProgram.isFile())
        found.append(windowsProgram.filePath());
    const QFileInfo native(base);
    if (native.isFile() && native.isExecutable())
        found.append(native.filePath());
    return found;
}

} // namespace

// The list takes all the room a window of any shape gives it.
namesel::namesel(Host& host) : host_(host), placer_(this, kDesignTwips, Fit::Filled) {
    // All controls are built here, before the screen is first shown. Their rectangles are in
    // design twips that placer_ scales to the window.
    named(this, QStringLiteral("namesel"));
    setWindowTitle(QStringLiteral("数読庵"));
    buildControls();
}

void namesel::buildControls() {
    // The controls are built before the overlay. Qt stacks later-created siblings above earlier
    // ones, so the overlay covers the list, the combo box and the buttons.
    buildHeading();
    buildNameList();
    buildDisplayOptions();
    buildButtons();

    // The season colour, and the wait overlay in it that covers the screen while the list is
    // first built and while the level menu opens.
    const std::uint32_t season = host_.state().installation.seasonColour;
    paintBackground(this, season);
    Picture5 = new WaitOverlay(this, placer_, QStringLiteral("Picture5"), season);
    Label19 = Picture5->addText(QStringLiteral("Label19"), kWaitText,
                                QRectF(135, 135, 15090, 11250), {22.5, true});
    Picture5->hide();

    // selectionModel exists only after buildNameList has set the model, so this connection must
    // come after it. Moving the current row, by the user or by selectRow, updates Label1 and
    // Label2.
    connect(List1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { list1Click(current.row()); });
    connect(List1, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { list1DblClick(index.row()); });
    connect(Combo1, &QComboBox::activated, this, &namesel::combo1Click);
    connect(Command14, &QPushButton::clicked, this, &namesel::command14Click);
    connect(Command7, &QPushButton::clicked, this, &namesel::command7Click);
    connect(Label4, &ClickLabel::clicked, this, &namesel::label4Click);

    // The form sees every key before the focused control.
    for (QWidget* w :
         std::initializer_list<QWidget*>{this, List1, Combo1, Command14, Command7, Option1[0],
                                         Option1[1], Option1[2], Option1[3]})
        w->installEventFilter(this);
}

// The title band with the program's name (a click shows the version), and the chosen name.
void namesel::buildHeading() {
    Picture4 = named(new QFrame(this), QStringLiteral("Picture4"));
    Picture4->setStyleSheet(QStringLiteral("#Picture4 { background: #FFFFFF; border: 3px solid"
                                           " #3A6EA5; border-radius: 14px; }"));
    placer_.place(Picture4, QRectF(360, 240, 14640, 1245));
    // Its text is replaced by the program name in loadScreen.
    Label4 = named(new ClickLabel(QStringLiteral("123"), Picture4), QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->setToolTip(QStringLiteral("バージョン情報"));
    Label4->setStyleSheet(QStringLiteral("color: #1F4E8C; background: transparent; border: none;"));
    placer_.place(Label4, QRectF(165, 105, 14310, 1035), {48, true});

    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("background: #FFFFF0; color: #202020; border: 3px solid"
                                         " #E0A030; border-radius: 12px; padding: 6px;"));
    placer_.place(Label1, QRectF(9450, 1725, 5550, 1050), {22.5, true});
    // Holds the chosen student's number as text. command14Click reads it, and it stays hidden.
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    Label2->hide();
}

// The list of names and the grade filter above the display options.
void namesel::buildNameList() {
    List1 = named(new QListView(this), QStringLiteral("List1"));
    listModel = new TextRowsModel(List1);
    List1->setModel(listModel);
    List1->setUniformItemSizes(true); // rows are measured once, whatever their number
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setStyleSheet(QStringLiteral(
        "QListView { background: #FFFFFF; color: #202020; border: 3px solid #3A6EA5;"
        " border-radius: 10px; padding: 4px; }"
        "QListView::item { padding: 2px 4px; border: none; }"
        "QListView::item:selected { background: #FFD54F; color: #000000; padding: 2px 4px;"
        " border: none; }"));
    placer_.place(List1, QRectF(360, 1725, 8730, 9495), {18, false, true});

    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("表示する学年を選びなさい"));
    // fillGradeList rebuilds these items later and keeps the chosen text when it is still among
    // them.
    Combo1->addItems(gradeFilterTexts());
    Combo1->setStyleSheet(QStringLiteral("QComboBox { background: #FFFFFF; color: #202020;"
                                         " padding: 4px 8px; }"));
    placer_.place(Combo1, QRectF(9450, 2985, 5550, 510), {15});
}

// The panel of the list's display options, the first chosen.
void namesel::buildDisplayOptions() {
    Picture7 = named(new QFrame(this), QStringLiteral("Picture7"));
    Picture7->setStyleSheet(QStringLiteral("#Picture7 { background: #FFFFFF; border: 2px solid"
                                           " #3A6EA5; border-radius: 10px; }"
                                           "QRadioButton { color: #202020; background:"
                                           " transparent; padding: 3px; spacing: 10px; }"
                                           "QRadioButton::indicator { width: 14px; height: 14px;"
                                           " border: 2px solid #3A6EA5; border-radius: 9px;"
                                           " background: #FFFFFF; }"
                                           "QRadioButton::indicator:checked { background:"
                                           " qradialgradient(cx:0.5, cy:0.5, radius:0.5,"
                                           " fx:0.5, fy:0.5, stop:0 #3A6EA5, stop:0.55 #3A6EA5,"
                                           " stop:0.6 #FFFFFF, stop:1 #FFFFFF); }"));
    placer_.place(Picture7, QRectF(9450, 3705, 5550, 2310));
    // The group makes the four options exclusive. Each button's id is its option index.
    optionGroup_ = new QButtonGroup(this);
    for (int k = 0; k < kDisplayOptions; ++k) {
        Option1[k] = named(new QRadioButton(displayOptionCaptions()[k], Picture7),
                           elementName("Option1", k));
        optionGroup_->addButton(Option1[k], k);
        placer_.place(Option1[k], QRectF(210, 150 + 525 * k, 5130, 435), {15});
        // A click rebuilds the list with that option.
        connect(Option1[k], &QRadioButton::clicked, this, [this, k] { option1Click(k); });
    }
    // This matches displayOption_'s starting value of 0.
    Option1[0]->setChecked(true);
}

// "O.K." under the options, and the way back to the program menu at the bottom.
void namesel::buildButtons() {
    Command14 = named(new QPushButton(QStringLiteral("O.K."), this), QStringLiteral("Command14"));
    Command14->setStyleSheet(QStringLiteral(
        "QPushButton { background: #4CAF50; color: #FFFFFF; border: 3px solid #2E7D32;"
        " border-radius: 14px; font-weight: bold; }"
        "QPushButton:pressed { background: #388E3C; }"));
    placer_.place(Command14, QRectF(9450, 6225, 5550, 960), {19.5, true});
    // The "(0)" matches the key "0", which eventFilter routes to the same handler.
    Command7 = named(new QPushButton(QStringLiteral("ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)"), this),
                     QStringLiteral("Command7"));
    Command7->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #3A3A3A; border: 2px solid #8A8A8A;"
        " border-radius: 10px; padding: 4px 12px; }"
        "QPushButton:pressed { background: #E0E0E0; }"));
    placer_.place(Command7, QRectF(9450, 10500, 5550, 720), {15});
}

// The overlay is raised before the window is shown, so the first build happens under it.
bool namesel::loadScreen() {
    Picture5->cover();
    // Seeds the host's random source with the seconds since midnight.
    host_.random().seed(static_cast<std::uint32_t>(host_.clock().secondsSinceMidnight()));
    show();
    // On a bad roster or results file the host has already been told to end, so loading stops
    // here.
    if (!名簿表示())
        return false;
    Label4->setText(host_.state().program.programName);
    selectRow(0);
    // Lets the window paint and handle a close before the overlay is lifted.
    host_.doEvents();
    if (host_.finished())
        return false; // closed while it was first filled in
    Picture5->hide();
    List1->setFocus();
    return true;
}

// Selecting option 1 rebuilds the list, which can end the program, so the following steps are
// skipped then.
void namesel::activateScreen() {
    selectOption(1);
    if (host_.finished())
        return;
    fillGradeList();
    host_.state().student.gradeFilterText = QStringLiteral("全学年");
    Label1->setText(kChooseName);
    showWait(false);
    // The next student confirms with the button and the key "1" as the first one did.
    Command14->show();
    List1->setFocus();
}

// When the previous text is no longer an item, findText returns -1, and max picks item 0, "全学年".
void namesel::fillGradeList() {
    const QString shown = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(gradeFilterTexts());
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(shown)));
}

// setChecked does not emit clicked, so the option's handler is called directly.
void namesel::selectOption(int k) {
    Option1[k]->setChecked(true);
    option1Click(k);
}

// Setting the current index emits currentRowChanged, so list1Click updates the labels. Row 0, the
// separator, brings back the prompt.
void namesel::selectRow(int row) {
    List1->setCurrentIndex(listModel->index(row));
}

void namesel::showWait(bool on) {
    if (on)
        Picture5->cover();
    else
        Picture5->hide();
}

bool namesel::名簿表示() {
    // computeStatistics can show messages and wait, and doEvents runs queued events. The guard
    // notices if the screen was deleted during either.
    QPointer<namesel> self(this);
    NameListing listing;
    try {
        computeStatistics(host_.state(), host_.clock(), host_.messages());
        if (host_.finished() || !self)
            return false;
        host_.doEvents();
        if (!self)
            return false;
        // The listing is built into a local and moved into listing_ only after every step has
        // succeeded. A failure keeps the previous rows and numbers.
        listing = buildNameListing(host_.state(), host_.clock().now().date(), displayOption_,
                                   Combo1->currentText());
    } catch (const RosterError& e) {
        host_.fatal(e);
        return false;
    } catch (const ResultsFileError& e) {
        host_.fatal(e);
        return false;
    }
    listing_ = std::move(listing);
    // The view asks for row texts as it draws them. The captured list is the rows of this rebuild.
    listModel->setRows(
        1 + static_cast<int>(listing_.shown.size()),
        [shown = listing_.shown](int row) { return row == 0 ? kSeparatorRow : shown[row - 1]; });
    selectRow(0);
    return true;
}

// Row 0 (the separator) and rows past the end give -1. Row r gives the number of shown row r-1.
int namesel::numberOfRow(int row) const {
    const std::vector<int>& numbers = listing_.numbers;
    if (row < 1 || row > static_cast<int>(numbers.size()))
        return -1;
    return numbers[static_cast<std::size_t>(row - 1)];
}

void namesel::list1Click(int row) {
    const int number = numberOfRow(row);
    if (number < 0) {
        Label1->setText(kChooseName);
        return;
    }
    // Shows the first ten characters of the shown row with half-width blanks trimmed off both
    // ends.
    Label1->setText(trimNameBlanks(listModel->rowText(row).left(10)));
    Label2->setText(QString::number(number));
}

void namesel::list1DblClick(int row) {
    const int number = numberOfRow(row);
    if (number < 0) {
        Label1->setText(kChooseName);
        return;
    }
    // The figures hold exactly one "/", so the last one ends the name even if the name has one.
    const QString text = listModel->rowText(row);
    // Everything before the last "/" is the label, name and fill. After showing it, the name is
    // confirmed at once.
    Label1->setText(trimNameBlanks(text.left(text.lastIndexOf(u'/'))));
    Label2->setText(QString::number(number));
    command14Click();
}

void namesel::combo1Click(int index) {
    // The text is stored before the rebuild, which reads the combo box's current text.
    host_.state().student.gradeFilterText = Combo1->itemText(index);
    if (!名簿表示())
        return;
    List1->setFocus();
}

void namesel::option1Click(int k) {
    // Stored first because 名簿表示 builds the rows for displayOption_.
    displayOption_ = k;
    名簿表示();
}

void namesel::command14Click() {
    // Without a chosen name, a cue plays and nothing else happens.
    if (Label1->text() == kChooseName || Label1->text().isEmpty() || Label2->text().isEmpty()) {
        host_.playNoNameCue();
        return;
    }
    AppState& state = host_.state();
    StudentState& student = state.student;
    const QTime now = host_.clock().now().time();
    // Sign-in is seconds since midnight, rounded half to even. 43200.5 seconds gives 43200, and
    // 43201.5 gives 43202.
    student.signInTime =
        static_cast<std::int32_t>(roundHalfEven(now.msecsSinceStartOfDay() / 1000.0));
    student.studentNumber = static_cast<std::int16_t>(Label2->text().toInt());
    // Name and grade come from the per-number tables that readRoster filled during the last
    // rebuild.
    student.studentName = state.roster.studentNames[student.studentNumber];
    student.studentGradeText = state.roster.studentGradeLabels[student.studentNumber];
    // Hiding the button also makes eventFilter ignore "1" until activateScreen shows it again. The
    // overlay then covers the screen while the level menu opens.
    Command14->hide();
    showWait(true);
    host_.doEvents();
    if (host_.finished())
        return; // closed, or "0", while the menu was on its way
    host_.openLevelMenu();
}

void namesel::command7Click() {
    // With no launcher found the program simply ends with code 0.
    const QStringList launchers = installedLaunchers(host_.programFolder());
    // Without the family's launcher this program is the school's only one: "0" simply ends it.
    if (launchers.isEmpty()) {
        host_.exitProgram(0);
        return;
    }
    // Each launcher tried, with the reason it did not start.
    QString tried;
    for (const QString& program : launchers) {
        QString why;
        // The first launcher that starts ends this program with code 0. Each failure adds its path
        // and reason to the message.
        if (host_.launcher().start(program, {QStringLiteral("001")}, &why)) {
            host_.exitProgram(0);
            return;
        }
        tried += QStringLiteral("%1\n　→ %2\n").arg(program, why);
    }
    host_.messages().error(
        QStringLiteral("プログラムメニュー"),
        QStringLiteral("プログラムメニューを起動できません。\n\n%1\n数読庵を終わります。")
            .arg(tried));
    // Every launcher failed: after the message, the program ends with code 1.
    host_.exitProgram(1);
}

void namesel::closeEvent(QCloseEvent* event) {
    // Ignoring the event leaves the widget open, and the program then ends with code 0.
    event->ignore(); // App takes the screen away
    host_.exitProgram(0);
}

void namesel::label4Click() {
    host_.showVersionScreenOver(this);
}

// Installed on the form and each control, so these keys act whichever control has the focus.
bool namesel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // "1" is always consumed. It confirms only while Command14 is visible.
        if (key->text() == QStringLiteral("1")) {
            if (!Command14->isHidden())
                command14Click();
            return true;
        }
        // "0" is always consumed and goes to the launcher, so it never reaches the list or the
        // combo box.
        if (key->text() == QStringLiteral("0")) {
            command7Click();
            return true;
        }
        // Return, Enter and Space confirm only when the list has the focus. Every other key passes
        // on.
        if (watched == List1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                 key->key() == Qt::Key_Space)) {
            command14Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
