// List1 while a scan adds thousands of lines: painted while the run goes on, but not after
// every line; every line in the list at the end, the last one in view; all lines as wide as
// the widest, so that the list scrolls sideways to the end of its longest line.
#include "platform/file_names.h"
#include "ui/list_line_sizes.h"
#include "ui/list_widget_results.h"
#include "ui/paint_pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(PaintPacing, PausesAfterAPaintByWhatItCostAtLeastATenthOfASecond) {
    qint64 now = 1000;
    ui::PaintPacing pacing([&] { return now; });
    EXPECT_TRUE(pacing.due()); // the first paint is never held back
    pacing.paint([&] { now += 2; });
    now += 99;
    EXPECT_FALSE(pacing.due());
    now += 1;
    EXPECT_TRUE(pacing.due());

    // A paint of 30 ms holds the next one back for 600 ms.
    pacing.paint([&] { now += 30; });
    now += 599;
    EXPECT_FALSE(pacing.due());
    now += 1;
    EXPECT_TRUE(pacing.due());
}

class LiveList : public ::testing::Test {
protected:
    LiveList() {
        list.resize(300, 200);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        counter.paints = 0;
    }
    bool lastLineInView() const {
        const QRect last = list.visualItemRect(list.item(list.count() - 1));
        return list.viewport()->rect().contains(last);
    }
    qint64 now = 0;
    QListWidget list;
    PaintCounter counter{list.viewport()};
    ui::ListWidgetResults results{&list, ui::PaintPacing([this] { return now; })};
};

TEST_F(LiveList, ARunPaintsAsTheClockAllowsNotAfterEveryLine) {
    {
        ui::ListWidgetResults::LiveRun run(results);
        for (int i = 0; i < 1000; ++i) {
            results.append(QStringLiteral("line %1").arg(i));
            results.repaintNow();
            // Readers of the list see every line at once.
            ASSERT_EQ(results.count(), i + 1);
            ASSERT_EQ(results.entry(i), QStringLiteral("line %1").arg(i));
        }
        EXPECT_EQ(counter.paints, 1);
        EXPECT_EQ(list.count(), 1); // the first line, painted at once

        now += 100;
        results.append(QStringLiteral("line 1000"));
        results.repaintNow();
        EXPECT_EQ(counter.paints, 2);
        EXPECT_EQ(list.count(), 1001);
        EXPECT_TRUE(lastLineInView());

        results.append(QStringLiteral("line 1001"));
        results.repaintNow();
        EXPECT_EQ(counter.paints, 2);
    }
    // The end of the run shows everything, painted once the window handles events.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 3);
    ASSERT_EQ(list.count(), 1002);
    EXPECT_EQ(list.item(1001)->text(), QStringLiteral("line 1001"));
    EXPECT_TRUE(lastLineInView());

    // Outside a run a line goes into the list at once.
    results.append(QStringLiteral("after"));
    EXPECT_EQ(list.count(), 1003);
    results.clear();
    EXPECT_EQ(results.count(), 0);
}

TEST_F(LiveList, EveryLineIsAsWideAsTheWidest) {
    new ui::ListLineSizes(&list);
    const QString longest = QStringLiteral("Found a rather long term in /home/user/documents/"
                                           "reports/one of many.docx");
    results.append(QStringLiteral("short"));
    results.append(longest);
    results.append(QStringLiteral("tiny"));
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.font = list.font();
    // Qt's own measure of the longest line.
    QStyledItemDelegate plain;
    const QSize own = plain.sizeHint(option, list.model()->index(1, 0));
    for (int row = 0; row < list.count(); ++row) {
        const QSize size = list.itemDelegate()->sizeHint(option, list.model()->index(row, 0));
        EXPECT_GE(size.width(), own.width() - 1) << row;
        EXPECT_EQ(size.height(), own.height()) << row;
    }
    // The list scrolls sideways far enough to show the end of the longest line.
    list.doItemsLayout();
    const int shownWidth = list.viewport()->width() + list.horizontalScrollBar()->maximum();
    EXPECT_GE(shownWidth, own.width() - 1);

    // With the longest line gone, the width follows the lines left.
    delete list.takeItem(1);
    const QSize after = list.itemDelegate()->sizeHint(option, list.model()->index(0, 0));
    EXPECT_LT(after.width(), own.width() / 2);
}

// A line naming a file whose name holds bytes not valid UTF-8 shows each as U+FFFD; the
// line itself keeps them.
TEST_F(LiveList, LinesShowBytesThatCannotBeShownAsTheReplacementCharacter) {
    new ui::ListLineSizes(&list);
    const QString path = platform::nameFromBytes("/docs/caf\xe9.doc");
    results.append(QStringLiteral("Found a in ") + path);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list.itemDelegate());
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->displayText(list.item(0)->data(Qt::DisplayRole), QLocale()),
              u"Found a in /docs/caf\uFFFD.doc"_qs);
    EXPECT_EQ(results.entry(0), QStringLiteral("Found a in ") + path);
}

} // namespace
