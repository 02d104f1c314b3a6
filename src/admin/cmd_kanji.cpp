// suudokuan-admin kanji: prints the kanji reading of whole numbers, one a line.
#include "admin/command.h"
#include "admin/options.h"
#include "drill/kanji.h"

#include <QRegularExpression>

namespace {

// Every argument is checked before any line is printed, so one bad N among good ones gives a usage
// error and no output at all.
int kanji(const QStringList& args, AdminIo& io) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (args.isEmpty())
        throw UsageError(QStringLiteral("N is missing"));
    for (const QString& a : args)
        if (!digits.match(a).hasMatch())
            throw UsageError(
                QStringLiteral("N takes a whole number of digits 0-9 only, not \"%1\"").arg(a));
    // Each argument goes to renderKanjiDigits as the digit text typed, never converted to an
    // integer, so leading zeros and numbers of any length reach it unchanged.
    for (const QString& a : args)
        io.out << renderKanjiDigits(a) << "\n";
    return 0;
}

AdminCommand reg("kanji", "kanji N ...", "prints the kanji reading of whole numbers, one a line",
                 kanji);

} // namespace
