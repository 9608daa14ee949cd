// Paths and time stamps shared by every window.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

// Folder and name joined by one "/", except that a root already ends in one.
QString joinPath(const QString& folder, const QString& name);

// `path` made absolute against the current folder and cleaned ("." and ".." resolved), as
// text only: names that file_names.h maps keep their bytes (QFileInfo loses them).
QString absolutePath(const QString& path);

// The folder that holds the program file. Tests may point it elsewhere.
QString programFolder();
void setProgramFolderForTesting(const QString& folder);

// The path of a file of the program, in the program's folder. When that folder cannot be
// written (a system-wide installation), the user's own files ("search", "excprt", "scan.txt")
// are in $XDG_DATA_HOME/verbex instead, and files only the installation holds are read from
// the program's folder.
QString programFile(const QString& name);

// "m/d/yyyy h:mm a/p" with the locale's date and time separators, e.g. 5/27/1998 5:42 p.
QString timeStamp(const QDateTime& when, const QLocale& locale = QLocale());

// The current local time; tests replace it to make time stamps predictable.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

} // namespace platform
