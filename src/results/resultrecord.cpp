// The 44-byte record of the results file, written and read field by field in little-endian
// order, and the numeric value of its 5-byte text fields.
#include "results/resultsfile.h"

#include "text/cp932.h"
#include "text/numparse.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

const QString kResultsFileName = QStringLiteral("成績累積データ.dat");
const QString kResultsTempFileName = QStringLiteral("成績累積データtemp.dat");

namespace {

constexpr std::int64_t kManyDigits = 100'000'000'000'000LL; // beyond this, the general parse

// The double's bits are copied through memcpy, not a pointer cast, and stored little-endian, so
// the file's bytes do not depend on the machine.
void putDouble(char* at, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, at);
}

double getDouble(const char* at) {
    std::uint64_t bits = qFromLittleEndian<std::uint64_t>(at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Exactly kRecordTextSize bytes are copied, so `field` must hold at least that many.
void putText(char* at, const RecordText& field) {
    std::memcpy(at, field.constData(), kRecordTextSize);
}

bool isBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// NaN gives 0, and values at or past either end of the int32 range saturate there. Only values
// inside the range go through roundHalfEven.
std::int32_t clampToInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(roundHalfEven(value));
}

} // namespace

// The layout is date at 0, clock at 8, Bangou at 16 and level at 18 (two bytes each), and time at
// 20 (four bytes). Four 5-byte text fields follow at 24, 29, 34 and 39, ending at byte 44 with no
// padding.
QByteArray serializeRecord(const ResultRecord& r) {
    QByteArray bytes(kRecordSize, '\0');
    char* p = bytes.data();
    putDouble(p + 0, r.recordDate);
    putDouble(p + 8, r.recordClock);
    qToLittleEndian(r.Bangou, p + 16);
    qToLittleEndian(r.level, p + 18);
    qToLittleEndian(r.time, p + 20);
    putText(p + 24, r.siteCode);
    putText(p + 29, r.spareText);
    putText(p + 34, r.carriedPoints);
    putText(p + 39, r.reserved);
    return bytes;
}

ResultRecord parseRecord(const QByteArray& bytes) {
    Q_ASSERT(bytes.size() == kRecordSize);
    return parseRecord(bytes.constData());
}

// This overload reads 44 bytes at `p` with no check, so the caller must supply a whole record.
ResultRecord parseRecord(const char* p) {
    ResultRecord r;
    r.recordDate = getDouble(p + 0);
    r.recordClock = getDouble(p + 8);
    r.Bangou = qFromLittleEndian<std::int16_t>(p + 16);
    r.level = qFromLittleEndian<std::int16_t>(p + 18);
    r.time = qFromLittleEndian<std::int32_t>(p + 20);
    r.siteCode = RecordText::fromRaw(p + 24);
    r.spareText = RecordText::fromRaw(p + 29);
    r.carriedPoints = RecordText::fromRaw(p + 34);
    r.reserved = RecordText::fromRaw(p + 39);
    return r;
}

// Only the first failing check is reported, and an empty result means the record is sound. The
// clock test is written as a negation so that NaN fails it.
QString recordDamage(const ResultRecord& r) {
    constexpr double kLastDay = 2958465; // 9999-12-31
    if (r.time < 0)
        return QStringLiteral("time=%1").arg(r.time);
    if (!std::isfinite(r.recordDate) || r.recordDate >= kLastDay + 1)
        return QStringLiteral("date=%1").arg(r.recordDate);
    if (!(r.recordClock >= 0 && r.recordClock <= 1))
        return QStringLiteral("clock=%1").arg(r.recordClock);
    return {};
}

// Example: "7    " returns 7 and "     " returns 0, without parsing.
std::int32_t fieldNumber(const char* bytes, int size) {
    // The usual field holds plain digits ("0    "): read them straight from the bytes. Anything
    // with a fraction or an exponent goes through the program's general leading-number parse.
    if (size == kRecordTextSize && std::memcmp(bytes + 1, "    ", 4) == 0) {
        if (bytes[0] >= '0' && bytes[0] <= '9')
            return bytes[0] - '0';
        if (bytes[0] == ' ')
            return 0;
    }
    // Blanks are skipped between digits too. Example: " 1 2 " reads 1, skips the blank, reads 2,
    // and returns 12.
    int i = 0;
    auto skipBlanks = [&] {
        while (i < size && isBlankByte(bytes[i]))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < size && (bytes[i] == '-' || bytes[i] == '+'))
        negative = bytes[i++] == '-';
    std::int64_t value = 0;
    for (;;) {
        skipBlanks();
        // Once value reaches kManyDigits, a further digit is left unread, which sends the field to
        // the general parse below.
        if (i < size && bytes[i] >= '0' && bytes[i] <= '9' && value < kManyDigits)
            value = value * 10 + (bytes[i++] - '0');
        else
            break;
    }
    // Example: "1.5  " stops at '.', so the whole field is decoded from cp932 and read by
    // leadingNumber.
    if (i < size && (bytes[i] == '.' || bytes[i] == 'e' || bytes[i] == 'E' ||
                     (bytes[i] >= '0' && bytes[i] <= '9')))
        return clampToInt32(leadingNumber(cp932::decode(QByteArray(bytes, size))));
    // Example: "-3   " sets negative, reads 3, and returns -3.
    return clampToInt32(static_cast<double>(negative ? -value : value));
}
