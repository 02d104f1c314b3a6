// The version screen.
#include "startup/frmver.h"

#include "screens/controlnames.h"
#include "state/host.h"
#include "version.h"

// The version screen is designed at 480 × 320 pixels.
frmver::frmver(Host& host) : host_(host), placer_(this, QSizeF(7200, 4800)) {
    named(this, QStringLiteral("frmver"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    setStyleSheet(QStringLiteral("frmver { background: #FFFFFF; }"));

    Shape1 = named(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(3);
    Shape1->setStyleSheet(QStringLiteral("#Shape1 { border: 3px solid #3060A0; border-radius: 10px;"
                                         " background: #F0F6FF; }"));
    // Placer units are 15 to a pixel (7200 / 480), so the frame starts 20 pixels in and is 440 ×
    // 249 pixels.
    placer_.place(Shape1, QRectF(300, 300, 6600, 3735));
    // The labels are placed within Shape1. 180 units in on each side leaves 6240 wide, and the
    // rows at 180, 1335 and 2490, each 1065 tall, leave 90 between them. "abc" stays until
    // activateScreen writes the program name.
    Label1 = named(new QLabel(QStringLiteral("abc"), Shape1), QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: #204080;"));
    placer_.place(Label1, QRectF(180, 180, 6240, 1065), {28, true});
    Label2 = named(new QLabel(Shape1), QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    placer_.place(Label2, QRectF(180, 1335, 6240, 1065), {14});
    Label4 = named(new QLabel(Shape1), QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setStyleSheet(QStringLiteral("color: #606060;"));
    placer_.place(Label4, QRectF(180, 2490, 6240, 1065), {12});

    Command1 = named(new QPushButton(QStringLiteral("O.K."), this), QStringLiteral("Command1"));
    // As the default button it is pressed by Enter. A click unloads this screen through the host.
    Command1->setDefault(true);
    placer_.place(Command1, QRectF(5700, 4125, 1200, 375), {11});
    Command2 = named(new QPushButton(this), QStringLiteral("Command2"));
    Command2->setVisible(false); // a button without an action stays out of the way
    connect(Command1, &QPushButton::clicked, this, [this] { host_.unload(this); });
}

void frmver::activateScreen() {
    // Two passes of the event loop let the screen finish showing before its texts are written.
    host_.doEvents();
    host_.doEvents();
    Label1->setText(host_.state().program.programName);
    // With version numbers 1, 2 and 3 this reads "Version1.2.3", with no spaces.
    Label2->setText(QStringLiteral("Version%1.%2.%3")
                        .arg(SUUDOKUAN_VERSION_MAJOR)
                        .arg(SUUDOKUAN_VERSION_MINOR)
                        .arg(SUUDOKUAN_VERSION_PATCH));
    Label4->setText(QStringLiteral("Kirabo21"));
}
