// The results data manager: every record of the results file in a list, and the panel that
// corrects the time or the student of one record or removes it.
#pragma once
#include "screens/placer.h"
#include "screens/waitoverlay.h"
#include "state/resultstables.h"
#include "teacher/datalisting.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <cstdint>

class Host;
class ResultsFileError;

// The rows of List1, formatted when the view asks for them: a file may hold hundreds of
// thousands of records.
class DataListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setListing(DataListing listing);
    void replaceRecord(int row, const ResultRecord& record);
    const DataListing& listing() const { return listing_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    DataListing listing_;
};

class FrmData : public QWidget {
    Q_OBJECT
public:
    explicit FrmData(Host& host);

    // The load: lists the records.
    void activateScreen();
    // Reads the roster and the results file again and fills List1; false when the program
    // is ending over a file it cannot read.
    bool listRecords();

    void list1Click();
    void list1DblClick();
    void vScroll1Change(int value);
    void combo1Choice();
    void command2Click(); // "変更して記録"
    void command3Click(); // "消去"
    void command4Click(); // "戻る"
    void command6Click(); // "キャンセル"

    // The record being corrected or removed.
    std::int64_t editRecord = 0;

    QListView* List1;
    DataListModel* listModel;
    QLabel* Label5;
    QFrame* Picture10;
    QPushButton* Command4;
    QFrame* Picture3;
    QLabel* Label1;
    std::array<QLabel*, 5> Label2{}; // elements 0, 1, 2 and 4
    QComboBox* Combo1;
    QLineEdit* Text1_1;
    QScrollBar* VScroll1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command6;
    WaitOverlay* Picture1;

protected:
    // Closing the window goes back to the level menu, as "戻る" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildCorrectionPanel();
    QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                            const QRectF& twips);
    void selectRow(qsizetype row);
    // A correction or removal that found the file changed: its message, and the list read again.
    void reportWriteFailure(const ResultsFileError& error);

    Host& host_;
    Placer placer_;
    ResultRecord opened_; // the round the panel shows, as it was listed
    bool leaving_ = false;
};
