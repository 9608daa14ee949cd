// The picker's extension boxes and Copy All: every file of the shown folder that ends in the
// chosen extension, as full paths in the order the folder listing gives them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace selection {

struct ExtensionBox {
    const char* name;     // objectName
    const char* caption;  // as shown, blanks included
    const char* pattern;  // what Copy All looks for
    int left, top, width; // twips; all boxes are 255 high
};

// In the order Copy All asks them; the first checked box wins.
inline constexpr std::array<ExtensionBox, 7> kExtensionBoxes{{
    {"txtCheck", ".txt", "*.txt", 2760, 840, 855},
    {"docCheck", ".doc ", "*.doc", 2760, 480, 1095},
    {"rtfCheck", ".rtf", "*.rtf", 2760, 1200, 735},
    {"htmCheck", ".htm", "*.htm", 4680, 480, 735},
    {"wpsCheck", ".wps", "*.wps", 3840, 480, 735},
    {"mcwCheck", ".mcw", "*.mcw", 3840, 1200, 735},
    {"wriCheck", ".wri", "*.wri", 3840, 840, 735},
}};

// The pattern of the first checked box (by index into kExtensionBoxes); "*.doc" when none is.
QString copyAllPattern(const std::function<bool(int box)>& isChecked);

// A file of the shown folder as a list entry: folder and name with one separator between.
QString pickerPath(const QString& folder, const QString& name);

// The entries Copy All adds for `folder`: plain files matching `pattern`, letter case ignored.
// An unreadable or vanished folder gives none.
QStringList copyAllPaths(const QString& folder, const QString& pattern);

} // namespace selection
