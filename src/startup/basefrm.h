// The wait screen shown while a round is recorded and between screens.
#pragma once
#include "screens/placer.h"
#include "screens/waitoverlay.h"

#include <QLabel>
#include <QWidget>

class Host;

class BASEFRM : public QWidget {
    Q_OBJECT
public:
    explicit BASEFRM(Host& host);
    QLabel* Label19;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Host& host_;
    Placer placer_;
};
