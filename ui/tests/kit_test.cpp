#include "ui/caption_fit.h"
#include "ui/menu_table.h"
#include "ui/tests/tab_walk.h"
#include "ui/twips_layout.h"
#include "ui/window_holder.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(CaptionFit, ShrinksInQuarterPointsToTheLargestSizeThatFitsAndNeverBelowSix) {
    QFont font;
    font.setPointSizeF(10.0);
    struct Case {
        qreal largestFitting;
        qreal expected;
    };
    for (const Case c : {Case{10.0, 10.0}, Case{8.3, 8.25}, Case{7.0, 7.0}, Case{2.0, 6.0}}) {
        QList<qreal> tried;
        const QFont fitted = ui::shrunkToFit(font, [&](const QFont& f) {
            tried.append(f.pointSizeF());
            return f.pointSizeF() <= c.largestFitting;
        });
        EXPECT_DOUBLE_EQ(fitted.pointSizeF(), c.expected) << c.largestFitting;
        for (int i = 1; i < tried.size(); ++i)
            EXPECT_DOUBLE_EQ(tried[i - 1] - tried[i], 0.25);
    }
}

TEST(CaptionFit, ALabelTooNarrowForItsCaptionGetsASmallerFontThatFits) {
    QLabel label(QStringLiteral("Enter File Name or Extension (plus 3 additional extensions)"));
    QFont font = label.font();
    font.setPointSizeF(12.0);
    label.setFont(font);
    const int natural = QFontMetrics(font).horizontalAdvance(label.text());
    label.setFixedWidth(natural * 3 / 4);
    ui::fitCaption(&label);
    EXPECT_LT(label.font().pointSizeF(), 12.0);
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text()), label.width());

    QLabel roomy(QStringLiteral("short"));
    roomy.setFont(font);
    roomy.setFixedWidth(natural);
    ui::fitCaption(&roomy);
    EXPECT_DOUBLE_EQ(roomy.font().pointSizeF(), 12.0);
}

TEST(CaptionFit, CheckBoxesOfAGroupShareTheFontOfTheirLongestCaption) {
    QWidget area;
    QFont font = area.font();
    font.setPointSizeF(12.0);
    area.setFont(font);
    auto* shortBox = new QCheckBox(QStringLiteral("Word 95"), &area);
    auto* longBox = new QCheckBox(QStringLiteral("Match All Variations (Doc 97/only)"), &area);
    shortBox->setFixedWidth(200);
    longBox->setFixedWidth(QFontMetrics(font).horizontalAdvance(longBox->text()) * 3 / 4);
    ui::fitCheckBoxCaptions({shortBox, longBox});
    EXPECT_LT(longBox->font().pointSizeF(), 12.0);
    EXPECT_EQ(shortBox->font(), longBox->font());
}

TEST(TwipsLayout, AFixedWindowHoldsItsClientAreaAndOneRowOfCommands) {
    QMainWindow window;
    QWidget* area = ui::fixedClientArea(&window, 4500, 3000);
    EXPECT_EQ(window.centralWidget(), area);
    EXPECT_EQ(area->size(), QSize(300, 200));
    QLabel* label = ui::placed(new QLabel(area), QStringLiteral("Label1"), 150, 300, 1500, 255,
                               QStringLiteral("Status"));
    EXPECT_EQ(label->objectName(), QStringLiteral("Label1"));
    // Without a caption a control is read by its role, never by its name in code.
    EXPECT_EQ(label->accessibleName(), QStringLiteral("Status"));
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 17));
    // A captioned control is read by its caption, without the "&".
    QPushButton* find = ui::placed(new QPushButton(QStringLiteral("&Find"), area),
                                   QStringLiteral("FindFilebtn"), 720, 1440, 735, 375);
    EXPECT_EQ(find->objectName(), QStringLiteral("FindFilebtn"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(find);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Find"));

    // More commands than one row of 300 pixels holds at the starting font size.
    QFont large = window.menuBar()->font();
    large.setPointSizeF(14.0);
    window.menuBar()->setFont(large);
    for (const char* caption : {"&Clear List", "&Delete Entry", "&Save Matches", "&Help"})
        window.menuBar()->addAction(QString::fromLatin1(caption));
    ASSERT_GT(window.menuBar()->sizeHint().width(), 300);
    ui::fixWindowSize(&window);
    EXPECT_LE(window.menuBar()->sizeHint().width(), 300);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.width(), 300);
    EXPECT_EQ(window.height(), 200 + window.menuBar()->sizeHint().height());
}

// The Tab key goes through the controls as a reader sees them, not in the order they were
// made: here made bottom-right first.
TEST(TwipsLayout, TabGoesRowByRowLeftToRight) {
    QMainWindow window;
    QWidget* area = ui::fixedClientArea(&window, 4500, 3000);
    QPushButton* bottomRight = ui::placed(new QPushButton(QStringLiteral("D"), area),
                                          QStringLiteral("d"), 2400, 2000, 900, 375);
    QPushButton* bottomLeft = ui::placed(new QPushButton(QStringLiteral("C"), area),
                                         QStringLiteral("c"), 150, 2000, 900, 375);
    QLabel* label = ui::placed(new QLabel(QStringLiteral("not a stop"), area), QStringLiteral("l"),
                               150, 1000, 900, 255);
    QPushButton* topRight = ui::placed(new QPushButton(QStringLiteral("B"), area),
                                       QStringLiteral("b"), 2400, 150, 900, 375);
    QCheckBox* topLeft = ui::placed(new QCheckBox(QStringLiteral("A"), area), QStringLiteral("a"),
                                    150, 150, 900, 375);
    ui::fixWindowSize(&window);
    // From the window itself, whose first stop gets the focus when the window opens.
    const QList<QWidget*> expected{topLeft, topRight, bottomLeft, bottomRight};
    QWidget* at = &window;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(at, expected[i]) << "stop " << i << ": " << at->objectName().toStdString();
    }
    EXPECT_EQ(label->focusPolicy() & Qt::TabFocus, 0);
}

// The stops from the window itself, in the order Tab reaches them.
QList<QWidget*> tabStopsFrom(QWidget& window, qsizetype count) {
    QList<QWidget*> stops;
    QWidget* at = &window;
    while (stops.size() < count) {
        do
            at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        stops.append(at);
    }
    return stops;
}

// A row of buttons across the top; below it a column of check boxes beside a tall list; a
// button under everything. The column is read down before the list (strict top-then-left
// order would go box, list, box, box...); a second window's two panes are read pane by pane
// (the left pane's controls, then the right one's rows), and a control below both comes last.
TEST(TwipsLayout, AColumnBesideATallListIsReadDownBeforeTheList) {
    QMainWindow window;
    QWidget* area = ui::fixedClientArea(&window, 6000, 5000);
    auto button = [&](const char* name, int left, int top, int width, int height) {
        return ui::placed(new QPushButton(QString::fromLatin1(name), area),
                          QString::fromLatin1(name), left, top, width, height);
    };
    auto box = [&](const char* name, int top) {
        return ui::placed(new QCheckBox(QString::fromLatin1(name), area), QString::fromLatin1(name),
                          150, top, 1500, 300);
    };
    // Made in an order of their own, so that the order found comes from their places.
    QListWidget* list = ui::placed(new QListWidget(area), QStringLiteral("list"), 2000, 600, 3800,
                                   3600); // rows 600..4200, beside every box
    QCheckBox* third = box("third", 1800);
    QPushButton* openButton = button("open", 150, 100, 900, 375);
    QCheckBox* first = box("first", 700);
    QPushButton* printButton = button("print", 1200, 100, 900, 375);
    QCheckBox* second = box("second", 1250);
    QPushButton* below = button("below", 150, 4400, 900, 375);
    ui::fixWindowSize(&window);
    EXPECT_EQ(tabStopsFrom(window, 7),
              (QList<QWidget*>{openButton, printButton, first, second, third, list, below}));

    QMainWindow panes;
    QWidget* client = ui::fixedClientArea(&panes, 6000, 5000);
    auto at = [&](const char* name, int left, int top, int width, int height) {
        return ui::placed(new QPushButton(QString::fromLatin1(name), client),
                          QString::fromLatin1(name), left, top, width, height);
    };
    QPushButton* rightList = at("rightList", 2500, 1200, 3000, 3000);
    QPushButton* leftTop = at("leftTop", 150, 150, 2000, 300);
    QPushButton* rightName = at("rightName", 2500, 300, 2000, 400);
    QPushButton* leftBottom = at("leftBottom", 150, 3700, 900, 375); // beside the right list
    QPushButton* bottom = at("bottom", 150, 4500, 900, 375);         // below both panes
    QPushButton* leftTree = at("leftTree", 150, 600, 2000, 3000);
    QPushButton* rightType = at("rightType", 4600, 300, 900, 400);
    ui::fixWindowSize(&panes);
    EXPECT_EQ(tabStopsFrom(panes, 7), (QList<QWidget*>{leftTop, leftTree, leftBottom, rightName,
                                                       rightType, rightList, bottom}));
}

// A window laid out by Qt layouts, its controls made right column first, a frame's lower
// control before its upper one: Tab follows the order they were made, which the walk finds
// going back three times, until the kit orders them when the window is shown.
TEST(TwipsLayout, TabFollowsQtLayoutsOnceOrderedWhenShown) {
    for (const bool ordered : {false, true}) {
        SCOPED_TRACE(ordered ? "ordered when shown" : "in the order made");
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        auto button = [](const char* name, QWidget* parent) {
            auto* made = new QPushButton(QString::fromLatin1(name), parent);
            made->setObjectName(QString::fromLatin1(name));
            return made;
        };
        QPushButton* bottomRight = button("bottomRight", &window);
        QPushButton* topRight = button("topRight", &window);
        auto* frame = new QGroupBox(QStringLiteral("Frame"), &window);
        QPushButton* frameBottom = button("frameBottom", frame);
        QPushButton* bottomLeft = button("bottomLeft", &window);
        QPushButton* frameTop = button("frameTop", frame);
        auto* column = new QVBoxLayout(frame);
        column->addWidget(frameTop);
        column->addWidget(frameBottom);
        auto* grid = new QGridLayout(&window);
        grid->addWidget(frame, 0, 0);
        grid->addWidget(topRight, 0, 1);
        grid->addWidget(bottomLeft, 1, 0);
        grid->addWidget(bottomRight, 1, 1);
        if (ordered)
            ui::orderTabsWhenShown(&window);

        const QList<QWidget*> walk = ui::testing::tabWalk(window);
        const QStringList faults = ui::testing::tabStepsAgainstLayout(window, walk);
        if (ordered) {
            EXPECT_EQ(walk,
                      (QList<QWidget*>{frameTop, frameBottom, topRight, bottomLeft, bottomRight}));
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(walk,
                      (QList<QWidget*>{bottomRight, topRight, frameBottom, bottomLeft, frameTop}));
            // Up to topRight, left into the frame beside it, up from bottomLeft into the frame.
            EXPECT_EQ(faults.size(), 3) << faults.join(u'\n').toStdString();
        }
    }
}

TEST(MenuTable, CommandsKeepTheirOrderNamesCaptionsAndShortcutsAndRunWhatTheyName) {
    QMainWindow window;
    QStringList ran;
    QMenu* file = ui::addMenu(window.menuBar(), "mnuFile", "&File");
    const QList<QAction*> items = ui::addCommands(
        file, {{"mnuFileOpen", "&Open...", [&] { ran << "open"; }},
               {"mnuEditCut", "Cu&t", [&] { ran << "cut"; }, QKeySequence(Qt::CTRL | Qt::Key_X)}});
    ui::addSeparator(file, "mnuFSep");
    ui::addCommands(window.menuBar(), {{"ClearList", "Clear &List", [&] { ran << "clear"; }}});

    EXPECT_EQ(file->objectName(), QStringLiteral("mnuFile"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(file->actions().mid(0, 2), items);
    EXPECT_EQ(items[1]->text(), QStringLiteral("Cu&t"));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
    EXPECT_TRUE(file->actions().at(2)->isSeparator());
    EXPECT_EQ(file->actions().at(2)->objectName(), QStringLiteral("mnuFSep"));
    QStringList bar;
    for (QAction* action : window.menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{"&File", "Clear &List"}));

    window.findChild<QAction*>(QStringLiteral("ClearList"))->trigger();
    items[0]->trigger();
    EXPECT_EQ(ran, (QStringList{"clear", "open"}));
}

TEST(WindowHolder, KeepsOneWindowUntilItIsDestroyedOrDiscarded) {
    int created = 0;
    ui::WindowHolder<QWidget> holder([&created] {
        ++created;
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    });
    EXPECT_EQ(holder.find(), nullptr);
    QWidget& first = holder.get();
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(&holder.show(), &first);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(created, 1);

    holder.close(); // deleted on close
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(holder.exists());
    QWidget& second = holder.get();
    EXPECT_EQ(created, 2);

    QPointer<QWidget> discarded(&second);
    holder.discard();
    EXPECT_EQ(holder.find(), nullptr);
    EXPECT_FALSE(discarded.isNull()); // still alive until the event in hand is done
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(discarded.isNull());
    holder.get();
    EXPECT_EQ(created, 3);
}

} // namespace
