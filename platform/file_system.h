// Folder listings as the finder and the picker need them, and the machine's volumes.
// Paths and names are text as file_names.h maps them: every name a folder holds is listed,
// and a listed name opens, even where its bytes are not valid in the locale's encoding.
#pragma once

#include <QByteArray>
#include <QCollator>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// True when `name` matches one wildcard pattern as users of desktop file dialogs know it:
// "*" any run, "?" one character, letter case ignored, and a three-letter extension also
// matches the four-letter extensions that begin with it ("*.doc" finds a.docx, "*.htm" finds
// a.html), but nothing longer and no other character ("*.doc" leaves backups such as
// a.doc~ and a.docold alone).
bool matchesPattern(const QString& name, const QString& pattern);
// Several patterns separated by ";": a match of any one counts.
bool matchesAnyPattern(const QString& name, const QString& patterns);

// Several patterns separated by ";", translated once for many names (as matchesAnyPattern).
class NamePatterns {
public:
    explicit NamePatterns(const QString& patterns);
    bool matches(const QString& name) const;

private:
    QList<QRegularExpression> expressions_;
};

// The order of names in the file and folder lists: letter case ignored, ties broken by
// character codes. Holds its collator, so that sorting many short lists does not set one
// up for each.
class NameOrder {
public:
    NameOrder();
    bool operator()(const QString& a, const QString& b) const;
    void sort(QStringList& names) const;

private:
    QCollator collator_;
};

// Plain files of `folder` (no folders, no hidden files) matching `patterns`, bare names
// sorted by name, letter case ignored (each byte that cannot be shown sorts and matches as
// U+FFFD, one character). An unreadable or missing folder gives an empty list.
QStringList listFiles(const QString& folder, const QString& patterns = QStringLiteral("*"));

// Whether symbolic links to folders count as subfolders: a folder list shows them, so the
// user can open them; a walk through a tree leaves them out, so it never loops.
enum class FolderLinks { Listed, LeftOut };

// Subfolders of `folder` as full paths, sorted by name; hidden folders are left out.
QStringList listSubfolders(const QString& folder, FolderLinks links = FolderLinks::LeftOut);

// Opens `file` on `path` for reading when it names a regular file (a symbolic link to one
// included); false for anything else (a FIFO, a device such as /dev/zero, a folder), which
// would block the open or never end, and for a file that is missing or unreadable.
// `extra` adds to ReadOnly (QIODevice::Unbuffered, say).
bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extra = {});

// Length of a file in bytes; nothing when it is gone or unreadable.
std::optional<qint64> fileLength(const QString& path);

// True when `path` names a regular file (a symbolic link to one included).
bool isRegularFile(const QString& path);

// The path with every symbolic link, "." and ".." resolved; empty when it does not exist.
QString canonicalPath(const QString& path);

// The whole file's bytes; nothing when it is missing, unreadable or longer than `maxLength`,
// and then `error` (if given) says which in a sentence.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxLength,
                                        QString* error = nullptr);

// The mounted volumes ("drives"), each as its root path, "/" first.
QStringList mountedVolumes();

} // namespace platform
