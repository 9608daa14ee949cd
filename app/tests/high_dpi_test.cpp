// The windows on a high-dpi screen: the twips layout scales with the screen, and every
// picture has pixels for the screen's ratio.
#include "app/main_window.h"
#include "platform/fakes/fake_services.h"
#include "ui/tests/layout_properties.h"
#include "word/fake/recording_word.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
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

} // namespace
