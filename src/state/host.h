// What a screen may ask of the program: the shared state, the services, the next screen, and the
// program's end. App implements it; screens know the host, never App or one another.
#pragma once
#include "platform/services.h"
#include "state/appstate.h"

#include <QString>
#include <exception>

class QWidget;

class Host {
public:
    virtual ~Host();

    virtual AppState& state() = 0;
    virtual Clock& clock() = 0;
    virtual Random& random() = 0;
    virtual AudioOut& audio() = 0;
    virtual Launcher& launcher() = 0;
    virtual UserMessages& messages() = 0;
    virtual Printers& printers() = 0;
    // The folder of the program (the executable's folder in real use).
    virtual const QString& programFolder() const = 0;

    // The hand-over between screens: each shown screen takes the place of those it replaces.
    // The splash's end: loads the settings and shows the name screen.
    virtual void startProgram() = 0;
    virtual void showNameScreen() = 0;
    // The version screen as a modal window centred on `owner`.
    virtual void showVersionScreenOver(QWidget* owner) = 0;
    virtual void showWaitScreen() = 0;
    virtual void closeWaitScreen() = 0;
    // Fills the level table and shows the level menu.
    virtual void openLevelMenu() = 0;
    virtual void showLevelMenu() = 0;
    // The criteria editor in place of the level menu.
    virtual void showTimeData() = 0;
    // The drill for state().round.levelIndex.
    virtual void startDrill() = 0;
    virtual void showEndOfRound() = 0;
    // The results data manager in place of the level menu.
    virtual void showDataManager() = 0;
    // Closes and deletes a screen that leaves by itself.
    virtual void unload(QWidget* screen) = 0;

    // The checked sound cues: the fourth failure in a row ends the program (finished()).
    virtual void playCorrectCue() = 0;
    virtual void playWrongCue() = 0;
    virtual void playNoNameCue() = 0;

    // Lets pending window events run (timers, repaints), as long work does at chosen points.
    virtual void doEvents() = 0;
    // Shows an error of a file the program reads or writes, its title naming the file.
    virtual void showError(const std::exception& error) = 0;
    // Says what became of the rounds this machine kept while the results file was away.
    virtual void showKeptRoundsNotice(const QString& notice) = 0;
    // Shows the error as showError does, unloads every screen and ends the program with 1.
    virtual void fatal(const std::exception& error) = 0;
    // Shows an error message, unloads every screen and ends the program with `code`.
    virtual void fatal(const QString& title, const QString& text, int code = 1) = 0;
    // Unloads every screen and ends the event loop with `code`.
    virtual void exitProgram(int code) = 0;
    // True once the program is ending: a screen stops its work.
    virtual bool finished() const = 0;
};
