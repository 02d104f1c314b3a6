// App owns the shared state, the services and the screens. Screens hand over by setting the
// state and asking their host, App, for the next screen; App loads, shows and unloads them.
#pragma once
#include "platform/services.h"
#include "state/appstate.h"
#include "state/host.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class App : public QObject, public Host {
    Q_OBJECT
public:
    // `programFolder` is the folder of the program (the executable's folder in real use).
    App(Services services, QString programFolder);
    ~App() override;

    AppState& state() override { return state_; }
    Services& services() { return services_; }
    Clock& clock() override { return *services_.clock; }
    Random& random() override { return *services_.random; }
    AudioOut& audio() override { return *services_.audio; }
    Launcher& launcher() override { return *services_.launcher; }
    UserMessages& messages() override { return *services_.messages; }
    Printers& printers() override { return *services_.printers; }
    const QString& programFolder() const override { return programFolder_; }

    // Every screen fills the whole display, for PCs where the children should see nothing else.
    void setFullScreen(bool on) { fullScreen_ = on; }

    // Shows the splash; everything else follows from its timer.
    void start();
    // Loads the settings and hands over to the name selection screen. A settings problem shows
    // its message and ends the program with status 1 before any other screen appears.
    void startProgram() override;
    // Each screen shown unloads the screens it takes the place of: the name screen the splash and
    // the level menu; the menu the name screen, the end-of-round screen and a drill left before
    // its end and the criteria editor; the drill the menu and the end-of-round screen; the
    // end-of-round screen the drill.
    // The name screen, the menu and the drill also take the place of the wait screen, so none is
    // left behind; the end-of-round screen closes it itself once it is filled in.
    void showNameScreen() override;
    void showVersionScreen();
    // The version screen as a modal window centred on `owner` (the name screen's title click).
    void showVersionScreenOver(QWidget* owner) override;
    void showWaitScreen() override;
    void closeWaitScreen() override;
    // Fills the level table and shows the level menu.
    void openLevelMenu() override;
    void showLevelMenu() override;
    // The criteria editor, opened from the menu's password panel; it replaces the menu, and
    // leaving it opens a fresh menu.
    void showTimeData() override;
    // Resets the round state and shows the drill screen for state().round.levelIndex.
    void startDrill() override;
    // Shows the end-of-round screen after a round has been recorded.
    void showEndOfRound() override;
    // Shows the results data manager in place of the level menu; its "戻る" shows a fresh menu.
    void showDataManager() override;

    // The checked sound cues; on the fourth failure in a row they show "音声エラー" and end the
    // program (then finished() is true).
    void playCorrectCue() override;
    void playWrongCue() override;
    void playNoNameCue() override;

    // Lets pending window events run (timers, repaints), as long work does at chosen points.
    void doEvents() override;
    // An error of a file, titled by errorMessage().
    void showError(const std::exception& error) override;
    void showKeptRoundsNotice(const QString& notice) override;
    void fatal(const std::exception& error) override;
    // Shows an error message, unloads every screen and ends the program with `code`.
    void fatal(const QString& title, const QString& text, int code = 1) override;
    // Unloads every screen and ends the event loop with `code`; once the program is ending, a
    // later call keeps the first code.
    void exitProgram(int code) override;
    bool finished() const override { return finished_; }
    int exitCode() const { return exitCode_; }

    // Registers a screen that App now owns, in the place of the window it follows.
    template <typename Screen> Screen* load(Screen* screen) {
        placeScreen(screen);
        screens_.append(screen);
        return screen;
    }
    void unload(QWidget* screen) override;
    // Unloads every loaded screen of type Screen.
    template <typename Screen> void unloadAll() {
        while (auto* loaded = screen<Screen>())
            unload(loaded);
    }
    template <typename Screen> Screen* screen() const {
        for (const auto& s : screens_)
            if (auto* typed = qobject_cast<Screen*>(s.data()))
                return typed;
        return nullptr;
    }
    QList<QWidget*> liveScreens() const;

private:
    // A screen takes the place and size of the window before it, so that a window the user moved
    // or resized stays where it is from screen to screen; the first opens centred at its own
    // size. The splash keeps its own size and the version screen stands over its owner.
    void placeScreen(QWidget* screen);
    void rememberPlace(const QWidget* screen);

    AppState state_;
    Services services_;
    QString programFolder_;
    QList<QPointer<QWidget>> screens_;
    QRect place_; // where the last window stood, in its normal state
    Qt::WindowStates placeState_;
    bool fullScreen_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
};
