// The screen kit on real widgets offscreen: the click label, a screen laid out by the placer at
// other window sizes and shapes, the wait overlay and the text entries that keep typed keys.
#include "screens/clicklabel.h"
#include "screens/placer.h"
#include "screens/textentry.h"
#include "screens/waitoverlay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
    PlacedScreen() {
        panel = new QFrame(&screen);
        placer.place(panel, QRectF(1500, 1500, 6000, 3000));
        onPanel = new QLabel(panel);
        placer.place(onPanel, QRectF(150, 150, 900, 450), {12});
        list = new QLabel(&screen);
        placer.place(list, QRectF(7500, 0, 7860, 11520), {11.25, false, true});
        overlay = new WaitOverlay(&screen, placer, QStringLiteral("Picture2"), 0xC0FFC0);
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
    EXPECT_EQ(s.onPanel->font().pixelSize(), 16);
    EXPECT_EQ(s.list->font().pixelSize(), 14) << "15 pixels kept even for the columns";
    EXPECT_EQ(s.overlay->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(s.text->geometry(), QRect(0, 300, 1024, 60));
    EXPECT_TRUE(s.text->font().bold());

    s.screen.show();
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
    for (const auto& c : cases)
        EXPECT_EQ(isTextEntry(c.widget), c.entry)
            << (c.widget ? c.widget->metaObject()->className() : "none");
}

} // namespace
