// Scan Modules: runs every term of the search-term file against the macro code Word holds,
// once for every document of the multi-file picker's list, and reports each hit:
//
//   Verbex for Modules Processing Begun at  <time stamp>
//   Document is <path>
//   Found <term> in <path or module>  (Word 95: one per macro that holds the term;
//                                      Word 97: one per code module)
//   Verbex for Modules Processing Ended at  <time stamp>
//   <empty line>
//
// Word 95 searches the macros of the Normal template through WordBasic; Word 97 searches
// the code panes of the Visual Basic editor. An empty picker list scans CurrentDocument
// through the Word link the main window already holds.
#pragma once

#include "scan/scan_environment.h"
#include "scan/search_terms.h"

namespace scan {

// The whole command. Failures end in a message box or a line as the command defines them;
// nothing is thrown.
void scanModules(ScanEnvironment& env);

// One entry of the picker's list: CurrentDocument becomes `path`, Word is connected to it and,
// unless that failed, its macros are searched. False when an error ended the scan (the box
// has been shown).
bool scanModulesListEntry(ScanEnvironment& env, const SearchTerms& terms, const QString& path);

} // namespace scan
