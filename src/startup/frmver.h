// The version screen: program name, version numbers of the build and the product family.
#pragma once
#include "screens/placer.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class Host;

class frmver : public QWidget {
    Q_OBJECT
public:
    explicit frmver(Host& host);
    void activateScreen();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QFrame* Shape1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    Host& host_;
    Placer placer_;
};
