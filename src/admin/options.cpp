// The argument reading, the option values, --now and load error reporting shared by the
// suudokuan-admin commands.
#include "admin/options.h"

#include "printing/paintersurface.h"
#include "results/resultsfile.h"
#include "results/statistics.h"
#include "roster/roster.h"
#include "startup/criteria.h"
#include "startup/identity.h"
#include "startup/settings.h"
#include "text/loaderror.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The words after the options are sorted out: as many as the command names, none of them empty.
void checkWords(const QStringList& words, const QStringList& names) {
    // With names {"PROGRAM_FOLDER"}, no words gives "PROGRAM_FOLDER is missing", and an empty
    // argument gives "PROGRAM_FOLDER is empty".
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i >= words.size())
            throw UsageError(names[i] + QStringLiteral(" is missing"));
        if (words[i].isEmpty())
            throw UsageError(names[i] + QStringLiteral(" is empty"));
    }
    // Only the first extra word is named. With one name and words {"a","b"}, the message is: one
    // word too many: "b".
    if (words.size() > names.size())
        throw UsageError(QStringLiteral("one word too many: ") + quoted(words[names.size()]));
}

// "小4" as the filter texts write it, "小４": the grade digits are full-width there.
QString fullWidthDigits(QString text) {
    // Only ASCII 0 to 9 change: '4' (0x34) becomes 0x34 − 0x30 + 0xFF10 = 0xFF14, '４'. Digits that
    // are already full-width, and every other character, pass through.
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

// The family root given where a program folder belongs: it holds the common settings, and no
// path file lies above it, so a program could never start from it. The usage error names the
// program folders below it (the folders that hold a criteria table).
void refuseFamilyRoot(const QString& folder) {
    const QDir dir(folder);
    // This counts as the family root only when 共通データ.txt is in the folder and its parent holds no
    // パスデータ.txt. A missing folder also returns here, and its load later reports the problem.
    if (!dir.exists(QStringLiteral("共通データ.txt")) ||
        QFileInfo::exists(dir.absoluteFilePath(QStringLiteral("../パスデータ.txt"))))
        return;
    QStringList programs;
    // Only the folder's direct subfolders that hold the criteria file are offered, sorted by name,
    // each ending in '/'.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(sub.absoluteFilePath() + u'/' + kCriteriaFileName))
            programs << quoted(sub.absoluteFilePath() + u'/');
    QString message =
        QStringLiteral("PROGRAM_FOLDER %1 is the family root (it holds 共通データ.txt), not a "
                       "program folder: ")
            .arg(quoted(dir.absolutePath() + u'/'));
    // The advice depends on the count: no candidate names the criteria file, one is named alone,
    // several are joined with commas.
    if (programs.isEmpty())
        message += QStringLiteral("give the program's own folder below it; none of its folders "
                                  "holds ") +
                   kCriteriaFileName;
    else if (programs.size() == 1)
        message += QStringLiteral("give ") + programs[0];
    else
        message += QStringLiteral("give one of ") + programs.join(QStringLiteral(", "));
    throw UsageError(message);
}

} // namespace

AdminArgs parseAdminArgs(const QStringList& args, const ArgsLayout& layout) {
    AdminArgs out;
    // Each argument is sorted in order: flag, value option, other "--" word (an error), or plain
    // word. A lone "-" or "-x" counts as a word.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (layout.flags.contains(a)) {
            out.flags.insert(a);
        } else if (layout.valueOptions.contains(a)) {
            if (i + 1 == args.size())
                throw UsageError(a + QStringLiteral(" needs a value"));
            // The next argument is taken as the value even if it starts with "--". Repeats are
            // appended, so "--level 3 --level 5" gives {"3","5"}.
            out.values[a].append(args[++i]);
        } else if (a.startsWith(QLatin1String("--"))) {
            throw UsageError(QStringLiteral("unknown option ") + a);
        } else {
            out.words.append(a);
        }
    }
    // Words are checked only after every option is sorted, so options may stand before, between or
    // after the words.
    checkWords(out.words, layout.words);
    return out;
}

UsageError wholeNumberError(const QString& option, int lowest, int highest, const QString& given) {
    return UsageError(
        QStringLiteral("%1 takes a whole number from %2 to %3, not %4")
            .arg(option, QString::number(lowest), QString::number(highest), quoted(given)));
}

QList<int> readWholeNumbers(const AdminArgs& args, const QString& option, int lowest, int highest) {
    QList<int> numbers;
    // An option not given yields an empty list. Each repeat is checked, and the first bad one
    // throws.
    for (const QString& text : args.values.value(option)) {
        bool ok = false;
        const int n = text.toInt(&ok);
        // toInt fails on "3.5", on an empty text and on overflow. With the range 1 to 5, "7"
        // gives: --level takes a whole number from 1 to 5, not "7".
        if (!ok || n < lowest || n > highest)
            throw wholeNumberError(option, lowest, highest, text);
        numbers.append(n);
    }
    return numbers;
}

void readWholeNumber(const AdminArgs& args, const QString& option, int* target, int lowest,
                     int highest) {
    const QList<int> numbers = readWholeNumbers(args, option, lowest, highest);
    // The last value wins, but every given value has already been checked. When the option is
    // absent, *target keeps the caller's default.
    if (!numbers.isEmpty())
        *target = numbers.last();
}

QStringList levelMenuFilterTexts() {
    return gradeFilterTexts() + QStringList{QStringLiteral("家族")};
}

QString readGradeFilter(const AdminArgs& args, const QStringList& texts) {
    const QString option = QStringLiteral("--filter");
    QString filter = QStringLiteral("全学年");
    // Every --filter given is converted and checked, and the last one wins. The error quotes the
    // text as typed, before its digits are widened.
    for (const QString& text : args.values.value(option)) {
        filter = fullWidthDigits(text);
        if (!texts.contains(filter))
            throw UsageError(QStringLiteral("%1 takes one of %2, not %3")
                                 .arg(option, texts.join(QStringLiteral(", ")), quoted(text)));
    }
    return filter;
}

QDateTime commandMoment(const AdminArgs& args) {
    QDateTime when = QDateTime::currentDateTime();
    // Each --now must match the format exactly. An impossible day or hour fails to parse and
    // throws. The last moment given wins.
    for (const QString& text : args.values.value(QStringLiteral("--now"))) {
        when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid())
            throw UsageError(QStringLiteral("--now takes a moment as \"YYYY-MM-DD HH:MM:SS\", "
                                            "not ") +
                             quoted(text));
    }
    return when;
}

int usageError(AdminIo& io, const QString& message, const QString& usage) {
    io.err << "suudokuan-admin: " << message << "\n"
           << "usage: suudokuan-admin " << usage << "\n";
    // Returning the status lets a caller end with return usageError(...).
    return 2;
}

// Only LoadError and ResultsFileError are caught. A UsageError from work passes through to the
// dispatcher and gives 2, not 1.
int reportingLoadErrors(AdminIo& io, const std::function<int()>& work) {
    try {
        return work();
    } catch (const LoadError& e) {
        io.err << e.message() << '\n';
    } catch (const ResultsFileError& e) {
        io.err << e.message() << '\n';
        // The file a results error is about, when its message does not name it.
        if (!e.path().isEmpty() && !e.message().contains(e.path()))
            io.err << "ファイル: " << e.path() << '\n';
    }
    return 1;
}

void checkRosterStudent(const AppState& state, int student) {
    // student must already be a valid index into studentNames; the caller's range check gives
    // that. A null name marks a number the roster does not have.
    if (state.roster.studentNames[static_cast<std::size_t>(student)].isNull())
        throw UsageError(QStringLiteral("--student %1 is not in the roster").arg(student));
}

int onInstallation(AdminIo& io, const QString& folder,
                   const std::function<int(AppState& state, UserMessages& messages)>& work) {
    auto state = std::make_unique<AppState>(); // large tables: not on the stack
    QuietMessages messages;
    // The family root check runs outside reportingLoadErrors, so its UsageError reaches the
    // dispatcher as a usage error (status 2), not a load error.
    refuseFamilyRoot(folder);
    return reportingLoadErrors(io, [&] {
        // The settings load inside the wrapper, so a LoadError from them gives status 1.
        loadSettings(*state, folder);
        return work(*state, messages);
    });
}

int onMenuState(AdminIo& io, QString folder, const QDateTime& now,
                const std::function<int(AppState& state, UserMessages& messages)>& work) {
    // onInstallation gets the folder ending in '/', so "C:/school" is passed on as "C:/school/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return onInstallation(io, folder, [&](AppState& state, UserMessages& messages) {
        // One fixed moment serves the roster's day and the statistics, so every figure agrees with
        // --now. The clock lives until work returns.
        const FixedClock clock(now);
        fillLevelTable(state.program);
        readRoster(state, now.date());
        computeStatistics(state, clock, messages);
        return work(state, messages);
    });
}

QString readTextOrPdf(const AdminArgs& args, const QString& command) {
    const bool text = args.flags.contains(QStringLiteral("--text"));
    // Equal values mean both or neither. --text alone returns an empty name, and --pdf x returns
    // "x".
    if (text == args.has(QStringLiteral("--pdf")))
        throw UsageError(command + QStringLiteral(" takes one of --text and --pdf FILE"));
    const QString pdfPath = args.value(QStringLiteral("--pdf"));
    if (!text && pdfPath.isEmpty())
        throw UsageError(QStringLiteral("--pdf needs a file name"));
    return pdfPath;
}

int writePdfBook(const QString& path, const QString& title,
                 const std::function<void(PrinterSurface& book)>& draw, QTextStream& err) {
    // Each failure path prints the reason and returns this 1.
    const auto fail = [&](const QString& why) {
        err << "suudokuan-admin: the PDF file " << path << " could not be written (" << why
            << ")\n";
        return 1;
    };
    // A path naming a folder is refused before any PDF is opened.
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("it is a folder"));
    const std::unique_ptr<PrinterSurface> book = openPdfBook(path, title);
    draw(*book);
    // Failures show up only when the book is finished, after all pages are drawn. errorText gives
    // the reason.
    if (!book->finish())
        return fail(book->errorText());
    return 0;
}
