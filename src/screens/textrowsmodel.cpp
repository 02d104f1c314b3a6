// Text rows made on demand.
#include "screens/textrowsmodel.h"

// A reset instead of row changes: views drop everything they hold and ask again for the count and
// each row they draw.
void TextRowsModel::setRows(int count, RowText text) {
    beginResetModel();
    count_ = count;
    text_ = std::move(text);
    endResetModel();
}

void TextRowsModel::setRows(QStringList rows) {
    const auto count = static_cast<int>(rows.size());
    // The list is moved into the function, which owns it for as long as the model keeps that
    // function.
    setRows(count, [rows = std::move(rows)](int row) { return rows[row]; });
}

void TextRowsModel::clear() {
    setRows(0, {});
}

QString TextRowsModel::rowText(int row) const {
    // Rows outside 0..count-1 give an empty string without calling `text_`, so the empty function
    // left by clear is never called.
    return row >= 0 && row < count_ ? text_(row) : QString();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : count_;
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::AccessibleTextRole) || !index.isValid())
        return {};
    return rowText(index.row());
}
