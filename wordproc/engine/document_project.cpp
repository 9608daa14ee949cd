/*
 * Finds, parses and rewrites the macro project inside a document file held as bytes. The first
 * project() call parses it, and callers edit it in place through the returned pointer. A save
 * takes two steps: rewrite() puts the project into the serialized bytes and checks them by reading
 * them back, then saved() adopts the bytes the file now holds. Between the two, written_ carries
 * the reread project.
 */
#include "wordproc/engine/document_project.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/compound_file.h"
#include "wordproc/formats/shared/zip_package.h"

namespace wordproc {

namespace {

const QByteArray compoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The match is case-sensitive and the first module of that name wins.
const vba::VbaModule* moduleNamed(const vba::VbaProject& project, const QString& name) {
    for (const vba::VbaModule& module : project.modules())
        if (module.name == name)
            return &module;
    return nullptr;
}

} // namespace

// The two answers differ in strength: a compound file is accepted by its signature alone, with or
// without macros, while a package must contain the project entry. A .docx without that entry
// therefore gives nothing.
std::optional<ProjectContainer> DocumentProject::containerOf(const QByteArray& bytes) {
    if (bytes.startsWith(compoundFileSignature))
        return ProjectContainer::CompoundFile;
    if (!ZipPackage::hasZipSignature(bytes))
        return std::nullopt;
    try {
        if (ZipPackage(bytes).contains(QString::fromLatin1(vba::packageProjectEntry)))
            return ProjectContainer::Package;
    } catch (const FormatError&) {
        // Not a readable package: the format says why when it loads the file.
    }
    return std::nullopt;
}

// Parses the compound file, unlike containerOf(); one that cannot be parsed counts as having no
// project.
bool DocumentProject::legacyFileHasProject(const QByteArray& bytes) {
    if (!bytes.startsWith(compoundFileSignature))
        return false;
    try {
        return vba::VbaProject::exists(CompoundFile::read(bytes),
                                       QString::fromLatin1(vba::legacyProjectStorage));
    } catch (const FormatError&) {
        return false;
    }
}

DocumentProject::DocumentProject(ProjectContainer container, QByteArray bytes)
    : container_(container), bytes_(std::move(bytes)) {}

std::optional<vba::VbaProject> DocumentProject::readFrom(const QByteArray& bytes) const {
    if (container_ == ProjectContainer::Package)
        return vba::openPackageProject(bytes);
    const CompoundFile file = CompoundFile::read(bytes);
    const QString storage = QString::fromLatin1(vba::legacyProjectStorage);
    // A legacy file without macros is an ordinary case, so it returns nothing instead of throwing
    // as a damaged one does.
    if (!vba::VbaProject::exists(file, storage))
        return std::nullopt;
    return vba::VbaProject::open(file, storage);
}

vba::VbaProject* DocumentProject::project() {
    if (!read_) {
        // Set before the attempt, so a failed read is not repeated; later calls throw from
        // damage_.
        read_ = true;
        try {
            project_ = readFrom(bytes_);
        } catch (const FormatError& error) {
            damage_ = QStringLiteral("Its macro project cannot be read: %1").arg(error.reason());
        }
    }
    if (damage_)
        throw FormatError(*damage_);
    // Points into project_, which saved() replaces or clears: fetch it again after a save.
    return project_ ? &*project_ : nullptr;
}

bool DocumentProject::isModified() const {
    // Does not trigger a read; a project not yet read counts as unmodified.
    return project_ && project_->isModified();
}

QByteArray DocumentProject::rewrite(const QByteArray& serialized) {
    // Drops the result of an earlier rewrite whose bytes may never have reached the file, so
    // saved() cannot adopt it.
    written_.reset();
    vba::VbaProject* current = nullptr;
    try {
        current = project();
    } catch (const FormatError&) {
        // A damaged project was never changed; the format copies its bytes as they were.
        return serialized;
    }
    if (!current)
        return serialized;
    // An unmodified project is written too, since the serialized bytes may be newly made.
    const QByteArray written = container_ == ProjectContainer::Package
                                   ? vba::writePackageProject(serialized, *current)
                                   : vba::writeLegacyProject(serialized, *current);
    checkKeepsModules(written);
    return written;
}

// Reads the project back from the bytes about to be written and compares it with the one
// held: a format that dropped the project, or a write that lost a module or changed a source
// it was not asked to, stops the save before the file is touched.
void DocumentProject::checkKeepsModules(const QByteArray& written) {
    std::optional<vba::VbaProject> reread;
    try {
        reread = readFrom(written);
    } catch (const FormatError& error) {
        throw FormatError(
            QStringLiteral("Saving would damage its macro project (%1), so it was not saved.")
                .arg(error.reason()));
    }
    if (!reread)
        throw FormatError(
            QStringLiteral("Saving would lose its macro project, so it was not saved."));
    // Matching is by name, so order is free: with A and B held, B then A passes, while A alone
    // throws naming B.
    for (const vba::VbaModule& module : project_->modules()) {
        const vba::VbaModule* kept = moduleNamed(*reread, module.name);
        if (!kept)
            throw FormatError(
                QStringLiteral("Saving would lose the macro module %1, so it was not saved.")
                    .arg(module.name));
        if (kept->source.storedText() != module.source.storedText())
            throw FormatError(QStringLiteral("Saving would not keep the source of the macro "
                                             "module %1, so it was not saved.")
                                  .arg(module.name));
    }
    // Reached only when every check passed.
    written_ = std::move(reread);
}

void DocumentProject::saved(QByteArray bytes) {
    bytes_ = std::move(bytes);
    damage_.reset();
    // After a checked rewrite the reread project is kept without parsing again; otherwise the next
    // project() call parses the new bytes.
    if (written_) {
        project_ = std::move(written_);
        written_.reset();
        read_ = true;
    } else {
        project_.reset();
        read_ = false;
    }
}

} // namespace wordproc
