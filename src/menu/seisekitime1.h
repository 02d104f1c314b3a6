// The level menu: one column per level with its start button, the student's counts and points,
// a ranking or result list and the target line; the option groups that choose the lists; the
// way back to the name screen and, for teachers, the data-processing button.
#pragma once
#include "menu/availability.h"
#include "menu/levelcolumns.h"
#include "menu/passwordpanel.h"
#include "reports/reportpanel.h"
#include "reports/resultlists.h"
#include "screens/placer.h"
#include "screens/waitoverlay.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <cstdint>

class Host;

class seisekitime1 : public QWidget, public LevelColumns {
    Q_OBJECT
public:
    // The load: builds the columns from their templates and lays them out.
    explicit seisekitime1(Host& host);
    ~seisekitime1() override;

    // The activation: statistics, texts, the default display and the level availability.
    void activateScreen();

    // Starting a level and going back, as the clicks and keys run them.
    void command4Click(int level);
    void label3Click(int level);
    void command1Click();

    // The level availability: blocked levels get "やりすぎ禁止" over a disabled start button.
    void applyLevelAvailability();

    // Display options.
    void option2Choice(int k);
    void option1Choice(int k);
    void combo1Choice(int index);
    void combo2Choice(int index);
    void fillStudentListRows();

    // The lists.
    void showLevelRanking(int level);
    void showBestResults();
    void showTodayResults();
    void showPeriodResults();
    void showPersonalTimes();
    void 成績リスト色表示();

    // Screen state.
    int keysEnabled = 0;
    int activating = 0;
    int displayMode = 1;
    int pointsRankKind = 1;
    int allResultsPeriod = 3;
    int periodDays = 30;

    // Controls outside the columns.
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QFrame* Picture3;
    QLabel* Label17;
    QFrame* Picture4;
    QLabel* Label18;
    QLabel* Label5;
    QLabel* Label2;
    QLabel* Label16;
    QLabel* Label20;
    QPushButton* Command1;
    QFrame* Picture1;
    std::array<QRadioButton*, 4> Option1{}; // elements 1..3
    QFrame* Picture5;
    std::array<QRadioButton*, 3> Option2{};
    QComboBox* Combo1;
    QComboBox* Combo2;
    QPushButton* Command8;
    PasswordPanel* Picture7; // the teachers' password panel
    ReportPanel* Picture11;  // the personal report panel
    QPushButton* Command17;
    QPushButton* Command27;
    WaitOverlay* Picture2;
    QProgressBar* ProgressBar1;
    QLabel* Label19;
    WaitOverlay* Picture6;
    QProgressBar* ProgressBar2;
    QLabel* Label21;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window goes back to the name screen, as "0" does, and like "0" only while the
    // menu takes keys: a menu still filling its lists stays.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildOverlays();
    void buildOptionGroups();
    void buildPanels();
    void setOption1Captions(const QString& c1, const QString& c2);
    void selectOption1(int k);
    void selectOption2(int k);
    RecordTail readTail(std::int64_t records);
    ListProgress listProgress();
    DateListView dateListView() const;
    bool handleKey(const QString& text);
    int levelCount() const;

    Host& host_;
    Placer placer_;
    QButtonGroup* option1Group_;
    QButtonGroup* option2Group_;
    LevelLists dateLists_; // the last today or period lists, for their colours
};
