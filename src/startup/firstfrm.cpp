// The splash screen.
#include "startup/firstfrm.h"

#include "screens/controlnames.h"
#include "screens/waitoverlay.h"
#include "startup/eradate.h"
#include "startup/splashpicture.h"
#include "state/host.h"

// The splash is designed at 692 × 619 pixels: the picture with its frame and three lines below.
Firstfrm::Firstfrm(Host& host) : host_(host), placer_(this, QSizeF(10380, 9285)) {
    named(this, QStringLiteral("Firstfrm"));
    setWindowTitle(QStringLiteral("数読庵"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("Firstfrm { background: #FFFDF5; }"));

    Picture1 = named(new QFrame(this), QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setLineWidth(2);
    // Placer units are 15 to a pixel (10380 / 692). The frame starts 24 pixels in and is 644 × 484
    // pixels, so the 640 × 480 picture, placed 30 units (2 pixels) inside it, fills the space
    // within the 2-pixel box line.
    placer_.place(Picture1, QRectF(360, 360, 9660, 7260));
    Image1 = named(new QLabel(Picture1), QStringLiteral("Image1"));
    Image1->setPixmap(splashPicture(640, 480));
    Image1->setScaledContents(true);
    placer_.place(Image1, QRectF(30, 30, 9600, 7200));

    Label5 = named(new QLabel(this), QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setStyleSheet(QStringLiteral("color: #303030;"));
    placer_.place(Label5, QRectF(360, 7710, 9660, 450), {20});
    titleLabel = named(new QLabel(QStringLiteral("数読庵 ― 漢数字読みドリル"), this),
                       QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color: #806040;"));
    placer_.place(titleLabel, QRectF(360, 8250, 9660, 270), {12});
    Label1 = named(new QLabel(kWaitText, this), QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: #606060;"));
    placer_.place(Label1, QRectF(360, 8610, 9660, 315), {14});

    // Not started here. loadScreen starts it after writing the date, so the 100 ms count begins
    // with the splash already on screen.
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Firstfrm::timer1Tick);
}

void Firstfrm::loadScreen() {
    // The splash is shown and the event loop given a pass first, so it is painted before the
    // seeding and the date work.
    show();
    host_.doEvents();
    // The seed is the seconds since midnight, so two starts within the same second draw the same
    // sequence.
    host_.random().seed(static_cast<std::uint32_t>(host_.clock().secondsSinceMidnight()));
    const QDate today = host_.clock().now().date();
    Label5->setText(eraDateText(today));
    host_.state().installation.seasonColour = seasonColourForMonth(today.month());
    // Shown again so the new date text is painted before the hand-over timer begins.
    show();
    host_.doEvents();
    Timer1->start();
}

void Firstfrm::timer1Tick() {
    // Stopped first so the hand-over runs only once. startProgram may keep the event loop running,
    // and a running timer would fire again there.
    Timer1->stop();
    host_.startProgram();
}
