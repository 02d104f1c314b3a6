// The criteria editor: the criteria table in a grid, one row per level, an edit box over the
// current cell, the explanation of the column being edited and, beside it, the distribution of
// the recorded times of the level in the current row.
#pragma once
#include "screens/placer.h"
#include "screens/waitoverlay.h"
#include "teacher/distribution.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class Host;

// The edit box over the current cell. The screen sees each key first and may take it; keys it
// leaves are typed into the box, and the screen hears of every key once it has been handled.
class GridInputText : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<bool(QKeyEvent*)> takeKey;
    std::function<void(QKeyEvent*)> keyDone;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!takeKey(event))
            QLineEdit::keyPressEvent(event);
        keyDone(event);
    }
};

class FrmTimeData : public QWidget {
    Q_OBJECT
public:
    explicit FrmTimeData(Host& host);

    // The activation: the grid from the file, the first cell current, the distribution.
    void activateScreen();

    // Fills the grid from the file; when the file cannot be read, says so and goes back to the
    // level menu (false).
    bool loadGrid();
    // Checks the grid as the start-up checks the file, saves it and reads the criteria back into
    // the program; false when the program does not play by the grid (a table it would refuse,
    // the teacher declined, or the file could not be written or read back).
    bool saveGrid();
    void showDistribution();
    void TextToGrid転送();
    void GridToText転送();
    void placeEditor();
    void command4Click();
    void option1Click(int k);
    // Makes cell (row, column) current as a click on it does.
    void cellClick(int row, int column);

    int gridChanged = 0;
    int lastGridRow = 0;
    int histogramLevel = 1;

    QTableWidget* MSFlexGrid1;
    GridInputText* Gridinputtext;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label4;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    WaitOverlay* Picture6;
    QLabel* Label8;
    QFrame* Picture4;
    std::array<QRadioButton*, 2> Option1{};
    QFrame* Picture3;
    QLabel* Label7;
    QLabel* Label9;
    QListWidget* List3;
    QLabel* Label10;
    QListWidget* List4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildDistribution();
    bool editKey(int key, Qt::KeyboardModifiers modifiers);
    void afterKey();
    // Back to a fresh level menu, which unloads this screen.
    void leave();
    void moveTo(int row, int column);
    void copyDown();
    void setColumnWidths();
    void colourCell(int row, int column);
    QTableWidgetItem* cell(int row, int column);
    std::vector<QStringList> levelRows() const;

    Host& host_;
    Placer placer_;
    DistributionCache distribution_;
    std::vector<std::vector<bool>> changedCells_;
    int selectionEnd_ = 1; // the last row of a Shift + ↓ selection
};
