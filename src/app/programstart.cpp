// The program's start before App: the application's look and the real services.
#include "app/programstart.h"

#include "app/dialogs.h"
#include "printing/paintersurface.h"
#include "screens/fonts.h"
#include "sound/sdlaudio.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

void prepareApplication(QApplication& application) {
    // Set on the application, so every widget takes this font unless it is given one of its own.
    application.setFont(defaultFont());
    // Read from the Qt resources built into the program, so no icon file has to stand beside it.
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/suudokuan.png")));
    if (!loadQtTranslations())
        std::fputs("suudokuan: Qt の日本語訳 (qtbase_ja.qm) がありません。確認の"
                   "ボタンは英語で表示されます。\n",
                   stderr);
}

Services programServices() {
    // Each service is a new object held by a unique_ptr, so the caller owns all of them through
    // the returned Services.
    Services services;
    services.clock = std::make_unique<SystemClock>();
    services.random = std::make_unique<SystemRandom>();
    services.audio = std::make_unique<SdlAudioOut>();
    services.launcher = std::make_unique<ProcessLauncher>();
    services.messages = std::make_unique<MessageBoxes>();
    services.printers = std::make_unique<SystemPrinters>();
    return services;
}
