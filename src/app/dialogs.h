// Messages to the user as message boxes, and Qt's own texts of those boxes in Japanese.
#pragma once
#include "platform/services.h"

// Installs Qt's Japanese translation (qtbase_ja from Qt's translations folder), so that the
// buttons Qt names itself read はい/いいえ and OK/キャンセル. Needs the application object; false
// when the translation is not installed, and Qt's English texts stay.
bool loadQtTranslations();

class MessageBoxes : public UserMessages {
public:
    void information(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text, ConfirmButtons buttons) override;
    void keepResponsive() override;
};
