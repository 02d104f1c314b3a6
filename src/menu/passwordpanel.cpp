// The password panel of the level menu: the comparison with the data-change password, the
// requests for the teacher tools and the wait after repeated wrong passwords.
#include "menu/passwordpanel.h"

#include "screens/controlnames.h"
#include "state/host.h"

namespace {

const QString kWrongPasswordText = QStringLiteral("パスワードを入力して下さい");
constexpr int kWaitPollMs = 50;

} // namespace

PasswordPanel::PasswordPanel(QWidget* menu, Placer& placer, Host& host)
    : QFrame(menu), host_(host) {
    named(this, QStringLiteral("Picture7"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
    Label28 =
        placedLabel(placer, this, QStringLiteral("Label28"), QStringLiteral("データ変更パスワード"),
                    QRectF(300, 250, 5800, 500), {15, true});
    Label28->setAlignment(Qt::AlignCenter);
    Text3 = named(new QLineEdit(this), QStringLiteral("Text3"));
    Text3->setEchoMode(QLineEdit::Password);
    // Every character shows as "*", whatever the style's own mask would be.
    Text3->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    placer.place(Text3, QRectF(1200, 1000, 4000, 560), {15});
    const QString captions[] = {QStringLiteral("データ変更"),
                                QStringLiteral("合格タイムデータ変更")};
    for (int k = 0; k < 2; ++k) {
        Command10[static_cast<std::size_t>(k)] =
            named(new QPushButton(captions[k], this), elementName("Command10", k));
        placer.place(Command10[static_cast<std::size_t>(k)],
                     QRectF(300 + k * 3000, 1950, 2800, 800), {12});
        connect(Command10[static_cast<std::size_t>(k)], &QPushButton::clicked, this,
                [this, k] { command10Click(k); });
    }
    Command12 = named(new QPushButton(QStringLiteral("戻る"), this), QStringLiteral("Command12"));
    placer.place(Command12, QRectF(2100, 3100, 2200, 750), {12});
    connect(Command12, &QPushButton::clicked, this, &PasswordPanel::command12Click);
    waitTimer_.setInterval(kWaitPollMs);
    connect(&waitTimer_, &QTimer::timeout, this, &PasswordPanel::waitTick);
}

void PasswordPanel::open() {
    show();
    raise();
    Text3->setFocus();
}

// Guessing is slowed down, not stopped: after three wrong passwords in a row (counted for the
// program's run, however often the menu is made afresh) each attempt is judged only after a
// wait, with the buttons disabled meanwhile. The wait runs on the program's monotonic tick, so
// a change of the system clock neither shortens nor stretches it.
void PasswordPanel::command10Click(int k) {
    if (waitingFor_ >= 0)
        return;
    if (host_.state().wrongPasswords < kFreeAttempts) {
        judge(k);
        return;
    }
    waitingFor_ = k;
    waitStart_ = host_.clock().tickMs();
    setButtonsEnabled(false);
    waitTimer_.start();
}

void PasswordPanel::waitTick() {
    if (host_.clock().tickMs() - waitStart_ < kSlowDownMs)
        return;
    waitTimer_.stop();
    const int k = waitingFor_;
    waitingFor_ = -1;
    setButtonsEnabled(true);
    judge(k);
}

// Every character counts: case, full- and half-width forms; an empty entry matches only an
// empty password.
void PasswordPanel::judge(int k) {
    if (Text3->text() != host_.state().installation.dataChangePassword) {
        ++host_.state().wrongPasswords;
        host_.messages().information(host_.state().program.programName, kWrongPasswordText);
        return;
    }
    host_.state().wrongPasswords = 0;
    if (k == 0)
        emit dataChangeRequested();
    else
        emit timeDataRequested();
}

void PasswordPanel::setButtonsEnabled(bool enabled) {
    for (QPushButton* b : Command10)
        b->setEnabled(enabled);
    Command12->setEnabled(enabled);
}

void PasswordPanel::command12Click() {
    hide();
}
