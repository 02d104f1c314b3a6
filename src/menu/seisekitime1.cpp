// The level menu screen: loading the columns, the activation, starting a level, the display
// options and the lists they run.
#include "menu/seisekitime1.h"

#include "menu/menutexts.h"
#include "reports/reporthelpers.h"
#include "reports/studentlist.h"
#include "results/resultsfile.h"
#include "results/statistics.h"
#include "roster/roster.h"
#include "screens/background.h"
#include "screens/controlnames.h"
#include "screens/textentry.h"
#include "screens/twips.h"
#include "state/host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

namespace {

// Light grey painted behind each level's Label7 and Label8 on every activation, before that
// level's counts are written.
constexpr std::uint32_t kLightGrey = 0xE0E0E0;

} // namespace

// ---- Load ------------------------------------------------------------------------------------

// The columns span the window's width, so the menu fills a window of any shape.
seisekitime1::seisekitime1(Host& host) : host_(host), placer_(this, kDesignTwips, Fit::Filled) {
    named(this, QStringLiteral("seisekitime1"));
    setWindowTitle(QStringLiteral("tomoshi"));
    // The season colour, on the screen and on the wait overlay that covers it.
    paintBackground(this, host_.state().installation.seasonColour);
    buildControls();
    // The period that the all-results lists read; combo2Choice later sets it to the chosen index
    // plus one, so Combo2's first item gives period 1.
    allResultsPeriod = 3;
    // The grade filter as the name screen left it, and the period list.
    Combo1->addItems(gradeFilterTexts());
    // findText gives -1 when the name screen's filter text is not in the list, and the menu then
    // falls back to the first filter.
    const int filter = Combo1->findText(host_.state().student.gradeFilterText);
    Combo1->setCurrentIndex(filter >= 0 ? filter : 0);
    Combo2->addItems(periodItems());
    // If kDefaultPeriodText is not among the period items, indexOf gives -1 and the combo shows no
    // selection.
    Combo2->setCurrentIndex(static_cast<int>(periodItems().indexOf(kDefaultPeriodText)));
    // The level columns, with the list's template at the margin.
    buildColumns(this, placer_, host_.state());
    // The columns are numbered from 1, and each lambda captures its own i, so a click on a
    // column's label or button runs with that column's level.
    for (int i = 1; i <= levelCount(); ++i) {
        connect(Label3[i], &ClickLabel::clicked, this, [this, i] { label3Click(i); });
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { command4Click(i); });
    }
    // The wait overlay in front of everything; the list overlay over the columns.
    Picture2->raise();
    // An application-wide filter, so key presses meant for any child control reach eventFilter
    // first; the destructor removes it so no key reaches a destroyed menu.
    qApp->installEventFilter(this);
}

seisekitime1::~seisekitime1() {
    qApp->removeEventFilter(this);
}

int seisekitime1::levelCount() const {
    return host_.state().program.levelCount;
}

void seisekitime1::buildControls() {
    // The columns' margin, so the left-hand controls line up with the first level column for any
    // level count.
    const double m = columnLayout(levelCount()).margin;
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("border: 2px solid #806040; border-radius: 8px;"
                                         "background: rgba(255,255,255,110);"));
    placer_.place(Label2, QRectF(m, 90, 3400, 1000));
    Label11 = named(new QLabel(this), QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignCenter);
    Label11->setStyleSheet(QStringLiteral("color: #402000;"));
    placer_.place(Label11, QRectF(m + 60, 120, 3280, 940));

    Label16 = named(new QLabel(this), QStringLiteral("Label16"));
    Label16->setStyleSheet(QStringLiteral("border: 1px solid #806040; border-radius: 6px;"
                                          "background: rgba(255,255,255,150);"));
    placer_.place(Label16, QRectF(3900, 90, 5200, 1000));
    Label12 = named(new QLabel(this), QStringLiteral("Label12"));
    placer_.place(Label12, QRectF(4020, 120, 5000, 480), {16.5});
    Label13 = named(new QLabel(this), QStringLiteral("Label13"));
    placer_.place(Label13, QRectF(4020, 600, 5000, 420), {12});

    // Two sunken white panels at the top right, each holding one centred line.
    const auto sunkenPanel = [this](QFrame*& panel, const QString& panelName, QLabel*& label,
                                    const QString& labelName, double top) {
        panel = named(new QFrame(this), panelName);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        paintBackground(panel, 0xFFFFFF);
        placer_.place(panel, QRectF(9300, top, 2600, 450));
        label = named(new QLabel(panel), labelName);
        label->setAlignment(Qt::AlignCenter);
        placer_.place(label, QRectF(30, 30, 2540, 390), {12});
    };
    // Picture3/Label17 holds the minutes since sign-in, Picture4/Label18 (below it) today's round
    // total, both written on activation.
    sunkenPanel(Picture3, QStringLiteral("Picture3"), Label17, QStringLiteral("Label17"), 110);
    sunkenPanel(Picture4, QStringLiteral("Picture4"), Label18, QStringLiteral("Label18"), 610);

    // The "(0)" in the caption matches the "0" key that handleKey turns into the same click.
    Command1 = named(new QPushButton(QStringLiteral("戻る(0)"), this), QStringLiteral("Command1"));
    placer_.place(Command1, QRectF(12150, 110, 2900, 950), {15});
    connect(Command1, &QPushButton::clicked, this, &seisekitime1::command1Click);

    Label5 = named(new QLabel(QStringLiteral("ベスト成績"), this), QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    placer_.place(Label5, QRectF(m, kLabel5Top, 4400, kLabel5Height), {15, true});
    // A 30-twip strip at the bottom edge of Label5, drawn as an underline of the list heading.
    Label20 = named(new QLabel(this), QStringLiteral("Label20"));
    Label20->setStyleSheet(QStringLiteral("background: #806040;"));
    placer_.place(Label20, QRectF(m, kLabel5Top + kLabel5Height - 30, 4400, 30));

    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("表示する学年を選びます"));
    placer_.place(Combo1, QRectF(4900, 1230, 2100, 460), {12});
    // QComboBox::activated fires only on a user's choice, so the constructor's setCurrentIndex
    // calls do not run combo1Choice or combo2Choice.
    connect(Combo1, &QComboBox::activated, this, &seisekitime1::combo1Choice);
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    // Shown only by showPeriodResults; each option1Choice hides it again.
    Combo2->hide();
    placer_.place(Combo2, QRectF(7150, 1230, 3250, 460), {12});
    connect(Combo2, &QComboBox::activated, this, &seisekitime1::combo2Choice);
    Command17 = named(new QPushButton(QStringLiteral("グラフ"), this), QStringLiteral("Command17"));
    // Shown only when option2Choice turns to the personal times; it opens the personal report.
    Command17->hide();
    placer_.place(Command17, QRectF(10550, 1215, 1450, 490), {12});
    Command8 =
        named(new QPushButton(QStringLiteral("データ処理"), this), QStringLiteral("Command8"));
    // Made visible on activation only for a teacher.
    Command8->hide();
    placer_.place(Command8, QRectF(12150, 1215, 2900, 490), {12});

    buildOptionGroups();
    Command27 = named(new QPushButton(QStringLiteral("印刷"), this), QStringLiteral("Command27"));
    Command27->hide();
    placer_.place(Command27, QRectF(12900, 10790, 2150, 620), {12});

    // Panels and overlays are built last, so as later siblings they stack above the controls made
    // before them.
    buildPanels();
    buildOverlays();
}

// The panels of the teacher access and of the personal report: hidden until their own
// procedures show them.
void seisekitime1::buildPanels() {
    // The panel starts hidden; while it is open, command4Click and label3Click refuse to start a
    // level.
    Picture7 = new PasswordPanel(this, placer_, host_);
    placer_.place(Picture7, QRectF(4500, 3000, 6400, 4200));
    // The button opens the panel directly; the panel's two requests become host calls, so the menu
    // itself never checks the password.
    connect(Command8, &QPushButton::clicked, Picture7, &PasswordPanel::open);
    connect(Picture7, &PasswordPanel::timeDataRequested, this, [this] { host_.showTimeData(); });
    connect(Picture7, &PasswordPanel::dataChangeRequested, this,
            [this] { host_.showDataManager(); });
    // The panel calls this whenever it needs the choice, so it always gets the grade filter and
    // ranking kind current at that moment, not those at construction.
    Picture11 = new ReportPanel(this, placer_, host_, [this] {
        return ReportChoice{Combo1->currentText(), pointsRankKind};
    });
    connect(Command17, &QPushButton::clicked, Picture11, &ReportPanel::openPersonalReport);
}

void seisekitime1::buildOptionGroups() {
    Picture1 = named(new QFrame(this), QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    placer_.place(Picture1, QRectF(columnLayout(levelCount()).margin, 10790, 6700, 620));
    option1Group_ = new QButtonGroup(this);
    // Element 0 is empty because Option1 is used from 1 to 3, matching option1Choice's k.
    const QString captions1[] = {{}, kBestCaption, kTodayOnlyCaption, kAllCaption};
    for (int k = 1; k <= 3; ++k) {
        Option1[k] = named(new QRadioButton(captions1[k], Picture1), elementName("Option1", k));
        // The button id equals k, and a QButtonGroup is exclusive by default, so exactly one of
        // the three can be checked.
        option1Group_->addButton(Option1[k], k);
        // A 2180-twip pitch: the buttons start at 120, 2300 and 4480, and the last ends at 6580,
        // inside the 6700-wide frame.
        placer_.place(Option1[k], QRectF(120 + (k - 1) * 2180, 90, 2100, 440), {12.75});
        connect(Option1[k], &QRadioButton::clicked, this, [this, k] { option1Choice(k); });
    }
    Picture5 = named(new QFrame(this), QStringLiteral("Picture5"));
    Picture5->setFrameShape(QFrame::StyledPanel);
    placer_.place(Picture5, QRectF(7250, 10790, 5450, 620));
    option2Group_ = new QButtonGroup(this);
    // Option2 is used from 0 to 2: 0 for the result lists, 1 for points, 2 for personal times, as
    // option2Choice reads k.
    for (int k = 0; k <= 2; ++k) {
        Option2[k] =
            named(new QRadioButton(option2Captions()[k], Picture5), elementName("Option2", k));
        option2Group_->addButton(Option2[k], k);
        // A 1770-twip pitch: starts at 120, 1890 and 3660; the last ends at 5360, inside the
        // 5450-wide frame.
        placer_.place(Option2[k], QRectF(120 + k * 1770, 90, 1700, 440), {12.75});
        connect(Option2[k], &QRadioButton::clicked, this, [this, k] { option2Choice(k); });
    }
}

void seisekitime1::buildOverlays() {
    // The list overlay, spanning the full width from the list heading down to kListOverlayBottom;
    // option1Choice and option2Choice show it while the lists are rebuilt.
    Picture6 = new WaitOverlay(this, placer_, QStringLiteral("Picture6"), 0xF8F4E8);
    Picture6->setFrameShape(QFrame::Box);
    Picture6->hide();
    placer_.place(Picture6,
                  QRectF(0, kLabel5Top, kDesignTwips.width(), kListOverlayBottom - kLabel5Top));
    Label21 =
        Picture6->addText(QStringLiteral("Label21"), QStringLiteral("Just a momento, please."),
                          QRectF(0, 3300, kDesignTwips.width(), 900), {21});
    ProgressBar2 =
        Picture6->addProgressBar(QStringLiteral("ProgressBar2"), QRectF(4680, 4400, 6000, 360));

    // The full-screen wait overlay, in the season colour so it blends with the screen it covers.
    Picture2 = new WaitOverlay(this, placer_, QStringLiteral("Picture2"),
                               host_.state().installation.seasonColour);
    Label19 = Picture2->addText(QStringLiteral("Label19"), kWaitText,
                                QRectF(0, 4500, kDesignTwips.width(), 900), {22.5});
    ProgressBar1 =
        Picture2->addProgressBar(QStringLiteral("ProgressBar1"), QRectF(4680, 5600, 6000, 360));
}

// ---- Activation ------------------------------------------------------------------------------

void seisekitime1::activateScreen() {
    AppState& state = host_.state();
    const int s = state.student.studentNumber;
    // The teacher's buttons, and the minutes since the student signed in.
    const bool teacher = isTeacher(state.student.studentName);
    Command8->setVisible(teacher);
    Picture11->setPrintAllowed(teacher);
    Command27->hide();
    Label17->setText(
        minutesSinceSignInText(host_.clock().secondsSinceMidnight(), state.student.signInTime));
    // No key reaches the menu until it is filled in.
    keysEnabled = 0;
    // The cover goes up and pending window events run, so it can show before the long statistics
    // work.
    Picture2->cover();
    host_.doEvents();
    // The points captions are set here because option2Choice below returns during the activation
    // before it would set its own.
    setOption1Captions(kCumulativeOrderCaption, kTodayOrderCaption);
    // The host has unloaded the name screen on showing this one.
    try {
        computeStatistics(state, host_.clock(), host_.messages());
    } catch (const ResultsFileError& e) {
        host_.fatal(e);
        return;
    }
    // Today's rounds over every level.
    state.round.todayRoundTotal = todayRoundsOverLevels(state.results, s, 1, kMaxLevel);
    Label18->setText(todayTotalText(state.round.todayRoundTotal));
    // option1Choice(1) below moves this bar once per level.
    ProgressBar1->setMaximum(levelCount());
    // The default display: points, cumulative order.
    displayMode = 2;
    // Order matters: option1Choice(1) builds the points ranking and releases the screen;
    // option2Choice(1) then locks it again and returns at once because activating is 1; the lines
    // after re-enable the back button, show the lists and drop the overlay. setChecked emits no
    // clicked signal, so selecting does not run a choice.
    activating = 1;
    selectOption1(1);
    option1Choice(1);
    option2Choice(1);
    selectOption2(1);
    Command1->setEnabled(true);
    activating = 0;
    showLists();
    Picture6->hide();
    // The student, the school and the program at the top.
    Label12->setText(gradeAndNameText(state.student.studentGradeText, state.student.studentName));
    Label13->setText(siteAndNumberText(state.installation.siteTitle, s));
    Label11->setText(state.program.programName);
    // The title's point size is derived from the program name, and it is set bold.
    placer_.setType(Label11,
                    {static_cast<double>(titlePointSize(state.program.programName)), true});
    host_.doEvents();
    // Each level's round counts, overall and today.
    for (int i = 1; i <= levelCount(); ++i) {
        paintBackground(Label7[i], kLightGrey);
        paintBackground(Label8[i], kLightGrey);
        Label15[i]->setText(allCountsText(state, s, i));
        Label14[i]->setText(todayCountsText(state, s, i));
    }
    // Each level's start button as the student may use it.
    for (int i = 1; i <= levelCount(); ++i)
        Command4[i]->setEnabled(false);
    applyLevelAvailability();
    // The menu is ready: the wait overlay goes and the keys work.
    Picture2->hide();
    ProgressBar1->hide();
    host_.doEvents();
    // Keys come on last, so a level key pressed during the filling is ignored rather than starting
    // a half-built menu.
    keysEnabled = 1;
}

// ---- Starting a level and going back ---------------------------------------------------------

void seisekitime1::command4Click(int level) {
    // Keys call this directly, bypassing the button, so it checks the level range, that the
    // password panel is hidden and that the level's button is enabled (a blocked level is
    // disabled).
    if (level < 1 || level > levelCount() || !Picture7->isHidden() || !Command4[level]->isEnabled())
        return;
    Picture2->cover();
    // Stored narrowed to 16 bits; the range check above keeps it within the level count.
    host_.state().round.levelIndex = static_cast<std::int16_t>(level);
    host_.doEvents();
    // Keys go off before the drill starts, so no further level or back key runs from this menu.
    keysEnabled = 0;
    host_.startDrill();
}

void seisekitime1::label3Click(int level) {
    // The same guards as command4Click, but the label starts the level without putting up the
    // cover first.
    if (level < 1 || level > levelCount() || !Picture7->isHidden() || !Command4[level]->isEnabled())
        return;
    host_.state().round.levelIndex = static_cast<std::int16_t>(level);
    keysEnabled = 0;
    host_.startDrill();
}

void seisekitime1::command1Click() {
    // The cover shows before the name screen replaces this one.
    Picture2->cover();
    host_.doEvents();
    host_.showNameScreen();
    host_.doEvents();
}

// The form sees every key before the focused control: "1".."9" and "a".."d" start levels 1..13
// when the menu offers them, "0" goes back. A text entry with the focus (the teacher's password
// box, a grid cell being edited) types them instead.
bool seisekitime1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Only key presses for this menu or its descendants count; objects that are not widgets,
        // and other windows, pass through.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && keysEnabled != 0 &&
            !keyTypesText(widget))
            return handleKey(static_cast<QKeyEvent*>(event)->text());
    }
    return QWidget::eventFilter(watched, event);
}

void seisekitime1::closeEvent(QCloseEvent* event) {
    event->ignore(); // App takes the screen away
    // The same conditions under which the "0" key goes back: keys enabled and the back button
    // enabled.
    if (keysEnabled != 0 && Command1->isEnabled())
        command1Click();
}

bool seisekitime1::handleKey(const QString& text) {
    // Empty text (a modifier key) or several characters pass on untouched.
    if (text.size() != 1)
        return false;
    const QChar c = text[0];
    int level = 0;
    if (c >= u'1' && c <= u'9')
        level = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'd')
        level = 10 + (c.unicode() - u'a');
    if (level > 0) {
        if (level <= levelCount())
            command4Click(level);
        // A level key is consumed even beyond levelCount: on a ten-level program "d" (13) does
        // nothing and still never reaches the control.
        return true;
    }
    if (c == u'0') {
        if (Command1->isEnabled())
            command1Click();
        // "0" is consumed even while the back button is disabled.
        return true;
    }
    return false;
}

// ---- Availability ----------------------------------------------------------------------------

void seisekitime1::applyLevelAvailability() {
    AppState& state = host_.state();
    const LevelAvailability a = levelAvailability(state, state.student.studentNumber);
    // Written back to the shared state for use outside this screen.
    state.round.lastLevelPassed = static_cast<std::int16_t>(a.lastLevelPassed);
    if (levelCount() >= 1)
        Command4[1]->setEnabled(true);
    // Each pass enables the next level before judging the current one. With three levels and only
    // level 2 blocked: pass 1 enables 2 and leaves 1 open; pass 2 enables 3, then disables 2 and
    // shows its notice, leaving 1 and 3 enabled.
    for (int l = 1; l < levelCount(); ++l) {
        Command4[l + 1]->setEnabled(true);
        Text1[l + 1]->hide();
        // blocked is indexed by level number, so element 0 is never read here.
        if (a.blocked[static_cast<std::size_t>(l)]) {
            Command4[l]->setEnabled(false);
            Text1[l]->setText(QStringLiteral("やりすぎ禁止"));
            Text1[l]->raise();
            Text1[l]->show();
        } else {
            Text1[l]->hide();
        }
    }
    // Keeps the list overlay in front of the notices just raised, while it is showing.
    Picture6->raise();
}

// ---- Display options -------------------------------------------------------------------------

void seisekitime1::setOption1Captions(const QString& c1, const QString& c2) {
    Option1[1]->setText(c1);
    Option1[2]->setText(c2);
}

void seisekitime1::selectOption1(int k) {
    // setChecked emits no clicked signal, so this checks a button without running its choice.
    Option1[k]->setChecked(true);
}
void seisekitime1::selectOption2(int k) {
    Option2[k]->setChecked(true);
}

void seisekitime1::option2Choice(int k) {
    // Lock the screen.
    Command17->hide();
    Picture11->hide();
    Command1->setEnabled(false);
    for (int i = 1; i <= levelCount(); ++i) {
        Command4[i]->setEnabled(false);
        List5[i]->hide();
    }
    Picture6->raise();
    Picture6->show();
    host_.doEvents();
    // The activation releases the screen itself.
    if (activating == 1)
        return;
    if (k == 0) {
        setOption1Captions(kBestCaption, kTodayOnlyCaption);
        Option1[3]->setEnabled(true);
        displayMode = 1;
        // The result lists rerun for whichever Option1 is checked, under the new captions.
        for (int j = 1; j <= 3; ++j)
            if (Option1[j]->isChecked()) {
                option1Choice(j);
                break;
            }
    } else if (k == 1) {
        Combo2->hide();
        setOption1Captions(kPointsTotalCaption, kPointsTodayCaption);
        Option1[3]->setText(kEverythingCaption);
        Option1[3]->setEnabled(true);
        displayMode = 2;
        host_.doEvents();
        // Checked in the order 1, 3, 2; option1Choice sets pointsRankKind again for 1 and 2.
        if (Option1[1]->isChecked()) {
            pointsRankKind = 1;
            option1Choice(1);
        } else if (Option1[3]->isChecked()) {
            option1Choice(3);
        } else if (Option1[2]->isChecked()) {
            pointsRankKind = 2;
            option1Choice(2);
        }
    } else {
        // Personal times: showPersonalTimes releases the screen itself, since this path does not
        // go through option1Choice.
        Command17->show();
        Combo2->hide();
        showPersonalTimes();
    }
}

void seisekitime1::option1Choice(int k) {
    // Lock the screen.
    Command1->setEnabled(false);
    for (int i = 1; i <= levelCount(); ++i) {
        Command4[i]->setEnabled(false);
        List5[i]->hide();
    }
    Picture6->raise();
    Picture6->show();
    Combo2->hide();
    // The option frame is disabled too, so no new choice starts while the lists are built; each
    // list path enables it again when done.
    Picture1->setEnabled(false);
    host_.doEvents();
    // The report of the choice.
    if (displayMode == 1) {
        if (k == 1)
            showBestResults();
        else if (k == 2)
            showTodayResults();
        else
            showPeriodResults();
    } else if (displayMode == 2) {
        // Only the cumulative ranking (k 1) also moves the wait overlay's bar, the one shown
        // during activation; ProgressBar2 on the list overlay moves for both.
        if (k == 1 || k == 2) {
            pointsRankKind = k;
            Label5->setText(k == 1 ? kCumulativeHeading : kTodayPointsHeading);
            if (k == 1) {
                ProgressBar1->setValue(0);
                ProgressBar1->setMaximum(levelCount());
            }
            ProgressBar2->setValue(0);
            ProgressBar2->setMaximum(levelCount());
            for (int i = 1; i <= levelCount(); ++i) {
                if (k == 1)
                    ProgressBar1->setValue(i);
                ProgressBar2->setValue(i);
                showLevelRanking(i);
            }
            成績リスト色表示単独();
        } else {
            showPeriodResults();
        }
        Picture1->setEnabled(true);
    }
    // Release the screen.
    Command1->setEnabled(true);
    applyLevelAvailability();
    showLists();
    Picture6->hide();
}

void seisekitime1::combo1Choice(int) {
    // Any state other than the result lists, including personal times, is rebuilt as points after
    // a grade change.
    if (Option2[0]->isChecked())
        option2Choice(0);
    else
        option2Choice(1);
    // A blocked first level cannot take the focus; the focus then stays where it is.
    if (Command4.size() > 1 && Command4[1]->isEnabled())
        Command4[1]->setFocus();
}

void seisekitime1::combo2Choice(int index) {
    // The period combo only matters while the all-results option is checked.
    if (!Option1[3]->isChecked())
        return;
    allResultsPeriod = index + 1;
    option1Choice(3);
}

void seisekitime1::fillStudentListRows() {
    AppState& state = host_.state();
    // The rows are filtered by today's date; showPersonalTimes catches a RosterError from here.
    Picture11->setStudentRows(fillStudentList(state, host_.clock().now().date()));
}

// ---- Lists -----------------------------------------------------------------------------------

void seisekitime1::showLevelRanking(int level) {
    // Zeros become 1 so levelRanking always gets a real mode and rank kind.
    if (displayMode == 0)
        displayMode = 1;
    if (pointsRankKind == 0)
        pointsRankKind = 1;
    Label9[level]->setText(QStringLiteral("今日"));
    Label10[level]->setText(QStringLiteral("今まで"));
    const AppState& state = host_.state();
    showRanking(level,
                levelRanking(state, level,
                             RankingView{displayMode, pointsRankKind, Combo1->currentText(),
                                         state.student.studentNumber}),
                state.roster);
}

void seisekitime1::showBestResults() {
    Label5->setText(QStringLiteral("ベスト成績"));
    回数など表示();
    ProgressBar2->setMaximum(levelCount());
    for (int level = 1; level <= levelCount(); ++level) {
        ProgressBar2->setValue(level);
        showLevelRanking(level);
        // Each level's list is tidied right after its ranking is filled.
        tidyList(level);
    }
    成績リスト色表示単独();
    Picture1->setEnabled(true);
}

RecordTail seisekitime1::readTail(std::int64_t records) {
    try {
        return readResults(host_.state().installation.dataFolder, records, host_.messages());
    } catch (const ResultsFileError& e) {
        host_.fatal(e);
        // An empty tail after a fatal error; every caller tests host_.finished() next and returns
        // before building lists.
        return {};
    }
}

// The progress bar follows the records read; it is redrawn only when it moves visibly.
ListProgress seisekitime1::listProgress() {
    // Each call makes a fresh closure whose own shown starts at -1, so every list starts redrawing
    // from 0.
    return [this, shown = std::int64_t{-1}](std::int64_t value, std::int64_t maximum) mutable {
        // QProgressBar takes int, so a maximum beyond INT32_MAX is clamped, and the value with it.
        const int max = static_cast<int>(std::min<std::int64_t>(maximum, INT32_MAX));
        if (ProgressBar2->maximum() != max)
            ProgressBar2->setMaximum(max);
        // About 200 redraws per list: a maximum of 10000 gives a step of 50; anything under 400
        // gives a step of 1 or 2. The first value and the last two are always drawn.
        const std::int64_t step = std::max<std::int64_t>(1, maximum / 200);
        if (value == 0 || value - shown >= step || value >= maximum - 1) {
            ProgressBar2->setValue(static_cast<int>(std::min<std::int64_t>(value, max)));
            shown = value;
        }
    };
}

DateListView seisekitime1::dateListView() const {
    // The grade filter, the student and the display mode that the today and period lists are built
    // for.
    return DateListView{Combo1->currentText(), host_.state().student.studentNumber, displayMode};
}

void seisekitime1::showTodayResults() {
    Label5->setText(QStringLiteral("本日の成績"));
    回数など表示();
    const RecordTail tail = readTail(kTodayListRecords);
    if (host_.finished())
        return;
    // Kept in dateLists_ because 成績リスト色表示 colours the columns from these lists afterwards.
    dateLists_ =
        todayResultLists(host_.state(), tail, host_.clock().now(), dateListView(), listProgress());
    fillLists(dateLists_);
    成績リスト色表示();
    Picture1->setEnabled(true);
}

void seisekitime1::showPeriodResults() {
    回数など表示();
    const QDateTime now = host_.clock().now();
    // The days follow the chosen period and today's date; the current periodDays is passed along
    // as the last argument.
    periodDays = periodDaysFor(allResultsPeriod, now.date(), periodDays);
    // For listed periods the heading is cleared; otherwise it keeps its last text.
    if (isListedPeriod(allResultsPeriod))
        Label5->setText(QString());
    const RecordTail tail = readTail(kPeriodListRecords);
    if (host_.finished())
        return;
    dateLists_ =
        periodResultLists(host_.state(), tail, now, periodDays, dateListView(), listProgress());
    fillLists(dateLists_);
    host_.doEvents();
    成績リスト色表示();
    Picture1->setEnabled(true);
    // The only place the period combo is shown, so it appears only with period lists.
    Combo2->show();
}

void seisekitime1::showPersonalTimes() {
    AppState& state = host_.state();
    try {
        fillStudentListRows();
    } catch (const RosterError& e) {
        host_.fatal(e);
        return;
    }
    Picture11->setLevels(levelCount());
    Picture11->setReportStudent(state.student.studentNumber);
    回数など表示();
    const RecordTail tail = readTail(kPeriodListRecords);
    if (host_.finished())
        return;
    // Set after the tail is read and before the lists, as kPersonalDays.
    periodDays = kPersonalDays;
    Label5->setText(QStringLiteral("個人別ﾀｲﾑ"));
    const LevelLists lists =
        personalTimeLists(state, tail, host_.clock().now(), state.student.studentNumber,
                          Combo1->currentText(), listProgress());
    fillLists(lists);
    // Releases the screen itself, since option2Choice's lock is not undone by option1Choice on
    // this path.
    Picture6->hide();
    applyLevelAvailability();
    showLists();
    Command1->setEnabled(true);
}

void seisekitime1::成績リスト色表示() {
    const ProgramState& program = host_.state().program;
    for (int level = 1; level <= levelCount(); ++level) {
        const auto l = static_cast<std::size_t>(level);
        // Only result lists (mode 1) on timed levels that have a today or period list get a
        // colour, worked out from the target and minimum times with the column's present colour as
        // the last argument; every level is tidied regardless.
        if (displayMode == 1 && program.levelTimed[l] == 1 && l < dateLists_.size())
            setListColour(level, ::listColour(dateLists_[l], program.targetTime[l],
                                              program.minimumTime[l], listColour(level)));
        tidyList(level);
    }
}
