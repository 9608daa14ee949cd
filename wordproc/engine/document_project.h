// The VBA project a document's file carries (word/vbaProject.bin of a .docm/.dotm package,
// the "Macros" storage of a .doc/.dot compound file), kept with the open document: read on
// first use, changed through the Visual Basic editor or WordBasic, and written back into the
// bytes the document's format serializes when the document is saved.
#pragma once

#include "wordproc/macros/vba_project.h"

#include <QByteArray>
#include <optional>

namespace wordproc {

enum class ProjectContainer {
    Package,      // a zip package with word/vbaProject.bin
    CompoundFile, // a legacy document; its project, if any, is the "Macros" storage
};

class DocumentProject {
public:
    // Where `bytes` would keep a project; nothing for a file that cannot carry one.
    static std::optional<ProjectContainer> containerOf(const QByteArray& bytes);
    // True when `bytes` are a compound file whose "Macros" storage holds a project.
    static bool legacyFileHasProject(const QByteArray& bytes);

    DocumentProject(ProjectContainer container, QByteArray bytes);

    // The project, read on first use; null when the file holds none. Throws FormatError
    // when the project is damaged (every later call throws it again).
    vba::VbaProject* project();
    bool isModified() const;

    // The file as read or last saved.
    const QByteArray& bytes() const { return bytes_; }

    // The file's new content: `serialized` (what the format wrote, or bytes() when only the
    // project changed) with a changed project written back. Throws FormatError when the
    // project cannot be written, or when the result would not hold every module with the
    // source it has now (a save must never lose a module).
    QByteArray rewrite(const QByteArray& serialized);
    // The file now holds `bytes`; the project is read from them again at its next use.
    void saved(QByteArray bytes);

private:
    std::optional<vba::VbaProject> readFrom(const QByteArray& bytes) const;
    void checkKeepsModules(const QByteArray& written);

    ProjectContainer container_;
    QByteArray bytes_;
    bool read_ = false;
    std::optional<QString> damage_; // why the project could not be read
    std::optional<vba::VbaProject> project_;
    // The project as rewrite() read it back from the bytes it made; saved() keeps it.
    std::optional<vba::VbaProject> written_;
};

} // namespace wordproc
