// The documents of one run: files as given, folders walked with the file finder's rules, and
// the paths of a saved match list, in that order; then, for a shard, its share of them.
#pragma once

#include "batch/batch_request.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace batch {

// The name patterns a folder is walked with when none is given: every format the word
// processor opens (a three-letter extension also takes its four-letter forms).
QString defaultPatterns();

// Every document the request names, as full paths. Nothing when the list file cannot be
// read (`problem` then says why).
std::optional<QStringList> collectDocuments(const BatchRequest& request, QString* problem);

// Shard K of N: every Nth document of the sorted list, starting with the Kth. The N shards
// together hold every document exactly once.
QStringList shardOf(QStringList documents, const Shard& shard);

} // namespace batch
