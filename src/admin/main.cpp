// suudokuan-admin: the command-line companion for the people who install and support the
// program. Dispatches to the registered commands and prints the list of them.
#include "admin/command.h"
#include "admin/options.h"
#include "roster/namelist.h"
#include "roster/roster.h"
#include "version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

// The list is a function-local static, so it is built on the first call. An AdminCommand
// constructor that runs during another file's static initialization, before main, can therefore
// append to it whatever order the files are initialized in.
QList<RegisteredCommand>& adminCommands() {
    static QList<RegisteredCommand> commands;
    return commands;
}

AdminCommand::AdminCommand(const char* name, const char* usage, const char* summary,
                           AdminHandler handler, AdminApplication application) {
    // Entries keep registration order, which follows static initialization order. The listing
    // sorts its own copy by name. findCommand walks this order, so with two entries of one name
    // the first appended wins.
    adminCommands().append({QString::fromUtf8(name), QString::fromUtf8(usage),
                            QString::fromUtf8(summary), std::move(handler), application});
}

namespace {

// What each option and the VIEW of lists take, for every command that has them.
void printOptions(QTextStream& to) {
    // Each display option caption gets its index as its number, so index 1 reads "1 " plus its
    // caption. That number is the K that --option takes.
    QStringList displayOptions;
    for (qsizetype k = 0; k < displayOptionCaptions().size(); ++k)
        displayOptions << QString::number(k) + u' ' + displayOptionCaptions()[k];
    // Sixteen spaces, the width of the "  --version     " column, so continuation lines sit under
    // the descriptions above them.
    const char* const indent = "                ";
    to << "options:\n"
       << "  --version     alone: prints the version of suudokuan-admin\n"
       << "  --now \"YYYY-MM-DD HH:MM:SS\"\n"
       << indent << "the moment taken as now for today's figures and the windows, and by\n"
       << indent << "check for the records dated after now (default: now)\n"
       << "  --option K    names: the display option (default 1):\n"
       << indent << displayOptions.join(QStringLiteral(", ")) << "\n"
       << "  --numbers     names: each student's number before the row\n"
       << "  --filter TEXT names, lists, report, overview: the grade filter (default 全学年), one\n"
       << indent << "of " << gradeFilterTexts().join(u' ') << ",\n"
       << indent << "and for lists, report and overview 家族;\n"
       << indent << "digits may be half-width (\"小4\" is \"小４\")\n"
       << "  VIEW          lists: best (best times), points (points so far), todaypoints (today's\n"
       << indent << "points), today (today's results), period (the results of a period),\n"
       << indent << "personal (one student's times)\n"
       << "  --student N   lists: the signed-in student, marked in the lists; personal needs it;\n"
       << indent << "report: a student whose sheets are made (repeat it for more, in order)\n"
       << "  --levels L,M  report: the levels of the sheets, in order (default 1,2,3), each one\n"
       << indent << "of the school's levels\n"
       << "  --text        report: each block's table and new bests as text; overview: per grade\n"
       << indent << "the students' rounds, best, passed and blocked at each level\n"
       << "  --pdf FILE    report: the sheets as printed, one student after another in one PDF;\n"
       << indent << "overview: the class overview on A4 landscape pages, a grade a page\n"
       << "  --level L     lists: the level (default 1)\n"
       << "  --period P    lists period: 1 this week, 2 since last week, 3 one month (default),\n"
       << indent << "4 one year, 5 all results\n"
       << "  --points      lists period: by points instead of by time\n"
       << "  LEVEL         distribution: the level, 1 to the criteria table's last level\n"
       << "  --site CODE   init: the school's five-digit site code, written into every round\n"
       << "  --title NAME  init: the school's title, shown on the screens\n"
       << "  --password TEXT\n"
       << indent << "init: the teachers' data-change password\n"
       << "  --teacher NAME\n"
       << indent << "init: a teacher of the roster, numbered from 901; the name holds ★ or 先生\n"
       << indent << "(repeat it for more)\n"
       << "  --levels N    init: the levels of the criteria table, 4 (default) to 35\n";
}

void printCommandList(QTextStream& to) {
    // A sorted copy, so the registry's own order, which findCommand relies on, is left as it was.
    QList<RegisteredCommand> commands = adminCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    to << "usage: suudokuan-admin COMMAND ...\n\ncommands:\n";
    for (const RegisteredCommand& c : commands)
        to << "  " << c.usage << "\n      " << c.summary << "\n";
    // help is not registered: main answers it before any lookup, so it is added to the list by
    // hand.
    to << "  help\n      this list (also --help, or no command at all)\n\n";
    printOptions(to);
    to << "\nexit status: 0 done; 1 the installation's files could not be loaded (the program's "
          "own\n"
          "message says why); 2 a command line that cannot be used (the message names the "
          "option)\n";
}

// An exact, case-sensitive match on the name. An empty or unknown name gives nullptr, which main
// reports as an unknown command.
const RegisteredCommand* findCommand(const QString& name) {
    for (const RegisteredCommand& c : adminCommands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// The application the command on the command line runs in, made before any Qt object: a
// QGuiApplication on the offscreen platform (unless another is named) for a command that draws
// pages, and a QCoreApplication, which needs no display, for every other.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // argv is read raw because the kind of application must be chosen before one exists, and
    // QCoreApplication::arguments needs an application. help, --help, --version, an unknown name
    // or no word at all finds no command and gets a QCoreApplication.
    const RegisteredCommand* command =
        argc > 1 ? findCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    if (command && command->application == AdminApplication::Gui) {
        // The variable is set only when empty or unset, so a platform the user names is kept. It
        // must be set before the QGuiApplication constructor, which reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc goes by reference because Qt keeps a reference to it. main's argc outlives the
        // application, which main holds until it returns.
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int runCommand(const RegisteredCommand& command, const QStringList& args, AdminIo& io) {
    try {
        // Any other exception from the handler is not caught here. LoadError and ResultsFileError
        // are reported only where a command wraps its work in reportingLoadErrors.
        return command.handler(args, io);
    } catch (const UsageError& e) {
        // The error is printed with this command's usage line, and the exit status is 2.
        return usageError(io, e.message(), command.usage);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The application is made first: arguments() below reads from it, and the fonts of a
    // page-drawing command need it.
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    AdminIo io{out, err};
    // mid(1) drops the program path. takeFirst then removes the command name, so args holds only
    // the command's own words. Nothing after the program name means help.
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString name = args.isEmpty() ? QStringLiteral("help") : args.takeFirst();
    if (name == u"help" || name == u"--help") {
        printCommandList(out);
        return 0;
    }
    // --version counts only as the first word. Any words after it are not looked at.
    if (name == u"--version") {
        out << "suudokuan-admin " << SUUDOKUAN_VERSION_MAJOR << '.' << SUUDOKUAN_VERSION_MINOR
            << '.' << SUUDOKUAN_VERSION_PATCH << "\n";
        return 0;
    }
    if (const RegisteredCommand* c = findCommand(name)) {
        const int status = runCommand(*c, args, io);
        out.flush();
        err.flush();
        return status;
    }
    // An unknown name is treated like a usage error: the list goes to err, not out, and the status
    // is 2.
    err << "suudokuan-admin: unknown command " << name << "\n\n";
    printCommandList(err);
    return 2;
}
