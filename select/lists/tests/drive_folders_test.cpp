/*
 * Tests which volume a path is assigned to when roots are nested or share a beginning, and that
 * moving on one volume leaves the others' current folders alone.
 */
#include "select/lists/drive_folders.h"

#include <gtest/gtest.h>

namespace selection {
namespace {

TEST(DriveFolders, VolumeOfAPathIsTheDeepestRootAboveIt) {
    const DriveFolders drives({"/", "/mnt/usb", "/mnt/usb/inner"}, "/home/me");
    const struct {
        const char* path;
        const char* volume;
    } cases[] = {{"/", "/"},
                 {"/home/me", "/"},
                 {"/mnt/usb", "/mnt/usb"},
                 {"/mnt/usb/docs", "/mnt/usb"},
                 {"/mnt/usb2/docs", "/"}, // a name that only starts like a root
                 {"/mnt/usb/inner/x", "/mnt/usb/inner"}};
    for (const auto& c : cases)
        EXPECT_EQ(drives.volumeOf(c.path), c.volume) << c.path;
}

TEST(DriveFolders, EachVolumeKeepsItsOwnCurrentFolder) {
    // The list lacks "/", so the constructor puts it in front; "/home/me" then becomes its current
    // folder.
    DriveFolders drives({"/mnt/usb"}, "/home/me");
    EXPECT_EQ(drives.volumes(), (QStringList{"/", "/mnt/usb"}));
    EXPECT_EQ(drives.currentFolder("/"), "/home/me");
    EXPECT_EQ(drives.currentFolder("/mnt/usb"), "/mnt/usb"); // its root until one is made current
    drives.makeCurrent("/mnt/usb/docs");
    // This replaces "/home/me" as the current folder of "/".
    drives.makeCurrent("/tmp");
    EXPECT_EQ(drives.currentFolder("/mnt/usb"), "/mnt/usb/docs");
    EXPECT_EQ(drives.currentFolder("/"), "/tmp");
}

} // namespace
} // namespace selection
