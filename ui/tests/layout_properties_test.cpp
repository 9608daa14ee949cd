/*
 * Builds small windows that break one layout rule, or would break it but for an exemption, and
 * checks what expectSoundLayout reports. EXPECT_NONFATAL_FAILURE demands exactly one failure
 * containing the given text, so a faulty scenario must breach one rule and no other. Positions are
 * in twips, 15 to the pixel.
 */
#include "ui/tests/layout_properties.h"

#include "ui/twips_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A fixed window of 300 x 200 pixels holding the controls `build` places.
template <typename Build>
void checkWindow(Build build, const ui::testing::AllowedOverlaps& allowed = {}) {
    QMainWindow window;
    QWidget* area = ui::fixedClientArea(&window, 4500, 3000);
    build(area);
    // Added before the size is fixed, because the menu bar's height is part of the window's. The
    // action has no object name, so it stays out of the check for unique names.
    window.menuBar()->addAction(QStringLiteral("&File"));
    ui::fixWindowSize(&window);
    ui::testing::expectSoundLayout(window, allowed);
}

void overlapping() {
    checkWindow([](QWidget* area) {
        // Label1 covers pixel columns 0 to 39 and Label2 20 to 59, so they share 20 columns.
        ui::placed(new QLabel(QStringLiteral("a"), area), QStringLiteral("Label1"), 0, 0, 600, 300);
        ui::placed(new QLabel(QStringLiteral("b"), area), QStringLiteral("Label2"), 300, 0, 600,
                   300);
    });
}

void overlappingAllowed() {
    // The allowed pair is named in the reverse of the order the labels are made, so this also
    // covers the lookup the other way round.
    checkWindow(
        [](QWidget* area) {
            ui::placed(new QLabel(QStringLiteral("a"), area), QStringLiteral("Label1"), 0, 0, 600,
                       300);
            ui::placed(new QLabel(QStringLiteral("b"), area), QStringLiteral("Label2"), 300, 0, 600,
                       300);
        },
        {{QStringLiteral("Label2"), QStringLiteral("Label1")}});
}

void hiddenOverlapping() {
    checkWindow([](QWidget* area) {
        ui::placed(new QLabel(QStringLiteral("a"), area), QStringLiteral("Label1"), 0, 0, 600, 300);
        ui::placed(new QLabel(QStringLiteral("b"), area), QStringLiteral("List2"), 300, 0, 600, 300)
            ->hide();
    });
}

void outside() {
    checkWindow([](QWidget* area) {
        // 4000 twips come to pixel 266, and 40 more reach 306, past the area's width of 300.
        ui::placed(new QLabel(QStringLiteral("a"), area), QStringLiteral("Label1"), 4000, 0, 600,
                   300);
    });
}

void clippedCaption() {
    checkWindow([](QWidget* area) {
        // 600 twips leave 40 pixels for the indicator and the whole caption.
        ui::placed(new QCheckBox(QStringLiteral("Match All Variations (Doc 97/only)"), area),
                   QStringLiteral("ChkAllVariations"), 0, 0, 600, 255);
    });
}

void twiceNamed() {
    checkWindow([](QWidget* area) {
        ui::placed(new QLabel(QStringLiteral("a"), area), QStringLiteral("Label1"), 0, 0, 600, 300);
        // The top at 600 twips is pixel 40, clear of the first label's 20 rows, so the shared name
        // is the only breach.
        ui::placed(new QLabel(QStringLiteral("b"), area), QStringLiteral("Label1"), 0, 600, 600,
                   300);
    });
}

TEST(LayoutProperties, ReportsEachKindOfBreach) {
    EXPECT_NONFATAL_FAILURE(overlapping(), "Label1 (0, 0, 40 x 20) overlaps Label2");
    EXPECT_NONFATAL_FAILURE(outside(), "Label1 (266, 0, 40 x 20) leaves");
    EXPECT_NONFATAL_FAILURE(clippedCaption(), "ChkAllVariations Match All Variations");
    EXPECT_NONFATAL_FAILURE(twiceNamed(), "two controls or commands are named Label1");
}

TEST(LayoutProperties, AcceptsOverlapsTheLayoutNamesAndHiddenControls) {
    // Nothing catches failures here, so a breach reported for either window fails this test.
    overlappingAllowed();
    hiddenOverlapping();
}

} // namespace
