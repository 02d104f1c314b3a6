// Code page 932 through Qt's ICU converter "windows-31j", which carries the NEC and IBM
// extensions (①, Ⅰ), ～ as U+FF5E and half-width kana, as Windows writes them.
#include "text/cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace cp932 {

namespace {

// ICU's table for Windows-31J follows IBM's code page 943 in three control characters: byte 0x1A
// becomes U+001C, 0x1C U+007F and 0x7F U+001A. Windows maps every byte below 0x80 to the same
// code point, so these three are put back as Windows reads and writes them; none of the bytes
// is ever the second byte of a double-byte character, so the exchange is exact.
constexpr std::array<std::pair<char16_t, char16_t>, 3> kIcuAndWindowsControls{
    {{0x1C, 0x1A}, {0x7F, 0x1C}, {0x1A, 0x7F}}};

// The three control characters turned from ICU's code points to Windows' (or back).
void exchangeControls(QString& text, bool toWindows) {
    for (QChar& c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            continue;
        for (const auto& [icu, windows] : kIcuAndWindowsControls) {
            if (c.unicode() == (toWindows ? icu : windows)) {
                c = QChar(toWindows ? windows : icu);
                break;
            }
        }
    }
}

QString decodeWith(QStringDecoder& decoder, const QByteArray& bytes) {
    QString text = decoder.decode(bytes);
    exchangeControls(text, true);
    return text;
}

// A DOS end-of-file mark (0x1A) with nothing but blanks and line breaks after it ends the text:
// editors of that age put one after the last line. A mark with more text after it stays, for
// the reader to refuse, so that nothing of a file is ever dropped unseen.
void dropEndOfFileMark(QString& text) {
    qsizetype end = text.size();
    qsizetype mark = -1;
    while (end > 0) {
        const QChar c = text[end - 1];
        if (c == QChar(0x1A))
            mark = end - 1;
        else if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            break;
        --end;
    }
    if (mark >= 0)
        text.truncate(mark);
}

} // namespace

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-31j");
    return decodeWith(decoder, bytes);
}

QByteArray encode(const QString& text) {
    QString icuText = text;
    exchangeControls(icuText, false);
    QStringEncoder encoder("windows-31j");
    return encoder.encode(icuText);
}

namespace {

// True when `bytes` hold characters beyond ASCII and are valid UTF-8 as a whole: text in code page
// 932 with kana or kanji practically never is, a file saved as UTF-8 by an editor always is.
bool looksLikeUtf8(const QByteArray& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError() && !decoded.isEmpty();
}

} // namespace

std::optional<QString> readFile(const QString& path, QString* errorText) {
    auto fail = [errorText](const QString& why) -> std::optional<QString> {
        if (errorText)
            *errorText = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    // Opening a named pipe would wait for a writer without end; a folder or a device is no file.
    if (info.exists() && !info.isFile())
        return fail(
            QStringLiteral("通常のファイルではありません（フォルダ、名前付きパイプ、装置など）"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.exists()
                             ? QStringLiteral("ファイルを開けません（%1）").arg(file.errorString())
                             : QStringLiteral("ファイルがありません");
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder("windows-31j");
    QString text = decodeWith(decoder, bytes);
    dropEndOfFileMark(text);
    if (decoder.hasError() || looksLikeUtf8(bytes))
        return fail(
            QStringLiteral("シフトJIS（コードページ 932）のテキストではありません。"
                           "メモ帳などで「ANSI」または「Shift_JIS」を選んで保存し直してください"));
    return text;
}

bool writeFile(const QString& path, const QString& text, QString* errorText) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QChar('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = encode(crlf);
    auto fail = [errorText](const QString& why) {
        if (errorText)
            *errorText = why;
        return false; // an unfinished new file goes with the QSaveFile; the old file stays
    };
    // A new file beside the old one, flushed to disk, then renamed over it: a write that fails
    // part way (a full disk, a folder that cannot be written) leaves the old file whole. Written
    // unbuffered: a buffered QSaveFile loses a failure of its last flush and renames the cut
    // file over the old one as if all went well.
    QSaveFile file(path);
    file.setDirectWriteFallback(false); // never write into the old file itself
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size())
        // The system's reason (a full disk, a size limit): Qt's own text for it is "Unknown error".
        return fail(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString());
    if (::fsync(file.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QByteArray fixedField(const QString& text, int width) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray piece = encode(text.mid(i, len));
        if (out.size() + piece.size() > width)
            break;
        out += piece;
        i += len - 1;
    }
    out.append(width - out.size(), ' ');
    return out;
}

} // namespace cp932
