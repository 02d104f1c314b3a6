// The teachers' way into the two teacher tools from the level menu: a small panel that asks for
// the data-change password and then asks for the results data manager or the criteria editor.
#pragma once
#include "screens/placer.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdint>

class Host;

class PasswordPanel : public QFrame {
    Q_OBJECT
public:
    // A hidden panel on `menu`, laid out by the menu's placer.
    PasswordPanel(QWidget* menu, Placer& placer, Host& host);

    // "データ処理": shows the panel in front of the menu with the focus in the password box.
    void open();
    // "データ変更" (0) and "合格タイムデータ変更" (1).
    void command10Click(int k);
    // "戻る".
    void command12Click();

    QLabel* Label28;
    QLineEdit* Text3;
    std::array<QPushButton*, 2> Command10{};
    QPushButton* Command12;

    // Wrong passwords in a row (the shared state's count for the run); from the third on each
    // attempt waits before it is judged.
    static constexpr int kFreeAttempts = 3;
    static constexpr std::int64_t kSlowDownMs = 2000;

signals:
    void dataChangeRequested();
    void timeDataRequested();

private:
    void judge(int k);
    void setButtonsEnabled(bool enabled);
    void waitTick();

    Host& host_;
    int waitingFor_ = -1; // the button whose attempt waits, -1 when none
    std::int64_t waitStart_ = 0;
    QTimer waitTimer_;
};
