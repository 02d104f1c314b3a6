// The teachers' password panel on the level menu: the masked entry, the exact comparison with the
// data-change password, the requests for the two tools, the menu's start requests held off while
// the panel is open, and the wait after three wrong passwords in a row.
#include "drill/mainfrm.h"
#include "menufixture.h"
#include "roster/namesel.h"
#include "teacher/frmdata.h"
#include "teacher/frmtimedata.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kTeacher = 4;
const QString kWrongText = QStringLiteral("info|数読庵|パスワードを入力して下さい");

class PasswordPanelTest : public ::testing::Test {
public:
    static void enter(PasswordPanel* p, const QString& text) {
        p->Text3->clear();
        p->Text3->insert(text); // insert, not key clicks: full-width forms have no key
    }

protected:
    void SetUp() override { school.signIn(kTeacher); }
    App& app() { return *school.app; }
    PasswordPanel* openPanel() {
        seisekitime1* m = school.open();
        EXPECT_NE(m, nullptr);
        QTest::mouseClick(m->Command8, Qt::LeftButton);
        return m->Picture7;
    }
    void setPassword(const QString& password) {
        app().state().installation.dataChangePassword = password;
    }
    bool started() const { return school.app->screen<MainFrm>() != nullptr; }
    MenuSchool school;
};

TEST_F(PasswordPanelTest, DataButtonShowsThePanelInFrontWithEveryCharacterMasked) {
    seisekitime1* m = school.open();
    EXPECT_TRUE(m->Picture7->isHidden());
    QTest::mouseClick(m->Command8, Qt::LeftButton);
    PasswordPanel* p = m->Picture7;
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(m->children().last(), p) << "raised in front of the menu's other controls";
    EXPECT_EQ(p->Label28->text(), QStringLiteral("データ変更パスワード"));
    EXPECT_EQ(p->Command10[0]->objectName(), QStringLiteral("Command10_0"));
    EXPECT_EQ(p->Command10[0]->text(), QStringLiteral("データ変更"));
    EXPECT_EQ(p->Command10[1]->text(), QStringLiteral("合格タイムデータ変更"));
    EXPECT_EQ(p->Command12->text(), QStringLiteral("戻る"));
    EXPECT_TRUE(p->Text3->text().isEmpty());
    QTest::keyClicks(p->Text3, QStringLiteral("ab1 "));
    EXPECT_EQ(p->Text3->text(), QStringLiteral("ab1 "));
    EXPECT_EQ(p->Text3->displayText(), QStringLiteral("****"));
    QTest::mouseClick(p->Command12, Qt::LeftButton);
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(school.messages->log.isEmpty());
}

// Each row in a run of its own, so that no row runs into the wait after repeated failures.
TEST(PasswordPanel, EntriesThatAreNotExactlyThePasswordAreRefused) {
    const struct {
        const char* password;
        const char* entry;
    } rows[] = {
        {"Pass1", ""},       {"Pass1", "pass1"},    {"Pass1", "Ｐａｓｓ１"},
        {"Pass1", "Pass1 "}, {"Pass1", "Pass"},     {"0123", "123"},
        {"", " "},           {"pass,word", "pass"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        MenuSchool school;
        school.signIn(kTeacher);
        seisekitime1* m = school.open();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m->Command8, Qt::LeftButton);
        PasswordPanel* p = m->Picture7;
        school.app->state().installation.dataChangePassword = QString::fromUtf8(row.password);
        QSignalSpy data(p, &PasswordPanel::dataChangeRequested);
        QSignalSpy times(p, &PasswordPanel::timeDataRequested);
        for (int k : {0, 1}) {
            PasswordPanelTest::enter(p, QString::fromUtf8(row.entry));
            QTest::mouseClick(p->Command10[static_cast<std::size_t>(k)], Qt::LeftButton);
        }
        EXPECT_EQ(school.messages->log, QStringList({kWrongText, kWrongText}));
        EXPECT_EQ(data.count() + times.count(), 0);
        EXPECT_FALSE(p->isHidden());
        EXPECT_EQ(p->Text3->text(), QString::fromUtf8(row.entry)) << "the typed text stays";
        EXPECT_NE(school.app->screen<seisekitime1>(), nullptr);
    }
}

TEST_F(PasswordPanelTest, TheExactPasswordRequestsTheChosenTool) {
    const struct {
        const char* password;
        int button;
    } rows[] = {{"pass,word", 0}, {"pass,word", 1}, {"", 0}, {"Ｐａｓｓ１", 1}, {"0123", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.password);
        PasswordPanel* p = openPanel();
        setPassword(QString::fromUtf8(row.password));
        QSignalSpy data(p, &PasswordPanel::dataChangeRequested);
        QSignalSpy times(p, &PasswordPanel::timeDataRequested);
        enter(p, QString::fromUtf8(row.password));
        QTest::mouseClick(p->Command10[static_cast<std::size_t>(row.button)], Qt::LeftButton);
        EXPECT_EQ(data.count(), row.button == 0 ? 1 : 0);
        EXPECT_EQ(times.count(), row.button == 1 ? 1 : 0);
        EXPECT_TRUE(school.messages->log.isEmpty());
    }
}

// Each of the two buttons, with the right password, opens its tool in the menu's place.
TEST_F(PasswordPanelTest, TheRightPasswordOpensTheToolInPlaceOfTheMenu) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        PasswordPanel* p = openPanel();
        enter(p, app().state().installation.dataChangePassword);
        QTest::mouseClick(p->Command10[static_cast<std::size_t>(button)], Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(app().screen<seisekitime1>(), nullptr);
        EXPECT_EQ(app().screen<FrmData>() != nullptr, button == 0);
        EXPECT_EQ(app().screen<FrmTimeData>() != nullptr, button == 1);
    }
}

TEST_F(PasswordPanelTest, StartRequestsWaitUntilThePanelIsClosed) {
    seisekitime1* m = school.open();
    m->activateWindow();
    QTest::mouseClick(m->Command8, Qt::LeftButton);
    m->Picture7->Command12->setFocus(); // the form's keys reach the menu from a button
    QTest::mouseClick(m->Command4[1], Qt::LeftButton);
    QTest::mouseClick(m->Label3[2], Qt::LeftButton);
    QTest::keyClick(m->Picture7->Command12, '3');
    QTest::keyClick(m, '1');
    EXPECT_FALSE(started());
    EXPECT_EQ(app().state().round.levelIndex, 0);
    QTest::mouseClick(m->Picture7->Command12, Qt::LeftButton);
    QTest::keyClick(m, '2');
    EXPECT_EQ(app().state().round.levelIndex, 2);
    EXPECT_TRUE(started());
}

// From the fourth wrong attempt in a row each attempt is judged two seconds (of the monotonic
// tick) later, the buttons disabled meanwhile; the right password still gets through.
TEST_F(PasswordPanelTest, RepeatedWrongPasswordsSlowTheNextAttemptsDown) {
    PasswordPanel* p = openPanel();
    QSignalSpy times(p, &PasswordPanel::timeDataRequested);
    enter(p, QStringLiteral("guess"));
    for (int i = 0; i < PasswordPanel::kFreeAttempts; ++i)
        QTest::mouseClick(p->Command10[1], Qt::LeftButton);
    EXPECT_EQ(school.messages->log.size(), 3);
    EXPECT_TRUE(p->Command10[1]->isEnabled());

    // Judged only once the wait is over, with every button disabled until then.
    const auto attemptAfterTheWait = [&] {
        QTest::mouseClick(p->Command10[1], Qt::LeftButton);
        for (QPushButton* b : {p->Command10[0], p->Command10[1], p->Command12})
            EXPECT_FALSE(b->isEnabled());
        school.clock->advanceMs(PasswordPanel::kSlowDownMs - 1);
        QTest::qWait(150);
        EXPECT_FALSE(p->Command10[1]->isEnabled()) << "not a millisecond early";
        EXPECT_EQ(school.messages->log.size(), 3);
        EXPECT_EQ(times.count(), 0);
        school.clock->advanceMs(1);
        QTest::qWait(150);
    };
    attemptAfterTheWait();
    EXPECT_EQ(school.messages->log.size(), 4);
    EXPECT_TRUE(p->Command10[1]->isEnabled());
    EXPECT_FALSE(p->isHidden());

    school.messages->log.removeLast();
    enter(p, QStringLiteral("pass,word"));
    attemptAfterTheWait(); // the editor then takes the menu's place
    EXPECT_EQ(school.messages->log.size(), 3);
    EXPECT_EQ(times.count(), 1);
    EXPECT_NE(app().screen<FrmTimeData>(), nullptr);
}

// The count lasts for the program's run: "戻る(0)" and the teacher's name chosen again on the
// name screen make a new menu and panel, not three more immediate tries.
TEST_F(PasswordPanelTest, WrongPasswordsCountAcrossNewMenus) {
    PasswordPanel* p = openPanel();
    enter(p, QStringLiteral("guess"));
    for (int i = 0; i < PasswordPanel::kFreeAttempts; ++i)
        QTest::mouseClick(p->Command10[0], Qt::LeftButton);
    EXPECT_EQ(school.messages->log.size(), 3);

    QTest::mouseClick(app().screen<seisekitime1>()->Command1, Qt::LeftButton); // "戻る(0)"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    namesel* names = app().screen<namesel>();
    ASSERT_NE(names, nullptr);
    const QModelIndexList teacher =
        names->listModel->match(names->listModel->index(0), Qt::DisplayRole,
                                QStringLiteral("田中先生"), -1, Qt::MatchContains);
    ASSERT_EQ(teacher.size(), 1);
    names->list1DblClick(teacher[0].row());
    seisekitime1* m = app().screen<seisekitime1>();
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(m->Command8, Qt::LeftButton);
    p = m->Picture7;

    enter(p, QStringLiteral("guess again"));
    QTest::mouseClick(p->Command10[0], Qt::LeftButton);
    EXPECT_FALSE(p->Command10[0]->isEnabled()) << "the fourth attempt waits";
    EXPECT_EQ(school.messages->log.size(), 3);
    school.clock->advanceMs(PasswordPanel::kSlowDownMs);
    QTest::qWait(150);
    EXPECT_EQ(school.messages->log.size(), 4);
    EXPECT_TRUE(p->Command10[0]->isEnabled());
}

} // namespace
