// Leading-number parsing and number formatting shared by every reader and writer.
#include "text/numparse.h"

#include <charconv>
#include <cmath>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Collects the characters of the leading number with the blanks taken out; `exact` tells whether
// the number used every non-blank character of the text.
QString leadingNumberText(QStringView text, bool* exact = nullptr) {
    QString out;
    qsizetype i = 0;
    // Blanks are skipped before every digit as well as before the sign, so " - 1 2.5" collects
    // "-12.5".
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    auto digits = [&] {
        int n = 0;
        for (;;) {
            skipBlanks();
            if (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
                out += text[i++];
                ++n;
            } else {
                return n;
            }
        }
    };
    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        out += text[i++];
    int intDigits = digits();
    int fracDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        qsizetype save = i;
        ++i;
        out += u'.';
        fracDigits = digits();
        // A point with no digits on either side is put back, so "." or "-." yields no number.
        if (fracDigits == 0 && intDigits == 0) {
            i = save;
            out.chop(1);
        }
    }
    // An exponent is taken only after at least one mantissa digit, and an "e" with no digits after
    // it is put back: "3e" and "3e+x" both give "3".
    if (intDigits + fracDigits > 0 && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype save = i;
        QString saveOut = out;
        out += u'e';
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            out += text[i++];
        if (digits() == 0) {
            i = save;
            out = saveOut;
        }
    }
    // A sign with no digits ("-") yields an empty text, which the callers read as 0.
    if (intDigits + fracDigits == 0)
        out.clear();
    if (exact) {
        // exact requires that only blanks follow the number, so "12 " is exact but "12x" is not.
        skipBlanks();
        *exact = !out.isEmpty() && i == text.size();
    }
    return out;
}

} // namespace

double leadingNumber(QStringView text) {
    QString s = leadingNumberText(text);
    if (s.isEmpty())
        return 0.0;
    QByteArray b = s.toLatin1();
    double v = 0.0;
    const char* first = b.constData();
    // std::from_chars does not accept a leading '+', so it is stepped over.
    if (*first == '+')
        ++first;
    // On a value outside double's range from_chars leaves v unchanged, so such text gives 0.0.
    std::from_chars(first, b.constData() + b.size(), v);
    return v;
}

std::int64_t leadingWholeNumber(QStringView text) {
    QString s = leadingNumberText(text);
    if (s.isEmpty())
        return 0;
    // Exponent forms go through the double and are truncated toward zero ("1.5e3" gives 1500);
    // values that are not finite or reach 9.2e18 in size give 0.
    if (s.contains(u'e')) {
        double v = leadingNumber(text);
        return std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<std::int64_t>(v) : 0;
    }
    bool negative = s.startsWith(u'-');
    std::int64_t v = 0;
    // Only the digits before the point count, so "-12.9" gives -12.
    for (QChar c : s) {
        if (c == u'.')
            break;
        if (c.isDigit()) {
            // Stops before the digit that could pass INT64_MAX, keeping the digits read so far.
            if (v > (INT64_MAX - 9) / 10)
                break; // more digits than the type holds: keep what fits
            v = v * 10 + (c.unicode() - u'0');
        }
    }
    return negative ? -v : v;
}

bool isNumeric(QStringView text) {
    bool exact = false;
    leadingNumberText(text, &exact);
    return exact;
}

std::int64_t roundHalfEven(double value) {
    // std::nearbyint follows the current rounding mode, which by default rounds halves to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

QString shortestDecimal(double value) {
    char buf[64];
    // std::to_chars with no format writes the shortest text that reads back as the same value,
    // fixed or scientific, whichever is shorter: 0.1 gives "0.1" and 1e21 gives "1e+21".
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString shortestDecimal(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ptr - buf);
}
