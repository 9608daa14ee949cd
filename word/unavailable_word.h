// The automation service of a machine without a word processor: every creation fails.
#pragma once

#include "word/word.h"

namespace word {

class UnavailableWord : public Automation {
public:
    std::shared_ptr<WordBasic> createWordBasic() override { fail(); }
    std::shared_ptr<Document> createDocument() override { fail(); }
    std::shared_ptr<Document> bindToFile(const QString&) override { fail(); }
    std::shared_ptr<Global> global() override { fail(); }

private:
    [[noreturn]] static void fail() {
        throw AutomationError(QStringLiteral(
            "ActiveX component can't create object: no word processor is available"));
    }
};

} // namespace word
