// The main window's link to Word: a WordBasic object on the Word 95 path, a document
// object on the Word 97 path, or absent.
#pragma once

#include "word/word.h"

#include <memory>

namespace word {

class WordLink {
public:
    WordLink() = default;
    WordLink& operator=(std::shared_ptr<WordBasic> basic) {
        basic_ = std::move(basic);
        document_.reset();
        return *this;
    }
    WordLink& operator=(std::shared_ptr<Document> document) {
        document_ = std::move(document);
        basic_.reset();
        return *this;
    }
    void release() {
        basic_.reset();
        document_.reset();
    }
    bool isSet() const { return basic_ || document_; }

    // The object as WordBasic; fails as a late-bound call on the wrong object would.
    WordBasic& basic() const {
        if (basic_)
            return *basic_;
        throw AutomationError(isSet()
                                  ? QStringLiteral("Object doesn't support this property or method")
                                  : QStringLiteral("Object variable not set"));
    }
    Document& document() const {
        if (document_)
            return *document_;
        throw AutomationError(isSet()
                                  ? QStringLiteral("Object doesn't support this property or method")
                                  : QStringLiteral("Object variable not set"));
    }
    const std::shared_ptr<WordBasic>& basicObject() const { return basic_; }
    const std::shared_ptr<Document>& documentObject() const { return document_; }

private:
    std::shared_ptr<WordBasic> basic_;
    std::shared_ptr<Document> document_;
};

} // namespace word
