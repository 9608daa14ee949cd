// "&Document Compare": hands the two chosen files to Word, opens the first, shows Word and
// asks it to compare that document with the second file, marking the differences in it.
// Word 95 goes through WordBasic, Word 97 through the object model (ChkWord95 decides).
// Nothing is written to the compare window's list or the report log.
#pragma once

#include "platform/services.h"
#include "word/word.h"

#include <QString>

namespace compare {

// The one message of every failure, empty paths included.
inline const QString kDocumentCompareFailure =
    QStringLiteral("Files have not be selected, error on read or you selected the wrong "
                   "version of Word");

enum class WordVersion { Word95, Word97 };

// Runs the compare; on any failure shows kDocumentCompareFailure. The pointer is normal at
// the end. The automation object made for the run is released before returning.
void documentCompare(const QString& file1Path, const QString& file2Path, WordVersion version,
                     word::Automation& word, platform::MessageBox& messageBox,
                     platform::Pointer& pointer);

} // namespace compare
