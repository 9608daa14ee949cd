#include "compare/text_compare_engine.h"

#include "compare/shared_lines.h"
#include "platform/eight_bit_text.h"
#include "platform/file_system.h"
#include "platform/text_files.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace compare {

namespace {

// Line numbers are 16-bit; past the last one they stay where they are.
constexpr int16_t kLastLineNumber = 32767;
// As many lines as a file may have: its end record lies beyond the last line number.
constexpr qint64 kNoEndRecord = std::numeric_limits<qint64>::max();

// One of the two files while the compare runs: only its current line is held, as the
// file's bytes; it is read as text only when it is compared as text or reported.
struct ComparedFile {
    ComparedFile(const QString& path, const FileRange& range) : path(path), range(range) {}

    QString path;
    const FileRange& range;
    platform::TextReader reader;
    QString text; // what of the current line is compared
    int16_t lineNumber = 1;
    bool ended = false;

    bool openWithFirstLine() {
        // A device or a pipe is no text file: one may never end, the other waits for a
        // writer.
        return platform::isRegularFile(path) && reader.open(path) && reader.nextLine();
    }

    // The line last read, without its end mark.
    QByteArrayView rawBytes() const { return reader.lineBytes(); }
    QString raw() const { return platform::decodeLineText(rawBytes()); }

    bool readNext() {
        if (!reader.nextLine())
            return false;
        addLines(1);
        return true;
    }

    void addLines(qint64 count) {
        lineNumber = int16_t(std::min<qint64>(lineNumber + count, kLastLineNumber));
    }

    // How many more lines can be read before one passes the end record.
    qint64 linesBeforeEndRecord() const {
        if (range.endRecord >= kLastLineNumber)
            return kNoEndRecord; // line numbers stop at the last one
        return std::max<qint64>(range.endRecord - lineNumber, 0);
    }

    void moveToStartRecord() {
        while (range.startRecord > lineNumber && readNext()) {
        }
    }

    // An ended file goes on being read while the other one still has lines to judge.
    void advance() {
        if (readNext()) {
            if (lineNumber > range.endRecord)
                ended = true;
        } else {
            text.clear();
            ended = true;
        }
    }

    QString numberedLine() const {
        return path + QStringLiteral(" line ") + QString::number(lineNumber);
    }
};

class TextCompare {
public:
    TextCompare(ComparedFile& file1, ComparedFile& file2, const TextCompareSettings& settings,
                ReportSink& sink, const QLocale& locale)
        : file1_(file1), file2_(file2), settings_(settings), sink_(sink), locale_(locale),
          bytesDecide_(settings.exact() && file1.range.startColumn == file2.range.startColumn &&
                       file1.range.endColumn == file2.range.endColumn) {}

    void run() {
        file1_.moveToStartRecord();
        file2_.moveToStartRecord();
        while (!(file1_.ended && file2_.ended)) {
            judgePair();
            passSharedLines();
            file1_.advance();
            file2_.advance();
        }
        file1_.reader.close();
        file2_.reader.close();
        reportSummary();
    }

private:
    // In exact mode, with the same columns cut from both files, two lines of the same bytes
    // give the same compare text (the same bytes are read as the same text, and cut and
    // upper-cased alike): such a pair is equal without reading it as text.
    bool sameBytes() const {
        return bytesDecide_ && !file1_.ended && !file2_.ended &&
               file1_.rawBytes() == file2_.rawBytes();
    }

    void judgePair() {
        if (sameBytes())
            return; // an equal pair: nothing to count or report
        for (ComparedFile* file : {&file1_, &file2_}) {
            file->text = columnCut(file->raw(), file->range.startColumn, file->range.endColumn);
            if (settings_.ignoreSpaces)
                file->text.remove(u' ');
            if (settings_.upperCase)
                file->text = upperCaseEachCharacter(file->text);
        }
        if (settings_.exact())
            judgeExactly();
        else
            judgeByPercentage();
    }

    // The lines after the current ones that both files hold with the same bytes are equal
    // pairs too: passed over many at a time, as long as neither file reaches its end record
    // among them.
    void passSharedLines() {
        if (!bytesDecide_ || file1_.ended || file2_.ended)
            return;
        const qint64 most = std::min(file1_.linesBeforeEndRecord(), file2_.linesBeforeEndRecord());
        // Counted while a line number can still grow; past that, only passed over.
        const qint64 counted = std::min<qint64>(
            most, kLastLineNumber - std::min(file1_.lineNumber, file2_.lineNumber));
        const qint64 passed = skipSharedLines(file1_.reader, file2_.reader, counted);
        file1_.addLines(passed);
        file2_.addLines(passed);
        if (passed == counted && most == kNoEndRecord)
            skipAllSharedLines(file1_.reader, file2_.reader);
    }

    // The file that ended and the line the other one still has.
    void reportAdditionalLine(const ComparedFile& ended, const ComparedFile& other) {
        sink_.report(ended.path + QStringLiteral(" at end"));
        sink_.report(other.numberedLine() + QStringLiteral(" additional line is ") + other.text);
    }

    void reportPair(const QString& heading) {
        sink_.report(heading);
        sink_.report(file1_.numberedLine());
        sink_.report(file1_.text.isEmpty() ? QStringLiteral("Blank or at EOF") : file1_.text);
        sink_.report(file2_.numberedLine());
        sink_.report(file2_.text.isEmpty() ? QStringLiteral("Blank or EOF") : file2_.text);
        sink_.report(QString());
    }

    void judgeExactly() {
        if (file1_.ended && !file2_.ended) {
            ++errorCount_;
            reportAdditionalLine(file1_, file2_);
        } else if (file2_.ended && !file1_.ended) {
            ++errorCount_;
            reportAdditionalLine(file2_, file1_);
        } else if (!file1_.ended && !file2_.ended && file1_.text != file2_.text) {
            ++errorCount_;
            reportPair(QStringLiteral("Non-match at "));
        }
    }

    void judgeByPercentage() {
        if (file1_.ended && !file2_.ended) {
            ++unmatchedCount_;
            if (settings_.byLine)
                reportAdditionalLine(file1_, file2_);
            return;
        }
        if (file2_.ended && !file1_.ended) {
            ++unmatchedCount_;
            if (settings_.byLine)
                reportAdditionalLine(file2_, file1_);
            return;
        }
        const qsizetype m = std::min(file1_.text.size(), file2_.text.size());
        if (m == 0)
            return; // a blank line takes no part in the percentages
        qsizetype matching = 0;
        for (qsizetype p = 0; p < m; ++p) {
            if (file1_.text[p] == file2_.text[p])
                ++matching;
        }
        const qint64 percentage = roundHalfEven(qint64(matching) * 100, m);
        if (settings_.byLine)
            applyThreshold(percentage);
        ++countedLines_;
        percentageSum_ += percentage;
    }

    // A pair at the threshold counts as below it.
    void applyThreshold(qint64 percentage) {
        if (settings_.below25 && percentage < 26)
            reportPair(QStringLiteral("Line match below 25%"));
        else if (settings_.below50 && percentage < 51)
            reportPair(QStringLiteral("Line match below 50%"));
        else if (settings_.below75 && percentage < 76)
            reportPair(QStringLiteral("Line match below 75%"));
    }

    void reportSummary() {
        const bool percentageMode = settings_.byLine || settings_.byDocument;
        if (errorCount_ > 0)
            sink_.report(QStringLiteral("Total errors found = ") + QString::number(errorCount_));
        else if (!percentageMode)
            sink_.report(QStringLiteral("File matched"));
        if (!percentageMode)
            return;
        if (countedLines_ == 0) {
            sink_.report(QStringLiteral("File has no text lines, is binary, or empty"));
            return;
        }
        const qint64 average = roundHalfEven(percentageSum_, countedLines_);
        sink_.report(QStringLiteral("Documents as specified matched at ") +
                     QString::number(average) + QStringLiteral("%"));
        if (unmatchedCount_ > 0) {
            const double unmatchedShare = static_cast<double>(unmatchedCount_) /
                                          (static_cast<double>(countedLines_) + unmatchedCount_) *
                                          100;
            sink_.report(QString::number(unmatchedCount_) + QStringLiteral(" lines unmatched ") +
                         generalDecimal(unmatchedShare, locale_) +
                         QStringLiteral("% unmatched as a whole"));
        }
    }

    ComparedFile& file1_;
    ComparedFile& file2_;
    const TextCompareSettings& settings_;
    ReportSink& sink_;
    const QLocale& locale_;
    const bool bytesDecide_;
    int32_t errorCount_ = 0;
    int32_t unmatchedCount_ = 0;
    int32_t countedLines_ = 0;
    // 64-bit, so that millions of lines at 100 % cannot overflow the sum.
    qint64 percentageSum_ = 0;
};

} // namespace

bool compareTextFiles(const QString& path1, const QString& path2,
                      const TextCompareSettings& settings, ReportSink& sink,
                      const QLocale& locale) {
    ComparedFile file1(path1, settings.file1);
    ComparedFile file2(path2, settings.file2);
    if (!file1.openWithFirstLine() || !file2.openWithFirstLine())
        return false;
    TextCompare(file1, file2, settings, sink, locale).run();
    return true;
}

QString columnCut(const QString& line, int startColumn, int endColumn) {
    const qsizetype length = std::max<qsizetype>(line.size(), 1);
    const qint64 end = std::min<qint64>(endColumn, length);
    const qint64 count = std::max<qint64>(end - startColumn + 1, 1);
    if (startColumn < 1 || startColumn > line.size())
        return QString();
    return line.mid(startColumn - 1, count);
}

qint64 roundHalfEven(qint64 numerator, qint64 denominator) {
    const qint64 quotient = numerator / denominator;
    const qint64 twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

QString upperCaseEachCharacter(const QString& text) {
    QString upper;
    upper.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
        // QChar's mapping is the simple one: one character for one.
        char32_t mapped = QChar::toUpper(code);
        // A mapping that would change the number of UTF-16 units keeps the character.
        if (QChar::requiresSurrogates(mapped) != QChar::requiresSurrogates(code))
            mapped = code;
        if (QChar::requiresSurrogates(mapped)) {
            upper.append(QChar(QChar::highSurrogate(mapped)));
            upper.append(QChar(QChar::lowSurrogate(mapped)));
        } else {
            upper.append(QChar(char16_t(mapped)));
        }
        if (pair)
            ++i;
    }
    return upper;
}

QString generalDecimal(double value, const QLocale& locale) {
    constexpr int kDigits = 15;
    char buffer[400];
    std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kDigits);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    if (text.contains(u'e') && value != 0) {
        // Written out in full: 15 significant digits after the leading zeros.
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        const int decimals = std::max(0, kDigits - 1 - exponent);
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                decimals);
        text = QString::fromLatin1(buffer, written.ptr - buffer);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
    }
    text.replace(u'.', locale.decimalPoint());
    return text;
}

} // namespace compare
