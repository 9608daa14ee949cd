// The search for one term in the macro code of the document being scanned.
#pragma once

#include "scan/scan_environment.h"
#include "scan/search_terms.h"

namespace scan {

// Word 95: every macro of the Normal template (WordBasic context 0), each opened in a
// macro-editing window and searched there with EditFind; EditReplace when ChkReplace is
// checked, FileSaveAll after every macro when ChkSave is. Any failing call propagates as
// word::AutomationError; the scan then ends.
void searchMacrosWord95(ScanEnvironment& env, const SearchTerms& terms, int index);

// Word 97: every code pane of the Visual Basic editor, searched with CodeModule.Find and
// rewritten line by line when ChkReplace is checked; Documents.Save once per term when
// ChkSave is. A failing call is skipped and the search goes on.
void searchModulesWord97(ScanEnvironment& env, const SearchTerms& terms, int index);

// The longest run of passes that one hit gets.
inline constexpr int kMaxPasses = 75;

} // namespace scan
