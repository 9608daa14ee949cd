#include "compare/document_compare.h"

namespace compare {

namespace {

// FileOpen, AppShow, ToolsCompareVersions on a "Word.Basic" object.
void compareInWord95(const QString& file1Path, const QString& file2Path, word::Automation& word) {
    std::shared_ptr<word::WordBasic> basic = word.createWordBasic();
    basic->FileOpen(file1Path, 0);
    basic->AppShow();
    basic->ToolsCompareVersions(file2Path);
}

// A "Word.Document" object (a new blank document), then the first file opened through the
// global Documents collection; the compare runs on that document, the one Word lists first
// after opening it, not on the blank one.
void compareInWord97(const QString& file1Path, const QString& file2Path, word::Automation& word) {
    std::shared_ptr<word::Document> created = word.createDocument();
    std::shared_ptr<word::Documents> documents = word.global()->Documents();
    documents->Open(file1Path, word::OpenArgs::plainDocument());
    std::shared_ptr<word::Document> opened = documents->Item(1);
    created->Application()->setVisible(true);
    opened->Compare(file2Path);
}

} // namespace

void documentCompare(const QString& file1Path, const QString& file2Path, WordVersion version,
                     word::Automation& word, platform::MessageBox& messageBox,
                     platform::Pointer& pointer) {
    const auto fail = [&] {
        messageBox.show(kDocumentCompareFailure, QStringLiteral("Verbex"),
                        platform::Icon::Exclamation);
        pointer.normal();
    };
    if (file2Path.isEmpty() || file1Path.isEmpty()) {
        fail();
        return;
    }
    try {
        if (version == WordVersion::Word95)
            compareInWord95(file1Path, file2Path, word);
        else
            compareInWord97(file1Path, file2Path, word);
    } catch (const word::AutomationError&) {
        // The objects of the run are released as the stack unwinds; what Word did stays.
        fail();
    }
}

} // namespace compare
