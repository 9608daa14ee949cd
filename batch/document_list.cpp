/*
 * Builds the list of documents for a run and cuts a shard's share from it. Inputs are taken in the
 * order given, folders are walked into the same list through a sink, and the list file's paths
 * come last. Duplicates are kept, so a file named twice is listed twice.
 */
#include "batch/document_list.h"

#include "platform/text_files.h"
#include "select/finder/folder_walk.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace batch {

namespace {

// Appends straight to the caller's list, which must outlive the sink.
class CollectingSink : public selection::WalkSink {
public:
    explicit CollectingSink(QStringList& paths) : paths_(paths) {}
    bool addFile(const QString& path, qint64) override {
        paths_.append(path);
        return true;
    }
    void subfolderWalked(const QString&) override {}

private:
    QStringList& paths_;
};

// A list file written on any system: LF, CR LF and CR all end a line; blank lines are skipped.
std::optional<QStringList> readListFile(const QString& path) {
    const std::optional<QString> text = platform::readWholeText(path);
    if (!text)
        return std::nullopt;
    // CR LF stands first so that it is matched as one line end, not as two with an empty line
    // between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList paths;
    for (const QString& line : text->split(lineEnd)) {
        // Trimming serves only this test; spaces around a path are kept as part of it. Relative
        // paths start from the current folder, not from the list file's.
        if (!line.trimmed().isEmpty())
            paths.append(QFileInfo(line).absoluteFilePath());
    }
    return paths;
}

} // namespace

QString defaultPatterns() {
    return QStringLiteral("*.doc;*.dot;*.rtf;*.odt;*.htm;*.txt;*.wps;*.wri;*.mcw");
}

std::optional<QStringList> collectDocuments(const BatchRequest& request, QString* problem) {
    const QString patterns =
        request.patterns.isEmpty() ? defaultPatterns() : request.patterns.join(u';');
    QStringList documents;
    for (const QString& input : request.inputs) {
        const QFileInfo info(input);
        if (info.isDir()) {
            CollectingSink sink(documents);
            selection::walkFolder(QDir::cleanPath(info.absoluteFilePath()), patterns, sink);
        } else {
            // A file that does not exist is still a document: its scan reports the open error.
            documents.append(info.absoluteFilePath());
        }
    }
    if (!request.listFile.isEmpty()) {
        const std::optional<QStringList> listed = readListFile(request.listFile);
        if (!listed) {
            if (problem)
                *problem = QStringLiteral("cannot read the list file ") + request.listFile;
            return std::nullopt;
        }
        documents += *listed;
    }
    return documents;
}

// Sorts its own copy, so shards agree even if their lists were gathered in different orders. With
// five documents, shard 2/3 takes positions 1 and 4, counted from 0; a shard starting past the end
// is empty.
QStringList shardOf(QStringList documents, const Shard& shard) {
    std::sort(documents.begin(), documents.end());
    QStringList share;
    for (qsizetype i = shard.index - 1; i < documents.size(); i += shard.count)
        share.append(documents[i]);
    return share;
}

} // namespace batch
