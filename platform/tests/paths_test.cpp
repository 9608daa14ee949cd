/*
 * Checks the path helpers and the time stamp by comparing whole strings with expected ones. The
 * path cases work on text and need none of the named files to exist. The program folder is shared
 * state that a test sets and then clears again, while the time stamp gets its locale as an
 * argument and so does not depend on the machine's settings.
 */
#include "platform/paths.h"

#include "platform/file_names.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(JoinPath, OneSeparatorAndTheRootAlreadyEndsInOne) {
    EXPECT_EQ(platform::joinPath("/", "a.doc"), QStringLiteral("/a.doc"));
    EXPECT_EQ(platform::joinPath("/docs", "b.doc"), QStringLiteral("/docs/b.doc"));
    EXPECT_EQ(platform::joinPath("/media/usb/", "c.doc"), QStringLiteral("/media/usb/c.doc"));
}

// Made absolute by text alone: an escaped byte of a name (file_names.h) stays as it is.
TEST(AbsolutePath, AgainstTheCurrentFolderKeepingEscapedBytes) {
    // The byte E9 alone is not valid UTF-8, so the name carries it in escaped form. Cleaning the
    // path must drop "sub/.." and "./x/.." without touching that escape.
    const QString name = platform::nameFromBytes("caf\xe9.doc");
    EXPECT_EQ(platform::absolutePath(name), QDir::currentPath() + u'/' + name);
    EXPECT_EQ(platform::absolutePath("sub/../" + name), QDir::currentPath() + u'/' + name);
    EXPECT_EQ(platform::absolutePath("/tmp/./x/../" + name), "/tmp/" + name);
    EXPECT_EQ(platform::absolutePath("/"), "/");
}

TEST(ProgramFolder, FilesOfTheProgramLiveBesideIt) {
    // The override outlives this call, so the test clears it at the end; programFolder() must then
    // still give a folder.
    platform::setProgramFolderForTesting(QStringLiteral("/opt/verbex"));
    EXPECT_EQ(platform::programFile("excprt"), QStringLiteral("/opt/verbex/excprt"));
    platform::setProgramFolderForTesting(QString());
    EXPECT_FALSE(platform::programFolder().isEmpty());
}

TEST(TimeStamp, MonthDayYearHourMinutesAndAOrP) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        QDateTime when;
        const char* expected;
    };
    // The hour runs from 12 to 11: 17:42 becomes 5:42 p, 0:05 becomes 12:05 a and 12:00 stays
    // 12:00 p. Month, day and hour have no leading zero, minutes have two digits.
    const Case cases[] = {
        {QDateTime(QDate(1998, 5, 27), QTime(17, 42)), "5/27/1998 5:42 p"},
        {QDateTime(QDate(2026, 12, 1), QTime(0, 5)), "12/1/2026 12:05 a"},
        {QDateTime(QDate(2026, 1, 9), QTime(12, 0)), "1/9/2026 12:00 p"},
        {QDateTime(QDate(2026, 1, 9), QTime(11, 59)), "1/9/2026 11:59 a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::timeStamp(c.when, us), QString::fromLatin1(c.expected));
}

// Just the separators come from the locale. The order stays month, day, year, so the German form
// is 5.27.1998, not 27.5.1998.
TEST(TimeStamp, UsesTheLocalesSeparators) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(platform::timeStamp(QDateTime(QDate(1998, 5, 27), QTime(17, 42)), german),
              QStringLiteral("5.27.1998 5:42 p"));
    // The C locale spells its month: the separators fall back to "/" and ":".
    EXPECT_EQ(platform::timeStamp(QDateTime(QDate(1998, 5, 27), QTime(17, 42)), QLocale::c()),
              QStringLiteral("5/27/1998 5:42 p"));
}

} // namespace
