// The end-of-round screen.
#include "results/frmsyuuryou.h"

#include "results/resultsfile.h"
#include "results/roundresult.h"
#include "results/statistics.h"
#include "screens/background.h"
#include "screens/controlnames.h"
#include "sound/cueplayer.h"
#include "state/host.h"

#include <QCloseEvent>
#include <utility>

// Builds every widget empty or hidden and places it in design twips through placer_; the texts are
// filled in by activateScreen, and both buttons appear only at the closing step.
FrmSyuuryou::FrmSyuuryou(Host& host) : host_(host), placer_(this) {
    named(this, QStringLiteral("FrmSyuuryou"));
    setWindowTitle(QStringLiteral("終了"));

    // The load: the background picture fills the whole screen.
    Image1 = named(new QLabel(this), QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // The picture is made at the widget's size at construction; scaled contents stretch it to
    // whatever size the placer later gives the label.
    Image1->setPixmap(skyPicture(width(), height()));
    placer_.place(Image1, QRectF(QPointF(), kDesignTwips));

    const QString onSky = QStringLiteral("color: #FFFFFF;");
    const QString ink = QStringLiteral("color: #1E2A44;");
    Label15 = placedLabel(placer_, this, QStringLiteral("Label15"), {}, QRectF(600, 360, 4500, 750),
                          {20, true}, onSky);
    Label16 =
        placedLabel(placer_, this, QStringLiteral("Label16"), {}, QRectF(5400, 360, 3000, 750),
                    {22, true}, QStringLiteral("color: #FFE45C;"));
    Label17 = placedLabel(placer_, this, QStringLiteral("Label17"), {},
                          QRectF(8400, 360, 6360, 750), {22, true}, onSky);
    Label17->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label18 = placedLabel(placer_, this, QStringLiteral("Label18"), {},
                          QRectF(1350, 2550, 12660, 1350), {44, true}, ink);
    Label18->setAlignment(Qt::AlignCenter);
    Label19 =
        placedLabel(placer_, this, QStringLiteral("Label19"), {}, QRectF(1350, 3930, 12660, 900),
                    {24, true}, QStringLiteral("color: #2D5A1E;"));
    Label19->setAlignment(Qt::AlignCenter);
    Label20 =
        placedLabel(placer_, this, QStringLiteral("Label20"), {}, QRectF(1350, 4950, 12660, 1200),
                    {36, true}, QStringLiteral("color: #D02020;"));
    Label20->setAlignment(Qt::AlignCenter);
    // Label20 stays hidden unless activateScreen gets a record message other than GoodTime or
    // None.
    Label20->hide();
    Label13 = placedLabel(placer_, this, QStringLiteral("Label13"), {},
                          QRectF(1950, 6300, 5700, 750), {20}, ink);
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A caption of our own, so the total reads as today's count over all levels.
    placedLabel(placer_, this, QStringLiteral("todayCaption"), QStringLiteral("本日の合計"),
                QRectF(8100, 6300, 2250, 750), {20}, ink)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label14 = placedLabel(placer_, this, QStringLiteral("Label14"), {},
                          QRectF(10410, 6300, 3000, 750), {20}, ink);
    Label2 =
        placedLabel(placer_, this, QStringLiteral("Label2"), QStringLiteral("このレベルクリア"),
                    QRectF(1350, 7170, 12660, 900), {28, true}, QStringLiteral("color: #1B8A2E;"));
    Label2->setAlignment(Qt::AlignCenter);
    // Label2 is shown only for a passed level. The closing step may then clear it or change its
    // text.
    Label2->hide();

    Picture1 = named(new QFrame(this), QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("#Picture1 { background: #FFF3B0;"
                                           " border: 4px solid #E0A000; border-radius: 16px; }"));
    placer_.place(Picture1, QRectF(1680, 4500, 12000, 2100));
    Label1 = placedLabel(placer_, Picture1, QStringLiteral("Label1"),
                         QStringLiteral("目標レベルクリア。おめでとう！"),
                         QRectF(0, 0, 12000, 2100), {34, true}, QStringLiteral("color: #C04000;"));
    Label1->setAlignment(Qt::AlignCenter);
    // Picture1 appears only when the last level is passed and lastLevelBannerAllowed agrees. The
    // closing step always hides it again.
    Picture1->hide();

    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("メニューへ"),
                          QRectF(3000, 9300, 4200, 1200));
    Command5 = makeButton(QStringLiteral("Command5"), QStringLiteral("もう一度"),
                          QRectF(8160, 9300, 4200, 1200));
    connect(Command4, &QPushButton::clicked, this, &FrmSyuuryou::command4Click);
    connect(Command5, &QPushButton::clicked, this, &FrmSyuuryou::command5Click);

    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    // The interval sets when the closing step runs. timer1Tick stops the timer first, so the tick
    // fires once per activation.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &FrmSyuuryou::timer1Tick);
}

QPushButton* FrmSyuuryou::makeButton(const QString& name, const QString& text,
                                     const QRectF& twips) {
    auto* button = named(new QPushButton(text, this), name);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #1E2A44; border: 3px solid #4A6FA5;"
        " border-radius: 14px; } QPushButton:focus { background: #FFF4C0; border-color: #E08000; }"
        " QPushButton:disabled { color: #A0A0A0; border-color: #C0C0C0; }"));
    placer_.place(button, twips, {22, true});
    // Every button starts hidden. timer1Tick shows Command4, and shows Command5 only for the Show
    // and ShowAndClearPassLabel cases.
    button->hide();
    return button;
}

// This reads the pass state from AppState at the moment of the call. activateScreen calls it after
// computeStatistics has run, and timer1Tick calls it again.
bool FrmSyuuryou::passedLevel() const {
    const AppState& s = host_.state();
    return isPassed(s, s.student.studentNumber, s.round.levelIndex);
}

void FrmSyuuryou::activateScreen() {
    AppState& s = host_.state();
    const int student = s.student.studentNumber;
    const int level = s.round.levelIndex;
    const auto l = static_cast<std::size_t>(level);
    const std::int32_t t = s.round.roundTime;
    // If the statistics fail, the host gets the error and the method returns before any text is
    // set or the timer starts.
    try {
        computeStatistics(s, host_.clock(), host_.messages());
    } catch (const ResultsFileError& e) {
        host_.fatal(e);
        return;
    }
    // Rounds kept on this machine that went in with this one, some set aside: said once.
    if (!s.results.keptRoundsNotice.isEmpty())
        host_.showKeptRoundsNotice(std::exchange(s.results.keptRoundsNotice, QString()));
    const bool passed = passedLevel();
    const bool lastLevel = level == s.program.lastLevel;
    if (passed) {
        Label2->show();
        if (lastLevel && lastLevelBannerAllowed(s.program))
            Picture1->show();
    }
    Timer1->start();

    // The base points come from the level's target time and this round's time. The earned points
    // are the base scaled by the level's point rate, and all three numbers go into Label19.
    const std::int32_t base = roundBasePoints(s.program.targetTime[l], t);
    const std::int32_t earned = roundEarnedPoints(s.program.pointRate[l], base);
    Label19->setText(pointsLine(base, s.program.pointRate[l], earned));
    Label18->setText(roundTimeLine(t));
    Label17->setText(s.student.studentName.trimmed());
    Label15->setText(s.program.programName);
    Label16->setText(s.program.levelNames[l]);
    Label13->setText(levelCountLine(s.results.countToday(student, level)));
    // The day's total over levels 1..kMaxLevel is also stored in the round state, not only shown.
    s.round.todayRoundTotal = todayRoundsOverLevels(s.results, student, 1, kMaxLevel);
    Label14->setText(totalCountLine(s.round.todayRoundTotal));

    const RecordMessage message = chooseRecordMessage(s.round, s.results, s.program.minimumTime[l]);
    // GoodTime gets a sound cue but no text, so Label20 shows only the other record messages.
    if (message != RecordMessage::GoodTime && message != RecordMessage::None) {
        Label20->setText(recordMessageText(message));
        Label20->show();
    }
    // Pending events, such as the repaint of the new texts, get to run before the cues start.
    host_.doEvents();
    const SoundContext cues = soundContext(s, host_.audio(), host_.random());
    if (message == RecordMessage::LevelBest)
        playLevelBestCue(cues);
    else if (message == RecordMessage::PersonalBest)
        playPersonalBestCue(cues);
    else if (message == RecordMessage::GoodTime)
        playGoodTimeCue(cues);

    // The pass cue plays only for the last level, and only when clearedBefore is not 1. Every
    // other case hides the banner.
    if (passed && lastLevel) {
        if (s.results.clearedBefore != 1)
            playPassCue(cues);
    } else {
        Picture1->hide();
    }
    // Both record flags go back to zero once the message has been chosen and its cue played.
    s.results.newPersonalBest = 0;
    s.results.newLevelBest = 0;
    host_.closeWaitScreen();
}

void FrmSyuuryou::timer1Tick() {
    const AppState& s = host_.state();
    Timer1->stop();
    // closeEvent sets this flag when the window is closed while Command4 is still hidden, so the
    // closing step goes straight to the menu.
    if (closeAtClosingStep_) {
        command4Click();
        return;
    }
    Picture1->hide();
    Command4->show();
    Command4->setFocus();
    const int student = s.student.studentNumber;
    const int level = s.round.levelIndex;
    // Overdone, passed, last level and whether the last level was passed together choose which
    // again-button case applies.
    switch (decideAgainButton(isOverdone(s, student, level), passedLevel(),
                              level == s.program.lastLevel, s.round.lastLevelPassed != 0)) {
    case AgainButton::ShowAndClearPassLabel:
        Label2->clear();
        Label2->hide();
        Command5->show();
        break;
    // Command5 stays hidden here. Label2 is reworded, but it is visible only if the level was
    // passed.
    case AgainButton::SuggestNextLevel:
        Label2->setText(QStringLiteral("次のレベルへ進みましょう"));
        break;
    case AgainButton::Show:
        Command5->show();
        break;
    }
}

void FrmSyuuryou::command4Click() {
    host_.openLevelMenu();
}

void FrmSyuuryou::closeEvent(QCloseEvent* event) {
    // The close is always ignored. The screen stays up until the host replaces it.
    event->ignore(); // App takes the screen away
    // A disabled Command4 means command5Click has already run, so the close does nothing.
    if (!Command4->isEnabled())
        return;
    if (Command4->isHidden())
        closeAtClosingStep_ = true;
    else
        command4Click();
}

void FrmSyuuryou::command5Click() {
    // Disabling Command4 blocks any later close from also opening the menu while the next drill
    // starts.
    Command4->setEnabled(false);
    host_.showWaitScreen();
    host_.startDrill();
}
