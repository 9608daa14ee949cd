// The ranges and options of a text compare, as the settings window holds them.
#pragma once

#include <QString>
#include <optional>

namespace compare {

// Records (lines) and columns (characters) count from 1.
struct FileRange {
    int startRecord = 1;
    int endRecord = 999999;
    int startColumn = 1;
    int endColumn = 999999;
};

struct TextCompareSettings {
    FileRange file1;
    FileRange file2;
    bool upperCase = false;    // ChkCase
    bool byLine = false;       // ChkLine
    bool byDocument = false;   // ChkDoc
    bool ignoreSpaces = false; // ChkSpaces
    bool below25 = false;      // Chk25
    bool below50 = false;      // Chk50
    bool below75 = false;      // Chk75

    // No option of the percentage compare is chosen: lines must be identical.
    bool exact() const {
        return !byLine && !byDocument && !ignoreSpaces && !below25 && !below50 && !below75;
    }
};

// The message that refuses the choices (a percentage compare without its mode or without
// its threshold), or nothing when they can run.
std::optional<QString> checkChoices(const TextCompareSettings& settings);

// The value of a six-place range box: the number its digits form, blanks left out;
// 0 when it holds no digit.
int rangeBoxValue(const QString& text);

} // namespace compare
