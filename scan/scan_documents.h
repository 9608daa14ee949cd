// Scan Documents: runs every term of the search-term file against every document of the
// scan list in Word (Word 95 through WordBasic when ChkWord95 is checked, Word 97 through
// its object model otherwise) and reports each document's findings in List1 and the
// report log:
//
//   Verbex Processing Begun at  <time stamp>
//   Document is <path>
//   Found <term> in <path>            (one per term found)
//   Processing Ended at  <time stamp>
//   <empty line>
//
// The scan list is the finder's list when ChkFindFile is checked, else the picker's; an
// empty list scans CurrentDocument as it stands. The scan runs to its end without handling
// input; env.repaint keeps List1 painting meanwhile.
#pragma once

#include "scan/scan_environment.h"
#include "scan/search_terms.h"

namespace scan {

// The whole command. Failures end in a message box or a line as the command defines them;
// nothing is thrown.
void scanDocuments(ScanEnvironment& env);

// One entry of the scan list: CurrentDocument becomes `path`, the document is opened and, unless
// that failed, scanned. False when a Word failure aborted the scan (the box has been shown).
bool scanListEntry(ScanEnvironment& env, const SearchTerms& terms, const QString& path);

// The list the scan reads: the finder's when ChkFindFile is checked, else the picker's.
const session::EntryList& scanList(ScanEnvironment& env);

} // namespace scan
