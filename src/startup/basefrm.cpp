// The wait screen: the wait overlay alone, over the whole window; its load only lets pending
// window events run.
#include "startup/basefrm.h"

#include "screens/controlnames.h"
#include "state/host.h"

BASEFRM::BASEFRM(Host& host) : host_(host), placer_(this) {
    named(this, QStringLiteral("BASEFRM"));
    setWindowTitle(QStringLiteral("数読庵"));
    auto* wait = new WaitOverlay(this, placer_, QStringLiteral("wait"), 0xF4F8FF);
    Label19 =
        wait->addText(QStringLiteral("Label19"), kWaitText, QRectF(165, 165, 15030, 11190), {28});
    Label19->setStyleSheet(QStringLiteral("color: #405070;"));
}

void BASEFRM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    host_.doEvents();
}
