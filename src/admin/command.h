// The commands of suudokuan-admin. Each command lives in a file of its own and registers itself
// with a static AdminCommand object: its name, its usage line and one line on what it does.
#pragma once
#include <QStringList>
#include <QTextStream>
#include <functional>

struct AdminIo {
    QTextStream& out;
    QTextStream& err;
};

// Runs a command on its arguments (the words after the command name); returns the exit status.
// A command line it cannot use throws UsageError (admin/options.h).
using AdminHandler = std::function<int(const QStringList& args, AdminIo& io)>;

// The Qt application a command runs in. Most commands only read and write files and run
// anywhere; a command that draws pages needs the fonts of a QGuiApplication, which runs on the
// offscreen platform unless QT_QPA_PLATFORM names another, so that no display is needed.
enum class AdminApplication { Core, Gui };

struct AdminCommand {
    AdminCommand(const char* name, const char* usage, const char* summary, AdminHandler handler,
                 AdminApplication application = AdminApplication::Core);
};

struct RegisteredCommand {
    QString name;
    QString usage;
    QString summary;
    AdminHandler handler;
    AdminApplication application;
};
QList<RegisteredCommand>& adminCommands();
