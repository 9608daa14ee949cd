/*
 * Checks the two steps of Copy All without a window: which pattern a set of checked boxes gives,
 * and which files of a real temporary folder that pattern finds. The pattern cases name boxes by
 * objectName, and boxIndex turns those names into the indices copyAllPattern asks about.
 */
#include "select/multifile/copy_all.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace selection {
namespace {

int boxIndex(const char* name) {
    for (int i = 0; i < int(kExtensionBoxes.size()); ++i) {
        if (QString::fromLatin1(kExtensionBoxes[i].name) == QLatin1String(name))
            return i;
    }
    // Equals no index copyAllPattern asks for, so an unknown name counts as not checked.
    return -1;
}

struct PatternCase {
    std::vector<const char*> checked;
    const char* pattern;
};

// The boxes checked, in the order given: docCheck_txtCheck; NoneChecked when there are none.
std::string nameOf(const PatternCase& c) {
    // GoogleTest accepts only letters, digits and underscores in a parameter name, and no empty or
    // repeated one; hence the '_' and the word for the empty case.
    std::string name;
    for (const char* box : c.checked) {
        if (!name.empty())
            name += '_';
        name += box;
    }
    return name.empty() ? "NoneChecked" : name;
}

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// PatternCase.
void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << "checked {";
    for (std::size_t i = 0; i < c.checked.size(); ++i)
        *os << (i ? ", " : "") << c.checked[i];
    *os << "} gives " << c.pattern;
}

class CopyAllPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(CopyAllPattern, FirstCheckedBoxInCopyAllOrder) {
    const PatternCase& c = GetParam();
    auto checked = [&](int box) {
        for (const char* name : c.checked) {
            if (boxIndex(name) == box)
                return true;
        }
        return false;
    };
    EXPECT_EQ(copyAllPattern(checked), QString::fromLatin1(c.pattern));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CopyAllPattern,
    ::testing::Values(PatternCase{{}, "*.doc"}, PatternCase{{"docCheck"}, "*.doc"},
                      PatternCase{{"txtCheck"}, "*.txt"}, PatternCase{{"rtfCheck"}, "*.rtf"},
                      PatternCase{{"htmCheck"}, "*.htm"}, PatternCase{{"wpsCheck"}, "*.wps"},
                      PatternCase{{"mcwCheck"}, "*.mcw"}, PatternCase{{"wriCheck"}, "*.wri"},
                      // Only reachable in code; the box rule keeps one checked at a time.
                      PatternCase{{"docCheck", "txtCheck"}, "*.txt"},
                      PatternCase{{"wriCheck", "rtfCheck"}, "*.rtf"}),
    [](const auto& info) { return nameOf(info.param); });

// At the root the folder already ends in the separator, so a plain "folder + / + name" would give
// "//A.DOC".
TEST(PickerPath, OneSeparatorAlsoAtTheRoot) {
    EXPECT_EQ(pickerPath(QStringLiteral("/"), QStringLiteral("A.DOC")), QStringLiteral("/A.DOC"));
    EXPECT_EQ(pickerPath(QStringLiteral("/docs"), QStringLiteral("A.DOC")),
              QStringLiteral("/docs/A.DOC"));
}

TEST(CopyAllPaths, MatchesTheExtensionWhateverItsCase) {
    QTemporaryDir dir;
    for (const char* name : {"b.doc", "A.DOC", "c.docx", "d.txt", "e.doc.bak", ".hidden.doc"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits the pattern; Copy All must take plain files only.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.doc")));
    const QString root = dir.path();
    // "*.doc" also takes c.docx, but not e.doc.bak, where more follows after a further dot, nor
    // the hidden file. A.DOC comes before b.doc.
    EXPECT_EQ(copyAllPaths(root, QStringLiteral("*.doc")),
              (QStringList{root + QStringLiteral("/A.DOC"), root + QStringLiteral("/b.doc"),
                           root + QStringLiteral("/c.docx")}));
    EXPECT_EQ(copyAllPaths(root, QStringLiteral("*.txt")),
              QStringList{root + QStringLiteral("/d.txt")});
    EXPECT_TRUE(copyAllPaths(root, QStringLiteral("*.rtf")).isEmpty());
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(copyAllPaths(root + QStringLiteral("/gone"), QStringLiteral("*.doc")).isEmpty());
}

} // namespace
} // namespace selection
