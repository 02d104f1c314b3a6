// The program: a QApplication with Qt's own texts in Japanese and the program's icon, the real
// services and App on the program folder it is given, started on the splash; SIGTERM and SIGINT
// end it as its own way out does.
#include "app/app.h"
#include "app/programstart.h"
#include "platform/endsignals.h"
#include "results/resultsfile.h"
#include "startup/settings.h"
#include "text/loaderror.h"
#include "version.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const kHelp =
    "Usage: suudokuan [--fullscreen] [PROGRAM_FOLDER]\n"
    "数読庵 (Suudokuan): a timed drill in reading kanji numerals for the students of a cram\n"
    "school, with a shared results file, rankings, report sheets and teacher tools.\n"
    "\n"
    "The school is its program folder (the folder 数読庵 in the school's root folder): the\n"
    "program's own folder when the folder above it holds the school's パスデータ.txt (a copy\n"
    "of the program put into the school), otherwise PROGRAM_FOLDER, otherwise the\n"
    "environment variable SUUDOKUAN_PROGRAM_FOLDER, otherwise the line\n"
    "programFolder=FOLDER in /etc/suudokuan/suudokuan.conf.\n"
    "\n"
    "Options:\n"
    "  --fullscreen   every screen fills the whole display (for PCs where the children\n"
    "                 should see nothing else)\n"
    "  -h, --help     print this help and end\n"
    "  -v, --version  print the version and end\n"
    "\n"
    "Exit status:\n"
    "  0  the program ended by its own way out, or by SIGTERM or SIGINT\n"
    "  1  the school's files could not be loaded (a message names the file and the\n"
    "     problem), or no program folder was given\n"
    "  2  a command line that cannot be used\n";

// What the command line asks for besides Qt's own options.
struct CommandLine {
    QString programFolder;
    bool fullScreen = false;
    QString problem; // a word the program cannot use
};

CommandLine readCommandLine(const QStringList& args) {
    CommandLine line;
    for (const QString& a : args) {
        if (a == u"--fullscreen")
            line.fullScreen = true;
        else if (a.startsWith(u'-') || !line.programFolder.isEmpty())
            line.problem = a;
        else
            line.programFolder = a;
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    // Help and version come before the window system is asked for, so that they work anywhere.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
            std::printf("suudokuan %d.%d.%d\n", SUUDOKUAN_VERSION_MAJOR, SUUDOKUAN_VERSION_MINOR,
                        SUUDOKUAN_VERSION_PATCH);
            return 0;
        }
    }
    catchEndSignals();
    ignoreFileSizeSignal(); // a write beyond the file-size limit fails instead of ending us
    QApplication application(argc, argv);
    prepareApplication(application);
    const CommandLine line = readCommandLine(QCoreApplication::arguments().mid(1));
    if (!line.problem.isEmpty()) {
        std::fprintf(stderr, "suudokuan: %s は使えません。\n\n%s", qPrintable(line.problem), kHelp);
        return 2;
    }
    // A signal ends the program at any point from here: the message below, or App's screens.
    App* running = nullptr;
    bool signalled = false;
    EndSignalWatcher endSignals([&] {
        signalled = true;
        if (running)
            running->exitProgram(0);
        else
            QCoreApplication::exit(0); // closes the message's own event loop
    });
    Services services = programServices();
    QString programFolder;
    try {
        programFolder =
            findProgramFolder({QCoreApplication::applicationDirPath(), line.programFolder,
                               qEnvironmentVariable("SUUDOKUAN_PROGRAM_FOLDER"), kConfigFile});
    } catch (const LoadError& e) {
        std::fprintf(stderr, "suudokuan: %s\n", qPrintable(e.message()));
        services.messages->error(QStringLiteral("プログラムフォルダのエラー"), e.message());
        return signalled ? 0 : 1;
    }
    App app(std::move(services), programFolder);
    running = &app;
    app.setFullScreen(line.fullScreen);
    app.start();
    int code = application.exec();
    return app.finished() ? app.exitCode() : code;
}
