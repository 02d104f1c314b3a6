// The screen kit on real widgets offscreen: the click label, a screen laid out by the placer at
// other window sizes and shapes, the wait overlay, Enter on buttons and the text entries that keep
// typed keys.
#include "screens/clicklabel.h"
#include "screens/enterkey.h"
#include "screens/placer.h"
#include "screens/textentry.h"
#include "screens/waitoverlay.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Only a left-button press and release both inside the 100×40 label count. The release at x 150
// falls outside, and a right-button click emits nothing.
TEST(ClickLabel, ClicksOnReleaseOfTheLeftButtonInsideTheLabel) {
    ClickLabel label(QStringLiteral("クリア"));
    label.resize(100, 40);
    QSignalSpy clicks(&label, &ClickLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1) << "a press alone is not a click";
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(clicks.count(), 1) << "released outside the label";
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

// A screen of the full design with a panel, a control on it, and an overlay with its text.
struct PlacedScreen {
    // At design size there are 15 design units per pixel, so the panel's 1500,1500,6000,3000 lands
    // on 100,100,400,200. The label is placed relative to its panel, and the list fills the right
    // part of the 15360 by 11520 design.
    PlacedScreen() {
        panel = new QFrame(&screen);
        placer.place(panel, QRectF(1500, 1500, 6000, 3000));
        onPanel = new QLabel(panel);
        placer.place(onPanel, QRectF(150, 150, 900, 450), {12});
        list = new QLabel(&screen);
        // 11.25 points would give 15 pixels, but the expectations of 14 here and 18 at scale 1.25
        // show the list's size kept even.
        placer.place(list, QRectF(7500, 0, 7860, 11520), {11.25, false, true});
        overlay = new WaitOverlay(&screen, placer, QStringLiteral("Picture2"), 0xC0FFC0);
        // The bold 22.5-point text band 0,4500,15360,900 becomes 0,300,1024,60.
        text = overlay->addText(QStringLiteral("Label19"), kWaitText, QRectF(0, 4500, 15360, 900),
                                {22.5, true});
    }
    QWidget screen;
    Placer placer{&screen};
    QFrame* panel;
    QLabel* onPanel;
    QLabel* list;
    WaitOverlay* overlay;
    QLabel* text;
};

TEST(Placer, TheScreenStartsAtItsDesignSizeAndScalesWithItsWindow) {
    PlacedScreen s;
    EXPECT_EQ(s.screen.size(), QSize(1024, 768));
    EXPECT_EQ(s.panel->geometry(), QRect(100, 100, 400, 200));
    EXPECT_EQ(s.onPanel->geometry(), QRect(10, 10, 60, 30));
    EXPECT_EQ(s.onPanel->font().family(), QStringLiteral("IPAGothic"));
    // A 12-point font gives 16 pixels at scale 1 (12 × 4/3).
    EXPECT_EQ(s.onPanel->font().pixelSize(), 16);
    EXPECT_EQ(s.list->font().pixelSize(), 14) << "15 pixels kept even for the columns";
    EXPECT_EQ(s.overlay->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(s.text->geometry(), QRect(0, 300, 1024, 60));
    EXPECT_TRUE(s.text->font().bold());

    s.screen.show();
    // At 1280 by 960 the scale is 1.25. The label's 12.5,12.5,75,37.5 becomes 13,13,75,37, which
    // fits rounding both edges (top 12.5 to 13, bottom 50).
    s.screen.resize(1280, 960);
    EXPECT_EQ(s.panel->geometry(), QRect(125, 125, 500, 250));
    EXPECT_EQ(s.onPanel->geometry(), QRect(13, 13, 75, 37));
    EXPECT_EQ(s.onPanel->font().pixelSize(), 20);
    EXPECT_EQ(s.list->font().pixelSize(), 18);

    // A wider window: the design stands in the middle; the overlay still covers all of it and
    // its text stays over the design.
    s.screen.resize(1280, 768);
    EXPECT_EQ(s.panel->geometry().topLeft(), QPoint(228, 100));
    EXPECT_EQ(s.onPanel->geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(s.overlay->geometry(), QRect(0, 0, 1280, 768));
    EXPECT_EQ(s.text->geometry(), QRect(128, 300, 1024, 60));

    // A control placed again keeps its type.
    s.placer.move(s.onPanel, QRectF(300, 150, 900, 450));
    EXPECT_EQ(s.onPanel->geometry(), QRect(20, 10, 60, 30));
    EXPECT_EQ(s.onPanel->font().pixelSize(), 16);
}

TEST(WaitOverlay, CoversTheScreenInFrontOfEverything) {
    PlacedScreen s;
    // The overlay is hidden and a button made after it, so the button stands above it. That lasts
    // until cover shows the overlay and raises it to the end of the screen's children.
    s.overlay->hide();
    auto* later = new QPushButton(&s.screen);
    later->show();
    s.screen.show();
    s.overlay->cover();
    EXPECT_TRUE(s.overlay->isVisible());
    EXPECT_EQ(s.screen.children().last(), s.overlay) << "raised above the later control";
    EXPECT_EQ(s.overlay->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(s.text->text(), QStringLiteral("Just a moment, please."));
}

// Enter clicks a push button once per press, whether the button is a screen's (which Qt leaves
// deaf to Enter) or a dialog's (which takes Enter itself).
TEST(EnterKey, ClicksTheButtonItIsTypedOnOncePerPress) {
    // One call serves both the screen's button and the dialog's. The dialog case expects a single
    // click per press, not two.
    QObject owner;
    letEnterPressButtons(&owner);
    QWidget screen;
    auto* onScreen = new QPushButton(QStringLiteral("メニューへ"), &screen);
    QDialog dialog;
    auto* inDialog = new QPushButton(QStringLiteral("O.K."), &dialog);
    const struct {
        QPushButton* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int clicks;
    } cases[] = {{onScreen, Qt::Key_Return, Qt::NoModifier, false, 1},
                 {onScreen, Qt::Key_Enter, Qt::KeypadModifier, false, 1},
                 {onScreen, Qt::Key_Return, Qt::NoModifier, true, 0},
                 {onScreen, Qt::Key_Return, Qt::ControlModifier, false, 0},
                 {onScreen, Qt::Key_A, Qt::NoModifier, false, 0},
                 {inDialog, Qt::Key_Return, Qt::NoModifier, false, 1}};
    // A new spy per case counts only that case's clicks, and sendEvent hands the key straight to
    // the button without needing focus.
    for (const auto& c : cases) {
        QSignalSpy clicks(c.button, &QPushButton::clicked);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        QApplication::sendEvent(c.button, &press);
        EXPECT_EQ(clicks.count(), c.clicks)
            << c.button->text().toStdString() << ' ' << c.key << ' ' << c.autoRepeat;
    }
}

TEST(TextEntry, EditableBoxesTakeTypedKeysButtonsAndFixedTextDoNot) {
    QLineEdit edit;
    QLineEdit readOnly;
    readOnly.setReadOnly(true);
    QSpinBox spin;
    QComboBox combo;
    QComboBox editableCombo;
    editableCombo.setEditable(true);
    QPlainTextEdit notes;
    QPushButton button;
    QTableWidget grid(2, 2);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("60")));
    // indexWidget returns a cell's editor only once it has been opened; the assertion stops the
    // test if none was made.
    grid.openPersistentEditor(grid.item(0, 0));
    QWidget* cellEditor = grid.indexWidget(grid.model()->index(0, 0));
    ASSERT_NE(cellEditor, nullptr);
    const struct {
        const QWidget* widget;
        bool entry;
    } cases[] = {{&edit, true},      {&readOnly, false},
                 {&spin, true},      {spin.findChild<QLineEdit*>(), true},
                 {&combo, false},    {&editableCombo, true},
                 {&notes, true},     {&button, false},
                 {cellEditor, true}, {nullptr, false}};
    // A null widget and fixed controls (read-only edit, non-editable combo, button) are not
    // entries. A spin box and its inner line edit, an editable combo, a plain text edit and the
    // table's cell editor are.
    for (const auto& c : cases)
        EXPECT_EQ(isTextEntry(c.widget), c.entry)
            << (c.widget ? c.widget->metaObject()->className() : "none");
}

} // namespace
