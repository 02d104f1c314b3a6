// The personal report panel of the level menu: the sheet of a student on the picture box, the
// level and student lists that choose whose sheets and which levels, and the buttons that show
// them on the screen or print them (teachers only).
#pragma once
#include "printing/picturebox.h"
#include "reports/reportsheet.h"
#include "screens/placer.h"
#include "screens/textrowsmodel.h"

#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <functional>

class Host;

// What the report takes from the menu's display options when it runs.
struct ReportChoice {
    QString filterText;     // the grade group of the lists
    int pointsRankKind = 1; // the points order: 1 so far, 2 today
};

class ReportPanel : public QFrame {
    Q_OBJECT
public:
    // A hidden panel on `menu`, laid out by the menu's placer; `choice` reads the menu's
    // display options.
    ReportPanel(QWidget* menu, Placer& placer, Host& app, std::function<ReportChoice()> choice);

    // The personal-times list fills the lists and makes the current student the sheet's.
    void setLevels(int levelCount);
    void setStudentRows(const QStringList& rows);
    void setReportStudent(int student) { report_.reportStudent = student; }
    // "印刷" and "クラス一覧" are for teachers only.
    void setPrintAllowed(bool allowed);

    // "グラフ": the current student's sheet of levels 1 to 3 on the screen.
    void openPersonalReport();
    // The sheet of reportStudent for the chosen levels on the screen (0) or the printer (1).
    void showReportSheets(int print);
    // "表示" (0) and "印刷" (1): the sheets of the chosen students, or of reportStudent when none
    // is chosen.
    void showReportsForSelection(int print);
    // "クラス一覧": the class overview of the menu's grade filter on the picture box (of all
    // grades, the first page); "印刷" then prints all of its pages.
    void showClassOverview();
    void command25Click();
    void command18Click();
    void list2Click();
    void list3Click();

    const ReportState& report() const { return report_; }

    PictureBox* Picture12;
    QLabel* Label27;
    QListWidget* List3;
    QListView* List2; // the roster's students, one row each
    TextRowsModel* studentRows;
    QPushButton* Command25;
    std::array<QPushButton*, 2> Command24{};
    QPushButton* Command18;
    QPushButton* ClassOverviewButton;

private:
    ReportInputs inputs();
    std::vector<int> chosenLevelItems() const;
    void printSheets();
    void printClassOverviewPages();
    QString printedSummary() const;

    Host& app_;
    std::function<ReportChoice()> choice_;
    ReportState report_;
    // The records of the sheets of one "表示" run, read with its first block.
    SheetRecords* runRecords_ = nullptr;
    // What a printing run has done so far: the printer of each sheet sent, the PDF files
    // written, and why it stopped.
    QStringList printedTo_;
    QStringList pdfFiles_;
    QString printError_;
    bool drawing_ = false;       // a show or print is running
    bool overviewShown_ = false; // the picture box shows the class overview, not a sheet
};
