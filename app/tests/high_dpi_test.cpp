// The windows on a high-dpi screen: the twips layout scales with the screen, and every
// picture has pixels for the screen's ratio; so does every other window, each opened as the
// user opens it.
#include "app/main_window.h"
#include "platform/fakes/fake_services.h"
#include "ui/tests/layout_properties.h"
#include "word/fake/recording_word.h"
#include "wordproc/wordproc.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// This test program shows its windows on a screen of twice the pixels: set before main()
// creates the application, which reads it.
const bool kTwiceThePixels = qputenv("QT_SCALE_FACTOR", "2");

class HighDpi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kTwiceThePixels);
        ASSERT_GE(qApp->devicePixelRatio(), 2) << "the scale factor did not reach the screen";
    }
    platform::fakes::FakeServices fakes;
    word::fake::RecordingWord word;
    platform::Clock clock;
};

TEST_F(HighDpi, TheLayoutKeepsItsLogicalSizeAndStaysSound) {
    app::MainWindow window(fakes.services(), word, clock);
    window.show();
    // The client area is given in twips: 15 twips per logical pixel, whatever the screen.
    EXPECT_EQ(window.centralWidget()->width(), 8775 / 15);
    ui::testing::expectSoundLayout(window, {{"CmdOpen", "chkWord"}, {"chkWord", "CmdPrint"}});
}

TEST_F(HighDpi, PicturesHavePixelsForTheScreensRatio) {
    app::MainWindow window(fakes.services(), word, clock);
    window.show();
    const qreal ratio = window.devicePixelRatioF();
    for (const char* name : {"CmdOpen", "chkWord", "CmdPrint"}) {
        auto* button = window.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        const QSize wanted = button->iconSize() * ratio;
        bool sharp = false;
        for (const QSize& size : button->icon().availableSizes())
            sharp = sharp || (size.width() >= wanted.width() && size.height() >= wanted.height());
        EXPECT_TRUE(sharp) << name << " has no picture of " << wanted.width() << " pixels";
    }
    auto* logo = window.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_TRUE(logo);
    const QPixmap picture = logo->pixmap();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.size(), logo->size() * ratio);
    bool windowIconSharp = false;
    for (const QSize& size : window.windowIcon().availableSizes())
        windowIconSharp = windowIconSharp || size.width() >= 64 * ratio;
    EXPECT_TRUE(windowIconSharp);
}

// Every window of the program, opened as the user opens it, on the screen of twice the pixels.
class EveryWindow : public HighDpi {
public:
    using HighDpi::fakes;
    app::MainWindow program{fakes.services(), word, clock};
    wordproc::WordProcessor wordProcessor;

    // Runs a window's command and returns the one window it brought into view.
    QMainWindow* opened(QWidget* from, const char* command) {
        const QList<QWidget*> before = shownWindows();
        auto* action = from->findChild<QAction*>(QString::fromLatin1(command));
        EXPECT_TRUE(action) << command;
        if (!action)
            return nullptr;
        action->trigger();
        return newlyShown(before);
    }
    QMainWindow* newlyShown(const QList<QWidget*>& before) {
        QMainWindow* found = nullptr;
        for (QWidget* window : shownWindows()) {
            if (!before.contains(window)) {
                EXPECT_FALSE(found) << "more than one window came into view";
                found = qobject_cast<QMainWindow*>(window);
            }
        }
        EXPECT_TRUE(found) << "no window came into view";
        return found;
    }
    static QList<QWidget*> shownWindows() {
        QList<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown.append(window);
        return shown;
    }
};

struct WindowCase {
    const char* name;
    std::function<QMainWindow*(EveryWindow&)> open;
    // Sibling controls that the window's own layout sets over each other.
    ui::testing::AllowedOverlaps overlaps;
};

void PrintTo(const WindowCase& window, std::ostream* out) {
    *out << window.name;
}

// Whether the icon holds a picture of as many pixels as the screen shows it at.
bool hasPixelsFor(const QIcon& icon, const QSize& logical, qreal ratio) {
    const QSize wanted = logical * ratio;
    for (const QSize& size : icon.availableSizes())
        if (size.width() >= wanted.width() && size.height() >= wanted.height())
            return true;
    return false;
}

std::string describe(const QWidget* widget) {
    return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                           : widget->objectName())
        .toStdString();
}

// The window's own shown controls, not those of the windows it owns.
QList<QWidget*> shownControls(QMainWindow& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->window() == &window && !widget->isWindow() && widget->isVisibleTo(&window))
            controls.append(widget);
    return controls;
}

// Every shown control lies inside the window, and those of the client area inside it.
void expectWhole(QMainWindow& window) {
    QWidget* client = window.centralWidget();
    ASSERT_TRUE(client);
    EXPECT_TRUE(window.rect().contains(client->geometry()));
    for (const QWidget* control : shownControls(window)) {
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << describe(control) << " leaves the window";
        if (client->isAncestorOf(control)) {
            const QRect inClient(control->mapTo(client, QPoint(0, 0)), control->size());
            EXPECT_TRUE(client->rect().contains(inClient))
                << describe(control) << " leaves the client area";
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()), frame->width())
                << frame->title().toStdString();
        }
    }
}

struct ShownIcon {
    QIcon icon;
    QSize logicalSize; // the size it is drawn at
    std::string where;
};

// The icons the window draws: its own, its buttons', its actions' and its lists' lines'.
QList<ShownIcon> shownIcons(QMainWindow& window) {
    const int large = window.style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, &window);
    const int small = window.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &window);
    QList<ShownIcon> icons{{window.windowIcon(), QSize(large, large), "the window icon"}};
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->icon().isNull())
            icons.append({action->icon(), QSize(small, small), action->objectName().toStdString()});
    }
    for (QWidget* control : shownControls(window)) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (!button->icon().isNull())
                icons.append({button->icon(), button->iconSize(), describe(button)});
        }
        const auto* view = qobject_cast<const QAbstractItemView*>(control);
        if (!view)
            continue;
        const QSize lineIcon = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < view->model()->rowCount(parent); ++row) {
                const QModelIndex index = view->model()->index(row, 0, parent);
                const QVariant decoration = index.data(Qt::DecorationRole);
                if (decoration.canConvert<QIcon>() && !decoration.value<QIcon>().isNull())
                    icons.append(
                        {decoration.value<QIcon>(), lineIcon,
                         describe(view) + " line " + index.data().toString().toStdString()});
                walk(index);
            }
        };
        walk(QModelIndex());
    }
    return icons;
}

// Every picture the window shows has a pixel for each of the screen's.
void expectSharpPictures(QMainWindow& window) {
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_GE(ratio, 2);
    for (const ShownIcon& shown : shownIcons(window)) {
        EXPECT_TRUE(hasPixelsFor(shown.icon, shown.logicalSize, ratio))
            << shown.where << " has no picture of " << shown.logicalSize.width() * ratio
            << " pixels";
    }
    for (const QWidget* control : shownControls(window)) {
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && !label->pixmap().isNull()) {
            EXPECT_GE(label->pixmap().devicePixelRatio(), ratio) << describe(label);
            EXPECT_GE(label->pixmap().width(), label->contentsRect().width() * ratio)
                << describe(label);
        }
    }
}

const WindowCase kWindows[] = {
    {"MainWindow",
     [](EveryWindow& t) {
         t.program.show();
         return &t.program;
     },
     {{"CmdOpen", "chkWord"}, {"chkWord", "CmdPrint"}}},
    {"FileFinder",
     [](EveryWindow& t) { return t.opened(&t.program, "mnuFind"); },
     // The pattern boxes sit one pixel into the caption above them.
     {{"Label1", "Filename"},
      {"Label1", "Filename2"},
      {"Label1", "Filename3"},
      {"Label1", "Filename4"}}},
    {"MultiFilePicker",
     [](EveryWindow& t) { return t.opened(&t.program, "mnuSelect"); },
     // The heading's box lies over the first row of boxes, ".doc " one pixel into ".wps".
     {{"Label1", "docCheck"},
      {"Label1", "wpsCheck"},
      {"Label1", "htmCheck"},
      {"docCheck", "wpsCheck"}}},
    {"SearchTermEditor", [](EveryWindow& t) { return t.opened(&t.program, "mnuEdit"); }, {}},
    {"Compare", [](EveryWindow& t) { return t.opened(&t.program, "mnuCompare"); }, {}},
    {"TextCompare",
     [](EveryWindow& t) -> QMainWindow* {
         QMainWindow* compare = t.opened(&t.program, "mnuCompare");
         if (!compare)
             return nullptr;
         t.fakes.dialogs.answers = {QStringLiteral("/tmp/one.txt"), QStringLiteral("/tmp/two.txt")};
         compare->findChild<QAction*>(QStringLiteral("mnuFileItem(0)"))->trigger();
         return t.opened(compare, "mnuText");
     },
     {}},
    {"WordProcessor",
     [](EveryWindow& t) {
         t.program.show();
         const QList<QWidget*> before = EveryWindow::shownWindows();
         t.wordProcessor.createWordBasic()->AppShow();
         return t.newlyShown(before);
     },
     {}},
};

class EachWindow : public EveryWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EachWindow, IsWholeAndReadable) {
    QMainWindow* window = GetParam().open(*this);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    ui::testing::expectSoundLayout(*window, GetParam().overlaps);
    expectWhole(*window);
}

TEST_P(EachWindow, ShowsEveryPictureWithPixelsForTheScreensRatio) {
    QMainWindow* window = GetParam().open(*this);
    ASSERT_TRUE(window);
    expectSharpPictures(*window);
}

INSTANTIATE_TEST_SUITE_P(Windows, EachWindow, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
