/*
 * Reduces words to comparable keys. soundexCode() strips a word to the letters a to z and runs
 * them through soundexDigit(), whose results also say whether a letter separates its neighbours.
 * EnglishStemmer holds one libstemmer handle for its lifetime and falls back to the lower-cased
 * word when it gets no stem.
 */
#include "wordproc/find/word_keys.h"

#include <libstemmer.h>

namespace wordproc {

namespace {

char soundexDigit(char16_t letter) {
    switch (letter) {
    case u'b':
    case u'f':
    case u'p':
    case u'v':
        return '1';
    case u'c':
    case u'g':
    case u'j':
    case u'k':
    case u'q':
    case u's':
    case u'x':
    case u'z':
        return '2';
    case u'd':
    case u't':
        return '3';
    case u'l':
        return '4';
    case u'm':
    case u'n':
        return '5';
    case u'r':
        return '6';
    case u'h':
    case u'w':
        return 'h'; // transparent: does not separate equal codes
    default:
        return '0'; // vowels and y separate equal codes
    }
}

} // namespace

QString soundexCode(const QString& word) {
    QString letters;
    // Decomposition splits é into e and a combining mark, and the range test then drops the mark.
    for (const QChar c : word.normalized(QString::NormalizationForm_D).toLower())
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            letters += c;
    if (letters.isEmpty())
        return QString();
    QString code(letters[0].toUpper());
    // The first letter's code takes part in merging though it is written as a letter: in Pfister
    // the f repeats p's 1 and is dropped, giving P236.
    char previous = soundexDigit(letters[0].unicode());
    for (qsizetype i = 1; i < letters.size() && code.size() < 4; ++i) {
        const char digit = soundexDigit(letters[i].unicode());
        // Skipping before previous is updated lets equal codes merge across h: Ashcraft gives
        // A261, its c merged into the s.
        if (digit == 'h')
            continue;
        if (digit != '0' && digit != previous)
            code += QChar(digit);
        previous = digit;
    }
    while (code.size() < 4)
        code += u'0';
    return code;
}

struct EnglishStemmer::Impl {
    sb_stemmer* stemmer = sb_stemmer_new("english", "UTF_8");
    ~Impl() {
        if (stemmer)
            sb_stemmer_delete(stemmer);
    }
};

EnglishStemmer::EnglishStemmer() : impl_(new Impl) {}
EnglishStemmer::~EnglishStemmer() = default;

QString EnglishStemmer::stem(const QString& word) const {
    const QByteArray utf8 = word.toLower().toUtf8();
    if (!impl_->stemmer)
        return QString::fromUtf8(utf8);
    const sb_symbol* stemmed = sb_stemmer_stem(
        impl_->stemmer, reinterpret_cast<const sb_symbol*>(utf8.constData()), int(utf8.size()));
    if (!stemmed)
        return QString::fromUtf8(utf8);
    // The stemmer owns this buffer and reuses it on the next call, so the stem is copied out at
    // once.
    return QString::fromUtf8(reinterpret_cast<const char*>(stemmed),
                             sb_stemmer_length(impl_->stemmer));
}

} // namespace wordproc
