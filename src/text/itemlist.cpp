// Reader and writer of the item-list text format.
#include "text/itemlist.h"

#include "text/cp932.h"
#include "text/loaderror.h"
#include "text/numparse.h"

Value Value::fromItem(const QString& item) {
    // Numeric only when the whole item, blanks aside, is one number: "12" is stored as 12, while
    // "12ab" stays text whose toNumber still gives 12.
    if (isNumeric(item))
        return Value{true, leadingNumber(item), {}};
    return Value{false, 0.0, item};
}

double Value::toNumber() const {
    return isNumber ? number : leadingNumber(text);
}

QString Value::toText() const {
    return isNumber ? shortestDecimal(number) : text;
}

ItemReader::ItemReader(QString text, QString what, QString path)
    : text_(std::move(text)), what_(std::move(what)), path_(std::move(path)) {
    // A leading byte-order mark is dropped so that it does not become part of the first item.
    if (text_.startsWith(QChar(0xFEFF)))
        text_.remove(0, 1);
}

ItemReader ItemReader::open(const QString& path, const QString& what) {
    QString why;
    auto text = cp932::readFile(path, &why);
    if (!text)
        throw LoadError::forFile(what, path, why);
    return ItemReader(*text, what, path);
}

bool ItemReader::atEnd() const {
    // Only blanks, line breaks and 0x1A marks after the position count as the end, so trailing
    // blank lines do not make a caller read one more item.
    for (qsizetype i = pos_; i < text_.size(); ++i) {
        QChar c = text_[i];
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != QChar(0x1A))
            return false;
    }
    return true;
}

// Steps over at most one comma or one line break (CR LF, a lone CR or a lone LF); a break advances
// line_, which the error messages report, and any other character is left in place.
void ItemReader::consumeDelimiter() {
    if (pos_ >= text_.size())
        return;
    QChar c = text_[pos_];
    if (c == u',') {
        ++pos_;
    } else if (c == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
        ++line_;
    } else if (c == u'\n') {
        ++pos_;
        ++line_;
    }
}

QString ItemReader::readText() {
    // Running out of text throws a LoadError that names the line and the 1-based position of the
    // missing item.
    if (pos_ >= text_.size())
        throw LoadError::forFile(
            what_, path_,
            QStringLiteral("項目が足りません（%1 行目、%2 番目の項目がありません）")
                .arg(line_)
                .arg(itemsRead_ + 1));
    auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
        ++pos_;
    QString item;
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        // A quoted item ends at the very next quote, so a quote inside the item cannot be written
        // doubled; with no closing quote the item runs to the end of the text, and the line count
        // takes in the breaks it spans.
        qsizetype close = text_.indexOf(u'"', pos_ + 1);
        if (close < 0)
            close = text_.size();
        item = text_.mid(pos_ + 1, close - pos_ - 1);
        line_ += item.count(u'\n');
        pos_ = close + 1;
        // Whatever stands between the closing quote and the delimiter is not part of the item.
        while (pos_ < text_.size() && text_[pos_] != u',' && !isBreak(text_[pos_]))
            ++pos_;
    } else {
        qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !isBreak(text_[pos_]))
            ++pos_;
        item = text_.mid(start, pos_ - start);
        // Leading blanks were skipped above, and trailing blanks are cut here, so " 12 ,x" yields
        // "12".
        while (!item.isEmpty() && (item.back() == u' ' || item.back() == u'\t'))
            item.chop(1);
    }
    consumeDelimiter();
    ++itemsRead_;
    return item;
}

double ItemReader::readNumber() {
    // A text item gives its leading number, or 0 when it has none, instead of throwing.
    return leadingNumber(readText());
}

Value ItemReader::readValue() {
    return Value::fromItem(readText());
}

QString joinItems(const QStringList& items) {
    QStringList out;
    for (const QString& item : items) {
        // Items holding a comma, or starting or ending with a blank, are quoted, so that readText
        // gives them back whole; no other item is quoted.
        bool quote = item.contains(u',') || item.startsWith(u' ') || item.endsWith(u' ');
        out << (quote ? u'"' + item + u'"' : item);
    }
    return out.join(u',');
}
