// The drill screen.
#include "drill/mainfrm.h"

#include "drill/kanji.h"
#include "drill/round.h"
#include "results/recordround.h"
#include "results/resultsfile.h"
#include "results/statistics.h"
#include "screens/controlnames.h"
#include "screens/twips.h"
#include "state/host.h"
#include "text/dateserial.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QThread>
#include <algorithm>

namespace {

// Places in twips of the 1024 × 768 design.
constexpr double kCellWidth = 900;
constexpr double kCellLeft = 930;                            // left edge of cell 15
// Cells run from right to left: cell 1, the ones digit, is rightmost at 930 + 14 × 900 = 13530
// twips, and cell 15 is leftmost at 930.
constexpr double kCellOneLeft = kCellLeft + 14 * kCellWidth; // left edge of cell 1
constexpr double kArrowTop = 8280;
constexpr double kCellTop = 8760;
constexpr double kCellHeight = 1200;
constexpr double kMarkerTop = 9990;
// The bar frame is shared by all five bar shapes; drawTimeBar changes only their widths and how
// far the marks reach above and below it.
constexpr QRectF kBarFrame(240, 1620, 14880, 420);

const QString kPositionInstruction = QStringLiteral("← →で入力位置を決め、数字を入力しなさい");
const QString kSequenceInstruction = QStringLiteral("順に数字を押しなさい");

// Six uppercase hex digits padded with zeros, so 0x00FF00 becomes "#00FF00" and 0xFF becomes
// "#0000FF".
QString hexColour(std::uint32_t rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString cellStyle(std::uint32_t rgb) {
    return QStringLiteral("background: %1; color: #101010; border: 2px solid #30405A;")
        .arg(hexColour(rgb));
}

// Cell n's left edge is 13530 − (n − 1) × 900; for example, cell 3 starts at 11730.
QRectF cellRect(int cell, double top, double height) {
    return QRectF(kCellOneLeft - (cell - 1) * kCellWidth, top, kCellWidth, height);
}

} // namespace

MainFrm::MainFrm(Host& host) : host_(host), placer_(this) {
    named(this, QStringLiteral("MainFrm"));
    setWindowTitle(host_.state().program.programName);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("MainFrm { background: #EEF3FA; }"));
    // Strong focus lets keyPressEvent receive the drill's keys; the cells take no focus, so
    // clicking them never takes the keys away from the screen.
    setFocusPolicy(Qt::StrongFocus);

    layOutStatusArea();
    layOutControls();
    // The load: a fresh random sequence for the round, the board, position mode.
    host_.random().seed(static_cast<std::uint32_t>(host_.clock().secondsSinceMidnight()));
    layOutBoard();
    board_.selectMode(0);
    drawModeLabels();
    drawBoard();
}

void MainFrm::layOutStatusArea() {
    // The dark status band runs the full design width and is 2250 twips high; every status label
    // and bar shape is its child.
    Picture1 = named(new QFrame(this), QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("#Picture1 { background: #1E2A44; }"));
    placer_.place(Picture1, QRectF(0, 0, kDesignTwips.width(), 2250));

    const QString light = QStringLiteral("color: #DDE6F5;");
    const QString white = QStringLiteral("color: #FFFFFF;");
    const QString figure = QStringLiteral("color: #FFE45C;");
    // Labels are left-aligned and vertically centred unless another alignment is passed.
    auto status = [&](const QString& name, const QString& text, const QRectF& r, double pt,
                      const QString& style, bool bold = false,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        QLabel* l = placedLabel(placer_, Picture1, name, text, r, {pt, bold}, style);
        l->setAlignment(align);
        return l;
    };
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto centre = Qt::AlignCenter;
    sLabel2 = status(QStringLiteral("sLabel2"), {}, QRectF(240, 90, 2250, 660), 16.8, white, true);
    sLabel14 = status(QStringLiteral("sLabel14"), {}, QRectF(2550, 90, 4350, 660), 12, light);
    sLabel3 = status(QStringLiteral("sLabel3"), QStringLiteral("レベル"),
                     QRectF(7050, 90, 1200, 660), 14, light, false, right);
    sLabel8 = status(QStringLiteral("sLabel8"), {}, QRectF(8340, 90, 1800, 660), 20, figure, true);
    sLabel7 =
        status(QStringLiteral("sLabel7"), {}, QRectF(10200, 90, 4920, 660), 20, white, true, right);

    sLabel4 = status(QStringLiteral("sLabel4"), QStringLiteral("残り"), QRectF(240, 810, 840, 720),
                     14, light);
    sLabel9 = status(QStringLiteral("sLabel9"), {}, QRectF(1080, 750, 900, 780), 28, figure, true,
                     centre);
    sLabel6 = status(QStringLiteral("sLabel6"), QStringLiteral("問"), QRectF(1980, 810, 600, 720),
                     14, light);
    sLabel5 = status(QStringLiteral("sLabel5"), QStringLiteral("タイム"),
                     QRectF(2790, 810, 1200, 720), 14, light);
    sLabel10 = status(QStringLiteral("sLabel10"), QStringLiteral("0"), QRectF(3990, 750, 1350, 780),
                      28, white, true, centre);
    // The captions and their rectangles are paired by index, so sLabel16[i] shows captions[i] at
    // captionRects[i].
    const QStringList captions{QStringLiteral("起動後"),     QStringLiteral("分"),
                               QStringLiteral("本日"),       QStringLiteral("回目"),
                               QStringLiteral("このレベル"), QStringLiteral("回目")};
    const QRectF captionRects[6] = {QRectF(5700, 810, 1080, 720),  QRectF(7500, 810, 450, 720),
                                    QRectF(8340, 810, 780, 720),   QRectF(9750, 810, 750, 720),
                                    QRectF(10890, 810, 1650, 720), QRectF(13200, 810, 750, 720)};
    for (int i = 0; i < 6; ++i)
        sLabel16.append(
            status(elementName("sLabel16", i), captions[i], captionRects[i], 14, light));
    // sLabel13 (minutes since sign-in), sLabel12 (today's round number) and sLabel11 (this level's
    // round number) sit between their caption pairs: 6780 is exactly where 起動後 ends, and 9120 and
    // 12540 are where 本日 and このレベル end.
    sLabel13 = status(QStringLiteral("sLabel13"), {}, QRectF(6780, 780, 720, 750), 20, white, true,
                      centre);
    sLabel12 = status(QStringLiteral("sLabel12"), {}, QRectF(9120, 780, 630, 750), 20, white, true,
                      centre);
    sLabel11 = status(QStringLiteral("sLabel11"), {}, QRectF(12540, 780, 660, 750), 20, white, true,
                      centre);
    // The bar shapes are children of Picture1, so it must already exist here; makeTimers starts
    // only the ten-second timer, and the round timer waits for スタート.
    layOutTimeBar();
    makeTimers();
}

// The time bar: a white frame for the time limit, the blue running time, and the marks of the
// pass standard and the lowest pass line reaching above and below the bar.
void MainFrm::layOutTimeBar() {
    // Every shape starts over the whole frame. Later siblings stack on top, so the marks, created
    // last, stay visible over the blue bar.
    auto shape = [&](const QString& name, const QString& style) {
        auto* f = named(new QFrame(Picture1), name);
        f->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
        placer_.place(f, kBarFrame);
        return f;
    };
    sShape5 = shape(QStringLiteral("sShape5"),
                    QStringLiteral("background: #FFFFFF; border: 2px solid #9FB0CC;"));
    sShape2 = shape(QStringLiteral("sShape2"), QStringLiteral("background: #0000FF;"));
    sShape7 = shape(QStringLiteral("sShape7"), QStringLiteral("background: #FF0000;"));
    // This mark is the frame's right border, so it stands at the minimum time × barScale; sShape3
    // does the same for the target time.
    sShape4 = shape(QStringLiteral("sShape4"), QStringLiteral("background: transparent;"
                                                              " border-right: 5px solid #80FF80;"));
    sShape3 = shape(QStringLiteral("sShape3"), QStringLiteral("background: transparent;"
                                                              " border-right: 5px solid #00FF00;"));
}

// The round's one-second tick, and the ten-second one that keeps the minutes since sign-in shown.
void MainFrm::makeTimers() {
    sTimer1 = named(new QTimer(this), QStringLiteral("sTimer1"));
    // The tick only triggers a reading: sTimer1Tick computes the elapsed time from the tick clock,
    // so late or skipped ticks cause no drift.
    sTimer1->setInterval(1000);
    connect(sTimer1, &QTimer::timeout, this, &MainFrm::sTimer1Tick);
    sTimer2 = named(new QTimer(this), QStringLiteral("sTimer2"));
    sTimer2->setInterval(10000);
    connect(sTimer2, &QTimer::timeout, this, &MainFrm::sTimer2Tick);
    sTimer2->start();
}

void MainFrm::layOutControls() {
    Label6 = placedLabel(placer_, this, QStringLiteral("Label6"), QStringLiteral("入力方式"),
                         QRectF(300, 2430, 1650, 600), {14}, QStringLiteral("color: #30405A;"));
    // Label8[0] selects mode index 0 (the position mode) and Label8[1] index 1; the index is
    // passed to selectMode as it stands.
    for (int i = 0; i < 2; ++i) {
        const QString caption = i == 0 ? QStringLiteral("方式１(↑)") : QStringLiteral("方式２(↓)");
        auto* l = named(new ClickLabel(caption, this), elementName("Label8", i));
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        placer_.place(l, QRectF(1980 + i * 2400, 2400, 2250, 660), {16, true});
        connect(l, &ClickLabel::clicked, this, [this, i] { selectMode(i); });
        Label8.append(l);
    }
    Label10 = named(new ClickLabel(QStringLiteral("クリア"), this), QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setCursor(Qt::PointingHandCursor);
    Label10->setStyleSheet(QStringLiteral("background: #FFF4D6; color: #704000;"
                                          " border: 2px solid #C08A20; border-radius: 8px;"));
    placer_.place(Label10, QRectF(12960, 2400, 2100, 660), {16, true});
    connect(Label10, &ClickLabel::clicked, this, &MainFrm::clearEntry);

    qLabel1 = placedLabel(placer_, this, QStringLiteral("qLabel1"), {},
                          QRectF(300, 3210, 14760, 2760), {50},
                          QStringLiteral("background: #FFFFFF; color: #141E3C;"
                                         " border: 3px solid #4A6FA5; border-radius: 14px;"));
    qLabel1->setAlignment(Qt::AlignCenter);
    qLabel1->setWordWrap(true);
    Label2 =
        placedLabel(placer_, this, QStringLiteral("Label2"), QStringLiteral("あなたが押したのは"),
                    QRectF(360, 6060, 4800, 420), {14, true}, QStringLiteral("color: #A02020;"));
    qLabel2 = placedLabel(placer_, this, QStringLiteral("qLabel2"), {},
                          QRectF(300, 6480, 14760, 1740), {50},
                          QStringLiteral("background: #FFF0F0; color: #C01818;"
                                         " border: 2px dashed #E07070; border-radius: 10px;"));
    qLabel2->setAlignment(Qt::AlignCenter);
    qLabel2->setWordWrap(true);

    Label9 =
        placedLabel(placer_, this, QStringLiteral("Label9"), {}, QRectF(300, 10620, 14760, 720),
                    {18, true}, QStringLiteral("color: #1E2A44;"));
    Label9->setAlignment(Qt::AlignCenter);
    // Commandkakunin2 shares Label9's place and is swapped with it: it shows after a wrong answer
    // until "+" unlocks the board.
    Commandkakunin2 =
        placedLabel(placer_, this, QStringLiteral("Commandkakunin2"),
                    QStringLiteral("\"+\"を押しなさい"), QRectF(3930, 10560, 7500, 840), {26, true},
                    QStringLiteral("background: #FFE0E0; color: #D00000;"
                                   " border: 3px solid #D00000; border-radius: 12px;"));
    Commandkakunin2->setAlignment(Qt::AlignCenter);

    // The banner starts 3000 twips from the left; activateScreen moves it to the left edge.
    // endRound shows only one of its two overlapping labels.
    picture2 = named(new QFrame(this), QStringLiteral("picture2"));
    picture2->setStyleSheet(QStringLiteral("#picture2 { background: rgba(20, 30, 60, 215); }"));
    placer_.place(picture2, QRectF(3000, 4500, kDesignTwips.width(), 2700));
    lblsss1 = placedLabel(placer_, picture2, QStringLiteral("lblsss1"),
                          QStringLiteral("成績記録中"), QRectF(0, 0, kDesignTwips.width(), 2700),
                          {60, true}, QStringLiteral("color: #FFFFFF;"));
    lblsss1->setAlignment(Qt::AlignCenter);
    lblsss2 = placedLabel(placer_, picture2, QStringLiteral("lblsss2"), QStringLiteral("時間切れ"),
                          QRectF(0, 0, kDesignTwips.width(), 2700), {60, true},
                          QStringLiteral("color: #FF5050;"));
    lblsss2->setAlignment(Qt::AlignCenter);
    picture2->hide();
}

void MainFrm::layOutBoard() {
    // Only cells 1..kMaxDigits are visible. Cell 0 sits hidden at cell 1's place, and cell
    // kMaxDigits + 1 stays hidden too, although drawBoard still writes its text.
    for (int i = 0; i <= kMaxDigits + 1; ++i) {
        auto* cell = named(new ClickLabel(this), elementName("Label3", i));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFocusPolicy(Qt::NoFocus);
        placer_.place(cell, cellRect(std::max(i, 1), kCellTop, kCellHeight), {40, true});
        connect(cell, &ClickLabel::clicked, this, [this, i] { cellClick(i); });
        cell->setVisible(i >= 1 && i <= kMaxDigits);
        Label3.append(cell);
    }
    // Index 0 of the arrows and markers is never shown (marker 0 has no text), while drawBoard may
    // show any arrow that arrowPlace names above 0.
    for (int i = 0; i <= kMaxDigits; ++i) {
        QLabel* arrow = placedLabel(placer_, this, elementName("Label7", i), QStringLiteral("↓"),
                                    cellRect(std::max(i, 1), kArrowTop, 480), {22, true},
                                    QStringLiteral("color: #E01010;"));
        arrow->setAlignment(Qt::AlignCenter);
        arrow->hide();
        Label7.append(arrow);
        QLabel* marker =
            placedLabel(placer_, this, elementName("Label5", i), i == 0 ? QString() : markerText(i),
                        cellRect(std::max(i, 1), kMarkerTop, 510), {20, true},
                        QStringLiteral("color: #B03060;"));
        marker->setAlignment(Qt::AlignCenter);
        marker->setVisible(i >= 1);
        Label5.append(marker);
    }
    for (int g = 0; g <= 4; ++g) {
        auto* swatch = named(new QLabel(this), elementName("Label4", g));
        swatch->setStyleSheet(QStringLiteral("background: %1;").arg(hexColour(groupColour(g))));
        swatch->hide();
        Label4.append(swatch);
    }
    // Zero marks a cell as not yet styled, so the colourCells call below styles every cell whose
    // colour differs from 0.
    cellColours_ = QVector<std::uint32_t>(kMaxDigits + 2, 0);
    colourCells(true);
}

// ---- the board -------------------------------------------------------------------------

void MainFrm::drawBoard() {
    for (int i = 1; i <= kMaxDigits + 1; ++i)
        Label3[i]->setText(board_.cell(i));
    // An arrow place of 0 or less shows no arrow. Visibility is changed only when it differs, so a
    // redraw causes no needless show or hide.
    const int arrow = board_.arrowPlace();
    for (int i = 0; i <= kMaxDigits; ++i) {
        const bool shown = i == arrow && arrow > 0;
        if (Label7[i]->isVisibleTo(this) != shown)
            Label7[i]->setVisible(shown);
    }
    drawModeLabels();
}

void MainFrm::drawModeLabels() {
    const int mode = board_.inputMode();
    // drawnMode_ caches the mode last drawn, so the styles and the instruction are replaced only
    // when the mode changes.
    if (mode == drawnMode_)
        return;
    drawnMode_ = mode;
    const QString on = QStringLiteral("background: #00FF00; color: #103010;"
                                      " border: 2px solid #208020; border-radius: 8px;");
    const QString off = QStringLiteral("background: #FFFFFF; color: #506070;"
                                       " border: 2px solid #B0BCCC; border-radius: 8px;");
    Label8[0]->setStyleSheet(mode == AnswerBoard::kPositionMode ? on : off);
    Label8[1]->setStyleSheet(mode == AnswerBoard::kSequenceMode ? on : off);
    Label9->setText(mode == AnswerBoard::kPositionMode ? kPositionInstruction
                                                       : kSequenceInstruction);
}

void MainFrm::colourCells(bool groupColours) {
    for (int i = 1; i <= kMaxDigits; ++i) {
        // Without group colours, every cell takes group 1's colour; the cache skips cells that
        // already have the colour.
        const std::uint32_t rgb = groupColour(groupColours ? cellGroup(i) : 1);
        if (cellColours_[i] == rgb)
            continue;
        cellColours_[i] = rgb;
        Label3[i]->setStyleSheet(cellStyle(rgb));
    }
}

void MainFrm::hideWrongAnswer() {
    qLabel2->clear();
    qLabel2->hide();
    Label2->hide();
    Commandkakunin2->hide();
    Label9->show();
}

bool MainFrm::keysBlocked() const {
    const RoundState& r = host_.state().round;
    // Keys do nothing once the round has timed out (outcome 1), is complete, is being judged, or
    // the screen has been abandoned or the program is ending.
    return r.roundOutcome == 1 || r.roundComplete == 1 || r.judgeBusy == 1 || !roundGoesOn();
}

bool MainFrm::roundGoesOn() const {
    return !abandoned_ && !host_.finished();
}

void MainFrm::selectMode(int index) {
    // The mode stays fixed while a wrong answer waits for "+".
    if (board_.waitingForPlus())
        return;
    board_.selectMode(index);
    Label9->show();
    drawBoard();
}

void MainFrm::keyDown(AnswerBoard::Key key) {
    if (keysBlocked())
        return;
    // The board reports whether the key changed anything, and the screen is redrawn only then.
    if (board_.keyDown(key)) {
        if (key == AnswerBoard::Key::Up || key == AnswerBoard::Key::Down)
            Label9->show();
        drawBoard();
    }
}

void MainFrm::keyPress(QChar ch) {
    if (keysBlocked())
        return;
    // While a wrong answer is waiting, only the key that unlocks the board clears the wrong-answer
    // display; every other key is dropped.
    if (board_.waitingForPlus()) {
        if (board_.keyPress(ch) == AnswerBoard::Effect::Unlocked) {
            hideWrongAnswer();
            drawBoard();
        }
        return;
    }
    hideWrongAnswer();
    // A judging key goes straight to judgeAnswer, which redraws on a correct answer and keeps the
    // board as it is on a wrong one.
    if (board_.keyPress(ch) == AnswerBoard::Effect::Judge) {
        judgeAnswer();
        return;
    }
    drawBoard();
}

void MainFrm::cellClick(int cell) {
    board_.cellClick(cell);
    drawBoard();
}

void MainFrm::clearEntry() {
    board_.clearEntry();
    drawBoard();
}

void MainFrm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        keyDown(AnswerBoard::Key::Left);
        return;
    case Qt::Key_Right:
        keyDown(AnswerBoard::Key::Right);
        return;
    case Qt::Key_Up:
        keyDown(AnswerBoard::Key::Up);
        return;
    case Qt::Key_Down:
        keyDown(AnswerBoard::Key::Down);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyPress(AnswerBoard::kEnter);
        return;
    case Qt::Key_Backspace:
        keyPress(AnswerBoard::kBackspace);
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Characters only: control keys (Esc, Tab, function keys) carry no character to type.
    if (text.size() == 1 && text.at(0).isPrint()) {
        keyPress(text.at(0));
        return;
    }
    QWidget::keyPressEvent(event);
}

// App takes the screen away (or, once the program is ending, has already).
void MainFrm::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the widget; leaving the round asks the host for the level menu,
    // which unloads this screen.
    event->ignore();
    abandonRound();
}

void MainFrm::abandonRound() {
    // This guard turns a second call into a no-op. abandoned_ is set before the menu opens, so any
    // tick or wait loop that runs during the hand-over sees the round as over.
    if (!roundGoesOn())
        return;
    abandoned_ = true;
    sTimer1->stop();
    sTimer2->stop();
    host_.openLevelMenu();
}

// ---- problems ---------------------------------------------------------------------------

void MainFrm::nextProblem() {
    const RoundState& r = host_.state().round;
    qLabel2->hide();
    Label2->hide();
    Commandkakunin2->hide();
    Label9->show();
    // Whether markers and group colours show depends on how far the round has gone: answeredCount
    // against problemCount.
    const bool markers = markersShown(r.answeredCount, r.problemCount);
    for (int i = 1; i <= kMaxDigits; ++i)
        Label5[i]->setVisible(markers);
    colourCells(groupColoursShown(r.answeredCount, r.problemCount));
    // Drawn from the random source the constructor seeded with the seconds since midnight, so
    // drills started in the same second get the same problems.
    problemValue_ = drawProblem(r.levelIndex, host_.random());
    board_.startProblem();
    drawBoard();
    showProblem();
}

void MainFrm::showProblem() {
    const QString text = renderKanji(problemValue_);
    // More than 10 characters gives 40 points, otherwise 50; 一億二千万 (5 characters) is shown at 50.
    // The typed reading gets the same size so that the two can be compared line for line.
    problemPointSize_ = problemFontSize(text);
    placer_.setType(qLabel1, {static_cast<double>(problemPointSize_)});
    placer_.setType(qLabel2, {static_cast<double>(problemPointSize_)});
    qLabel1->setText(text);
}

void MainFrm::showTypedAnswer() {
    qLabel2->setText(typedReading(board_.answerText()));
}

// ---- the round --------------------------------------------------------------------------

void MainFrm::activateScreen() {
    // Only the banner's left edge changes; its top and size stay as laid out.
    QRectF banner = placer_.twips(picture2);
    banner.moveLeft(0);
    placer_.move(picture2, banner);
    host_.state().round.judgeBusy = 0;
    // The order matters: the round state and labels are reset, the problem count is set, the clock
    // starts, and only then is the first problem shown.
    初期設定();
    レベル別設定();
    スタート();
    nextProblem();
    // Focus returns to the screen so the keys reach keyPressEvent from the first problem on.
    setFocus();
}

void MainFrm::初期設定() {
    AppState& s = host_.state();
    RoundState& r = s.round;
    r.roundComplete = 0;
    r.roundEnded = 0;
    r.elapsedTime = 0;
    r.timeLimit = timeLimitFor(s.program, r.levelIndex);
    sLabel10->setText(QStringLiteral("0"));
    // The bar's scale is in pixels of the design a second, as its marks are drawn.
    r.barScale =
        r.timeLimit > 0 ? static_cast<double>(designPixels(kBarFrame.width())) / r.timeLimit : 0;
    drawTimeBar(0);

    const QString& name = s.program.programName;
    sLabel2->setText(name);
    // Program names longer than 9 characters are set at 14 points so they fit the label.
    placer_.setType(sLabel2, {name.size() > 9 ? 14 : 16.8, true});
    sLabel7->setText(s.student.studentName.trimmed());
    sLabel8->setText(s.program.levelNames[static_cast<std::size_t>(r.levelIndex)]);
    sLabel14->setText(s.installation.siteTitle);
    // Called directly so the minutes show at once instead of after the first ten-second tick.
    sTimer2Tick();
    const int student = s.student.studentNumber;
    // Counts today's rounds over levels 1..15. The + 1 shows the number of the round now being
    // played: with 4 rounds recorded today, the label reads 5.
    r.todayRoundTotal = todayRoundsOverLevels(s.results, student, 1, 15);
    sLabel12->setText(QString::number(r.todayRoundTotal + 1));
    sLabel11->setText(
        QString::number(todayRoundsOverLevels(s.results, student, r.levelIndex, r.levelIndex) + 1));
}

void MainFrm::レベル別設定() {
    RoundState& r = host_.state().round;
    r.problemCount = kProblemsPerRound;
    // The remaining count is problemCount − answeredCount, so answers already counted in the round
    // state stay counted.
    sLabel9->setText(QString::number(r.problemCount - r.answeredCount));
}

void MainFrm::スタート() {
    RoundState& r = host_.state().round;
    r.roundStartTime = static_cast<float>(host_.clock().secondsSinceMidnight());
    // The elapsed time is measured from this tick; the seconds since midnight are only stored.
    r.roundStartTick = host_.clock().tickMs();
    sTimer1->start();
}

void MainFrm::drawTimeBar(int elapsedTime) {
    const RoundState& r = host_.state().round;
    const ProgramState& p = host_.state().program;
    const auto level = static_cast<std::size_t>(r.levelIndex);
    // Widths are in pixels of the design, as barScale is; the marks reach a little above and
    // below the bar so they stay visible over the blue.
    const int fullWidth = designPixels(kBarFrame.width());
    auto bar = [&](QFrame* shape, int width, double reach) {
        // The marks reach 90 twips above and below the bar. The width is clamped to the frame,
        // from 0 to the full width, and then turned back into twips.
        QRectF rect = kBarFrame.adjusted(0, -reach, 0, reach);
        rect.setWidth(std::clamp(width, 0, fullWidth) * kTwipsPerPixel);
        placer_.move(shape, rect);
    };
    // Once the limit is reached the bar fills the frame, whatever width the scale would give.
    const bool full = elapsedTime >= r.timeLimit;
    bar(sShape2, full ? fullWidth : barWidth(elapsedTime, r.barScale), 0);
    bar(sShape7, 0, 0);
    bar(sShape3, barWidth(p.targetTime[level], r.barScale), 90);
    bar(sShape4, barWidth(p.minimumTime[level], r.barScale), 90);
}

void MainFrm::sTimer1Tick() {
    if (!roundGoesOn())
        return; // no round may be recorded any more
    RoundState& r = host_.state().round;
    r.elapsedTime = elapsedSeconds(r.roundStartTick, host_.clock().tickMs());
    sLabel10->setText(QString::number(r.elapsedTime));
    drawTimeBar(r.elapsedTime);
    // The round times out only when it has not already ended, is not complete and no answer is
    // being judged; otherwise the next tick checks again.
    if (r.elapsedTime >= r.timeLimit && r.roundEnded == 0 && r.roundComplete == 0 &&
        r.judgeBusy == 0) {
        r.roundOutcome = 1;
        sTimer1->stop();
        endRound();
    }
    // Pending events run on each tick, unless the tick closed the round.
    if (roundGoesOn())
        host_.doEvents();
}

void MainFrm::sTimer2Tick() {
    sLabel13->setText(QString::number(
        minutesSince(host_.state().student.signInTime, host_.clock().secondsSinceMidnight())));
}

void MainFrm::judgeAnswer() {
    RoundState& r = host_.state().round;
    r.judgeBusy = 1;
    if (!answerIsCorrect(board_.answerText(), problemValue_)) {
        showTypedAnswer();
        // A wrong answer takes one answer back, but never below 0: with 3 answered a mistake
        // leaves 2.
        r.answeredCount = std::max(0, r.answeredCount - 1);
        qLabel2->show();
        Label2->show();
        Commandkakunin2->show();
        Label9->hide();
        board_.lock();
        // The wrong answer is painted before the cue plays; the screen may close while events run,
        // so the round is checked again afterwards.
        host_.doEvents();
        if (!roundGoesOn())
            return;
        host_.playWrongCue();
        // If the cue ended the program, judgeBusy stays set and no further key is taken.
        if (host_.finished())
            return;
        r.judgeBusy = 0;
        return;
    }
    // The answer is cleared and drawn before the correct cue, so the board is already empty while
    // it sounds.
    board_.clearAnswer();
    drawBoard();
    host_.playCorrectCue();
    if (host_.finished())
        return;
    ++r.answeredCount;
    sLabel9->setText(QString::number(r.problemCount - r.answeredCount));
    // The next problem follows until answeredCount reaches problemCount; then the round is
    // complete.
    if (r.answeredCount < r.problemCount) {
        r.judgeBusy = 0;
        nextProblem();
        return;
    }
    sTimer1->stop();
    r.roundComplete = 1;
    endRound();
}

void MainFrm::endRound() {
    AppState& s = host_.state();
    RoundState& r = s.round;
    host_.doEvents();
    // A timeout and a completed round both arrive here, and roundEnded lets only the first one
    // through.
    if (r.roundEnded == 1 || !roundGoesOn())
        return;
    r.roundEnded = 1;
    picture2->show();
    picture2->raise();
    lblsss1->setVisible(r.roundOutcome != 1);
    lblsss2->setVisible(r.roundOutcome == 1);
    // The banner is painted before the record is written; if the screen closes during that pass,
    // nothing is recorded.
    host_.doEvents();
    if (!roundGoesOn())
        return; // closed before the record: nothing is written
    sTimer1->stop();
    // A timed-out round is recorded with kNoTime, a completed one with its elapsed seconds.
    r.roundTime = r.roundOutcome == 1 ? kNoTime : r.elapsedTime;
    try {
        recordRound(s, host_.clock());
    } catch (const ResultsFileError& e) {
        // A failed record shows its message and ends the program through the host, so no results
        // screen follows.
        host_.fatal(QStringLiteral("成績記録エラー"), e.message());
        return;
    } catch (const std::exception& e) {
        host_.fatal(QStringLiteral("成績記録エラー"), QString::fromLocal8Bit(e.what()));
        return;
    }
    // The wait screen may end the round, and the drill is then raised so the banner stays over it.
    host_.showWaitScreen();
    if (!roundGoesOn())
        return;
    // The banner stays in front of the wait screen until the results are shown.
    raise();
    host_.doEvents();
    if (!roundGoesOn())
        return;
    waitThenShowResults(1);
}

void MainFrm::waitThenShowResults(int seconds) {
    // The wait loop counts 10 ms steps, and for one second it stops at the 100th step (100 × 10 /
    // 1000 = 1).
    constexpr int kStepMs = 10;
    int count = 0;
    std::int64_t last = host_.clock().tickMs();
    for (;;) {
        const std::int64_t now = host_.clock().tickMs();
        // A step needs more than 10 ms. Moving last by one step lets a late pass catch up: after a
        // 35 ms pause, three steps are counted on the following passes (35, 25 and 15 ms behind)
        // and the remaining 5 ms carry over.
        if (now - last > kStepMs) {
            ++count;
            if (count * kStepMs / 1000 >= seconds)
                break;
            last += kStepMs; // time beyond the step carries over
        }
        host_.doEvents();
        // A screen closed during the wait gets no results screen.
        if (!roundGoesOn())
            return;
        // A 1 ms sleep keeps the loop from spinning at full speed between passes.
        QThread::msleep(1);
    }
    host_.showEndOfRound();
}
