// The program: a QApplication with Qt's own texts in Japanese, the real services and App,
// started on the splash; SIGTERM and SIGINT end it as its own way out does.
#include "app/app.h"
#include "app/dialogs.h"
#include "platform/endsignals.h"
#include "printing/paintersurface.h"
#include "results/resultsfile.h"
#include "screens/fonts.h"
#include "sound/sdlaudio.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    catchEndSignals();
    ignoreFileSizeSignal(); // a write beyond the file-size limit fails instead of ending us
    QApplication application(argc, argv);
    application.setFont(defaultFont());
    if (!loadQtTranslations())
        std::fputs("suudokuan: Qt の日本語訳 (qtbase_ja.qm) がありません。確認の"
                   "ボタンは英語で表示されます。\n",
                   stderr);
    Services services;
    services.clock = std::make_unique<SystemClock>();
    services.random = std::make_unique<SystemRandom>();
    services.audio = std::make_unique<SdlAudioOut>();
    services.launcher = std::make_unique<ProcessLauncher>();
    services.messages = std::make_unique<MessageBoxes>();
    services.printers = std::make_unique<SystemPrinters>();
    App app(std::move(services), QCoreApplication::applicationDirPath());
    EndSignalWatcher endSignals([&app] { app.exitProgram(0); });
    app.start();
    int code = application.exec();
    return app.finished() ? app.exitCode() : code;
}
