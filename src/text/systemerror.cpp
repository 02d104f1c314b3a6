// The system's error numbers in the program's Japanese words.
#include "text/systemerror.h"

#include <cerrno>

namespace posixfile {

ErrorText errorText(int err) {
    // Each error number maps to a pair of a number and a Japanese description; several system
    // errors share one pair, such as ENOSPC and EDQUOT, while EFBIG shares the number 61 but has
    // its own text.
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return {53, QStringLiteral("ファイルが見つかりません。")};
    case EACCES:
    case EPERM:
    case EROFS:
        return {70, QStringLiteral("書き込みできません。")};
    case EIO:
        return {57, QStringLiteral("デバイス I/O エラーです。")};
    case ENOSPC:
    case EDQUOT:
        return {61, QStringLiteral("ディスクの空き容量が不足しています。")};
    case EFBIG:
        return {61, QStringLiteral("ファイルの大きさが上限を超えます。")};
    case ELOOP:
        return {75, QStringLiteral("リンクをたどれません。")};
    case EISDIR:
        return {75, QStringLiteral("ファイルではなくフォルダです。")};
    case EEXIST:
        return {58, QStringLiteral("同じ名前のファイルがすでにあります。")};
    case ENAMETOOLONG:
        return {52, QStringLiteral("ファイル名が長すぎます。")};
    case EMFILE:
    case ENFILE:
        return {67, QStringLiteral("開いているファイルが多すぎます。")};
    case ENOLCK:
    // EAGAIN is reported with the lock failure, as a busy lock is.
    case EAGAIN:
        return {70, QStringLiteral("ファイルをロックできません。")};
    case EBUSY:
    case ETXTBSY:
        return {75, QStringLiteral("ファイルが使用中です。")};
    // Stale handles and network failures are all reported as a file server that cannot be reached.
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ENOLINK:
        return {52, QStringLiteral("ファイルサーバーに接続できません。")};
    case ENOMEM:
        return {7, QStringLiteral("メモリが不足しています。")};
    default:
        // Any other error number falls back to 75 and puts the system's number into the text, so
        // an unmapped error still names its cause.
        return {75, QStringLiteral("ファイルにアクセスできません（エラー番号 %1）。").arg(err)};
    }
}

} // namespace posixfile
