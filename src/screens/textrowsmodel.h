// A list model of text rows, each row's text made only when a view asks for it: a list of
// thousands of rows then costs a view no more than the rows it draws.
#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <functional>

class TextRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using RowText = std::function<QString(int row)>;
    using QAbstractListModel::QAbstractListModel;

    // `count` rows, the text of each made by `text`.
    void setRows(int count, RowText text);
    // Rows whose texts are already made.
    void setRows(QStringList rows);
    void clear();

    QString rowText(int row) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    // The same text for the screen and for screen readers.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int count_ = 0;
    RowText text_;
};
