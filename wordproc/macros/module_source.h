// A module's source as stored and as the editor shows it. The stored source holds
// "Attribute ..." lines (the module's name and options, procedures' descriptions and
// shortcut keys) that the editor hides: line numbers, CountOfLines, Lines and Find see only
// the visible lines, and writing keeps the hidden ones where they were. Lines the caller
// did not change are written back with the bytes they were read with.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace wordproc::vba {

class ModuleSource {
public:
    ModuleSource() = default;
    // The decompressed source bytes in the project's code page.
    static ModuleSource fromStored(const QByteArray& bytes, int codePage);

    int countOfLines() const { return int(visible_.size()); }
    QString line(int number) const; // 1-based; empty outside the module
    QStringList lines() const;      // every visible line
    // Lines [start, start + count) joined by CR LF, as the editor's Lines returns them.
    QString lines(int start, int count) const;

    // Replaces visible line `number` (1-based). A text with line breaks becomes several
    // lines. When the line declares a procedure under a new name, the procedure's hidden
    // attribute lines follow the new name. Throws std::out_of_range for a line outside.
    void replaceLine(int number, const QString& text);
    // Replaces `count` visible lines from `first` (1-based; count 0 inserts before `first`,
    // first = countOfLines() + 1 appends). Hidden lines inside the range are kept, after
    // the first new line.
    void replaceLines(int first, int count, const QStringList& newLines);

    bool isModified() const { return modified_; }
    QString storedText() const; // hidden lines included, with their line breaks
    // Throws FormatError when a changed line has characters the code page cannot store.
    QByteArray storedBytes() const;
    int codePage() const { return codePage_; }

private:
    struct StoredLine {
        QString text;
        QByteArray bytes;      // as read; meaningless once changed
        QByteArray terminator; // "\r\n", "\r", "\n" or nothing at the end
        bool hidden = false;
        bool changed = false;
    };
    void reindex();
    void renameAttributes(qsizetype declarationAt, const QString& oldName, const QString& newName);
    qsizetype storedIndexOf(int number) const;

    QList<StoredLine> stored_;
    QList<qsizetype> visible_; // stored index of each visible line
    int codePage_ = 1252;
    bool modified_ = false;
};

// Splits a text at CR LF, CR or LF.
QStringList splitLines(const QString& text);

} // namespace wordproc::vba
