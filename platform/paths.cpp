#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString& programFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString joinPath(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QString absolutePath(const QString& path) {
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    return QDir::cleanPath(joinPath(QDir::currentPath(), path));
}

QString programFolder() {
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderForTesting(const QString& folder) {
    programFolderOverride() = folder;
}

QString programFile(const QString& name) {
    const QString folder = programFolder();
    if (!programFolderOverride().isEmpty() || QFileInfo(folder).isWritable())
        return joinPath(folder, name);
    // An installed copy whose folder the user cannot write: the program's files of that user
    // live in the user's data folder; what the installation itself holds (the help file) is
    // read where it was installed.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/verbex");
    QDir().mkpath(own);
    const QString installed = joinPath(folder, name);
    const QString users = joinPath(own, name);
    return !QFileInfo::exists(users) && QFileInfo::exists(installed) ? installed : users;
}

QString timeStamp(const QDateTime& when, const QLocale& locale) {
    // The separators are the characters that follow the first number of the locale's own
    // short date and time formats ("M/d/yy" gives "/", "dd.MM.yyyy" gives ".").
    // A locale whose short date spells the month ("d MMM yyyy") has no numeric separator.
    auto separatorOf = [](const QString& format, QChar fallback) {
        for (QChar c : format) {
            if (!c.isLetter())
                return c.isSpace() ? fallback : c;
        }
        return fallback;
    };
    const QChar dateSep = separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
    const QChar timeSep = separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
    const QDate d = when.date();
    const QTime t = when.time();
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1%2%3%2%4 %5%6%7 %8")
        .arg(d.month())
        .arg(dateSep)
        .arg(d.day())
        .arg(d.year(), 4, 10, QChar(u'0'))
        .arg(hour)
        .arg(timeSep)
        .arg(t.minute(), 2, 10, QChar(u'0'))
        .arg(QChar(t.hour() < 12 ? u'a' : u'p'));
}

} // namespace platform
