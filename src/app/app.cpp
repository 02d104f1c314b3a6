// Screen hand-over and the program's start and end.
#include "app/app.h"

#include "app/errormessages.h"
#include "drill/mainfrm.h"
#include "drill/round.h"
#include "menu/seisekitime1.h"
#include "results/frmsyuuryou.h"
#include "results/keptrounds.h"
#include "roster/namesel.h"
#include "screens/enterkey.h"
#include "sound/cueplayer.h"
#include "startup/basefrm.h"
#include "startup/firstfrm.h"
#include "startup/frmver.h"
#include "startup/identity.h"
#include "startup/settings.h"
#include "teacher/frmdata.h"
#include "teacher/frmtimedata.h"
#include "text/loaderror.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The loaded screen of type Screen, loaded first when there is none.
template <typename Screen> Screen* loadedScreen(App& app) {
    if (auto* loaded = app.screen<Screen>())
        return loaded;
    return app.load(new Screen(app));
}

// Brings a screen to the front with the keyboard, unloads the screens of the types it takes the
// place of, then lets it fill itself in.
template <typename... Replaced, typename Screen> void bringForward(App& app, Screen* screen) {
    screen->show();
    screen->raise();
    screen->activateWindow();
    (app.unloadAll<Replaced>(), ...);
    screen->activateScreen();
}

} // namespace

App::App(Services services, QString programFolder)
    : services_(std::move(services)), programFolder_(std::move(programFolder)) {
    letEnterPressButtons(this);
}

App::~App() {
    for (auto& s : screens_)
        delete s.data();
}

void App::start() {
    auto* splash = load(new Firstfrm(*this));
    splash->loadScreen();
}

void App::startProgram() {
    try {
        loadSettings(state_, programFolder_);
    } catch (const LoadError& e) {
        fatal(e);
        return;
    }
    // Rounds this machine kept while the results file was out of reach go in now; when it is
    // still away they stay kept and go in with the next round.
    try {
        if (const QString notice = appendKeptRoundsAtStart(state_.installation.dataFolder);
            !notice.isEmpty())
            showKeptRoundsNotice(notice);
    } catch (const ResultsFileError& e) {
        fatal(e);
        return;
    }
    showNameScreen();
}

void App::showNameScreen() {
    auto* names = screen<namesel>();
    if (!names) {
        names = load(new namesel(*this));
        if (!names->loadScreen())
            return; // a bad roster has ended the program
    }
    bringForward<Firstfrm, seisekitime1, BASEFRM>(*this, names);
}

void App::showVersionScreen() {
    auto* ver = loadedScreen<frmver>(*this);
    ver->show();
    ver->raise();
    ver->activateScreen();
}

void App::showVersionScreenOver(QWidget* owner) {
    auto* ver = loadedScreen<frmver>(*this);
    ver->hide(); // modality takes effect when the window is shown
    ver->setWindowModality(Qt::ApplicationModal);
    ver->resize(ver->size().expandedTo(ver->minimumSizeHint())); // its size once shown
    // move() places the frame, so the frame's corner is the origin on both sides.
    const QPoint corner = owner->frameGeometry().topLeft();
    ver->move(corner.x() + (owner->width() - ver->width()) / 2,
              corner.y() + (owner->height() - ver->height()) / 2);
    ver->show();
    ver->raise();
    ver->activateScreen();
}

void App::showWaitScreen() {
    auto* wait = loadedScreen<BASEFRM>(*this);
    wait->show();
    wait->raise();
    doEvents();
}

void App::closeWaitScreen() {
    if (auto* wait = screen<BASEFRM>())
        unload(wait);
}

void App::openLevelMenu() {
    fillLevelTable(state_.program);
    showLevelMenu();
}

// The level menu is loaded afresh each time it is shown: an older copy goes first. A drill closed
// before its end comes back to the menu too.
void App::showLevelMenu() {
    unloadAll<seisekitime1>();
    bringForward<namesel, FrmSyuuryou, MainFrm, FrmTimeData, FrmData, BASEFRM>(
        *this, load(new seisekitime1(*this)));
}

void App::showTimeData() {
    bringForward<seisekitime1, BASEFRM>(*this, loadedScreen<FrmTimeData>(*this));
}

void App::startDrill() {
    RoundState& round = state_.round;
    // A level without a lowest pass line has no time limit to run against (and no problems
    // outside levels 1..4): such a round is refused instead of started.
    if (!levelCanBeStarted(state_.program, round.levelIndex)) {
        messages().error(QStringLiteral("レベルエラー"),
                         QStringLiteral("このレベルは始められません。タイム回数データの最低Timeを"
                                        "確かめてください。(レベル%1)")
                             .arg(round.levelIndex));
        return;
    }
    resetRoundForStart(round);
    doEvents();
    bringForward<seisekitime1, FrmSyuuryou, BASEFRM>(*this, loadedScreen<MainFrm>(*this));
}

void App::showEndOfRound() {
    bringForward<MainFrm>(*this, loadedScreen<FrmSyuuryou>(*this));
}

void App::showDataManager() {
    bringForward<seisekitime1>(*this, load(new FrmData(*this)));
}

namespace {
// The fourth failure in a row of a checked cue: tell the student to call the teacher and end.
void giveUpOnSound(App& app, CueOutcome outcome) {
    if (outcome != CueOutcome::GiveUp)
        return;
    app.fatal(QStringLiteral("音声エラー"),
              QStringLiteral("音声がでません。先生を呼びなさい。\r\n") +
                  app.state().sound.mciReturnText);
}
} // namespace

void App::playCorrectCue() {
    giveUpOnSound(*this, ::playCorrectCue(soundContext(state_, audio(), random())));
}
void App::playWrongCue() {
    giveUpOnSound(*this, ::playWrongCue(soundContext(state_, audio(), random())));
}
void App::playNoNameCue() {
    giveUpOnSound(*this, ::playNoNameCue(soundContext(state_, audio(), random())));
}

void App::doEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void App::showError(const std::exception& error) {
    const ErrorMessage shown = errorMessage(error);
    messages().error(shown.title, shown.text);
}

void App::showKeptRoundsNotice(const QString& notice) {
    messages().information(keptRoundsNoticeTitle(), notice);
}

void App::fatal(const std::exception& error) {
    const ErrorMessage shown = errorMessage(error);
    fatal(shown.title, shown.text);
}

void App::fatal(const QString& title, const QString& text, int code) {
    messages().error(title, text);
    exitProgram(code);
}

void App::exitProgram(int code) {
    // The first way out holds: a message box that a signal's end closes does not change it.
    if (!finished_) {
        finished_ = true;
        exitCode_ = code;
    }
    // Unload the screens, the most recently opened first.
    for (qsizetype i = screens_.size() - 1; i >= 0; --i)
        if (screens_[i])
            unload(screens_[i]);
    QCoreApplication::exit(exitCode_);
}

namespace {
// The screens that share the one window place: all but the splash and the version screen.
bool sharesThePlace(const QWidget* screen) {
    return !qobject_cast<const Firstfrm*>(screen) && !qobject_cast<const frmver*>(screen);
}
} // namespace

void App::rememberPlace(const QWidget* screen) {
    if (!screen || !screen->isVisible() || !sharesThePlace(screen))
        return;
    place_ = screen->normalGeometry();
    placeState_ = screen->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void App::placeScreen(QWidget* screen) {
    if (qobject_cast<frmver*>(screen))
        return;
    // The window on screen now, the most recently loaded first.
    for (qsizetype i = screens_.size() - 1; i >= 0; --i)
        if (screens_[i] && screens_[i]->isVisible() && sharesThePlace(screens_[i])) {
            rememberPlace(screens_[i]);
            break;
        }
    if (sharesThePlace(screen) && place_.isValid()) {
        screen->setGeometry(place_);
    } else {
        // Centred on the display; on a display smaller than the window its top left corner
        // stays on the display, so the title bar can be reached.
        const QScreen* display = QGuiApplication::primaryScreen();
        const QRect free = display ? display->availableGeometry() : QRect();
        QRect rect(QPoint(), screen->size());
        rect.moveCenter(free.center());
        rect.moveTopLeft(
            QPoint(std::max(rect.left(), free.left()), std::max(rect.top(), free.top())));
        screen->setGeometry(rect);
    }
    // Takes effect when the screen is shown.
    screen->setWindowState(fullScreen_              ? Qt::WindowFullScreen
                           : sharesThePlace(screen) ? placeState_
                                                    : Qt::WindowNoState);
}

void App::unload(QWidget* screen) {
    rememberPlace(screen);
    screens_.removeAll(screen);
    screen->hide();
    screen->deleteLater();
}

QList<QWidget*> App::liveScreens() const {
    QList<QWidget*> out;
    for (const auto& s : screens_)
        if (s)
            out.append(s.data());
    return out;
}
