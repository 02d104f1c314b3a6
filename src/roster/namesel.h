// The name selection screen: the school's students youngest first with two figures of their
// drill activity, a grade filter and display options; confirming a name opens the level menu.
#pragma once
#include "roster/namelist.h"
#include "screens/clicklabel.h"
#include "screens/placer.h"
#include "screens/textrowsmodel.h"
#include "screens/waitoverlay.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

class Host;

class namesel : public QWidget {
    Q_OBJECT
public:
    explicit namesel(Host& host);

    // The load event: colours, random seed, the first list, the title. Returns false when the
    // program has ended meanwhile (a bad roster, the window closed).
    bool loadScreen();
    // The activation: display option 1, the grade list, the level menu unloaded.
    void activateScreen();
    // Rebuilds the name list from the results file and the roster. Returns false when the
    // program had to end.
    bool 名簿表示();

    int displayOption() const { return displayOption_; }
    // The hidden row buffer and number list of the last rebuild.
    const NameListing& listing() const { return listing_; }

    // Events, as the controls run them.
    void list1Click(int row);
    void list1DblClick(int row);
    void combo1Click(int index);
    void option1Click(int k);
    void command14Click();
    void command7Click();
    void label4Click();

    QFrame* Picture4;
    ClickLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
    QListView* List1;
    // The rows of List1, the separator and then the shown students, handed to the view as it
    // draws them: a school may list thousands of students.
    TextRowsModel* listModel;
    QComboBox* Combo1;
    QFrame* Picture7;
    std::array<QRadioButton*, kDisplayOptions> Option1{};
    QPushButton* Command14;
    QPushButton* Command7;
    WaitOverlay* Picture5;
    QLabel* Label19;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the name screen ends the program normally, without the family launcher.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildHeading();
    void buildNameList();
    void buildDisplayOptions();
    void buildButtons();
    void fillGradeList();
    void selectOption(int k);
    void selectRow(int row);
    void showWait(bool on);
    int numberOfRow(int row) const;

    Host& host_;
    Placer placer_;
    int displayOption_ = 0;
    NameListing listing_; // the rows and numbers of the last rebuild
    QButtonGroup* optionGroup_;
};
