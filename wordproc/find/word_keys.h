// Keys under which two words count as the same for "sounds like" and "all word forms".
#pragma once

#include <QString>
#include <memory>

namespace wordproc {

// American Soundex (the letter and three digits, as used by census indexes): the word's
// first letter, then the codes of the following consonants, neighbours with equal codes
// merged across h and w, vowels separating them; accents are dropped first. Empty for a
// word without Latin letters.
QString soundexCode(const QString& word);

// The Snowball (Porter 2) English stem of the lower-cased word, through libstemmer.
class EnglishStemmer {
public:
    EnglishStemmer();
    ~EnglishStemmer();
    EnglishStemmer(const EnglishStemmer&) = delete;
    EnglishStemmer& operator=(const EnglishStemmer&) = delete;
    QString stem(const QString& word) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wordproc
