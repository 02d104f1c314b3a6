// The program's questions as message boxes: with Qt's Japanese translation loaded as the program
// loads it, the buttons Qt names itself read はい/いいえ and OK/キャンセル, and each answers as
// its name says.
#include "app/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct QuestionCase {
    ConfirmButtons buttons;
    QMessageBox::StandardButton pressed;
    QStringList buttonTexts; // from left to right, without the access-key marks
    bool answer;
};

class Question : public ::testing::TestWithParam<QuestionCase> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(loadQtTranslations()); }
};

TEST_P(Question, ButtonsReadJapaneseAndAnswerAsNamed) {
    const QuestionCase& c = GetParam();
    QStringList texts;
    QString title;
    // The box is modal: read it and press the button from a timer while confirm() waits.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        title = box->windowTitle();
        QList<QAbstractButton*> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        for (QAbstractButton* b : buttons)
            texts << b->text().remove(QLatin1Char('&'));
        box->button(c.pressed)->click();
    });
    answer.start();
    MessageBoxes boxes;
    EXPECT_EQ(boxes.confirm(QStringLiteral("確認"), QStringLiteral("削除しますか？"), c.buttons),
              c.answer);
    EXPECT_EQ(title, QStringLiteral("確認"));
    EXPECT_EQ(texts, c.buttonTexts);
}

INSTANTIATE_TEST_SUITE_P(
    YesNoAndOkCancel, Question,
    ::testing::Values(QuestionCase{ConfirmButtons::YesNo,
                                   QMessageBox::Yes,
                                   {QStringLiteral("はい(Y)"), QStringLiteral("いいえ(N)")},
                                   true},
                      QuestionCase{ConfirmButtons::YesNo,
                                   QMessageBox::No,
                                   {QStringLiteral("はい(Y)"), QStringLiteral("いいえ(N)")},
                                   false},
                      QuestionCase{ConfirmButtons::OkCancel,
                                   QMessageBox::Ok,
                                   {QStringLiteral("OK"), QStringLiteral("キャンセル")},
                                   true},
                      QuestionCase{ConfirmButtons::OkCancel,
                                   QMessageBox::Cancel,
                                   {QStringLiteral("OK"), QStringLiteral("キャンセル")},
                                   false}));

} // namespace
