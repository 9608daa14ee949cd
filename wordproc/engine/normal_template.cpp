/*
 * Loads the global macro template on first use, lists its macros and writes changes back to its
 * file. Listing and lookup go through project(), which hands the file's bytes to a
 * DocumentProject. The file stamp taken at that read lets save() detect that the file changed in
 * between. Read and write failures leave as word::AutomationError with the template's path.
 */
#include "wordproc/engine/normal_template.h"

#include "platform/file_system.h"
#include "word/word.h"
#include "wordproc/formats/format_backend.h"

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace wordproc {

namespace {

// A template larger than this is no template Verbex reads.
constexpr qint64 maxTemplateLength = 512ll * 1024 * 1024;

word::AutomationError templateError(const QString& path, const QString& why) {
    return word::AutomationError(
        QStringLiteral("Word cannot use the Normal template %1. %2").arg(path, why));
}

} // namespace

QString NormalTemplate::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/verbex/Normal.dotm");
}

vba::VbaProject* NormalTemplate::project() {
    if (!read_) {
        if (!QFileInfo::exists(path_)) {
            // The absence is remembered: a file created later is not noticed by this object.
            read_ = true;
            return nullptr;
        }
        // Taken before reading, so a change made during the read shows as a difference at the next
        // save.
        const std::optional<platform::FileStamp> stamp = platform::fileStamp(path_);
        QString why;
        const std::optional<QByteArray> bytes =
            platform::readWholeFile(path_, maxTemplateLength, &why);
        // read_ is still false here, so the next call tries the file again.
        if (!bytes)
            throw templateError(path_, why);
        read_ = true;
        stamp_ = stamp;
        // Without a container file_ stays null, which callers see as a template without macros.
        if (const auto container = DocumentProject::containerOf(*bytes))
            file_ = std::make_unique<DocumentProject>(*container, *bytes);
    }
    if (!file_)
        return nullptr;
    try {
        return file_->project();
    } catch (const FormatError& error) {
        throw templateError(path_, error.reason());
    }
}

void NormalTemplate::save() {
    // Past this check file_ is set, because only a loaded project can be modified.
    if (!isModified())
        return;
    // Another program (or another copy of the word processor) saved the template since it
    // was read: its newer macros are never overwritten with this older copy's.
    const std::optional<platform::FileStamp> now = platform::fileStamp(path_);
    // Compares only when both stamps exist, so a file deleted since the read does not stop the
    // save here.
    if (stamp_ && now && !now->sameContentAs(*stamp_))
        throw word::AutomationError(
            QStringLiteral("Word cannot save the Normal template %1: another program changed it "
                           "after it was read. It was not saved, so that newer file is kept.")
                .arg(path_));
    QByteArray bytes;
    try {
        // Starts from the bytes as read, so only the project is replaced. A throw here comes
        // before the file is touched.
        bytes = file_->rewrite(file_->bytes());
    } catch (const FormatError& error) {
        throw word::AutomationError(QStringLiteral("Word cannot save the Normal template %1. %2")
                                        .arg(path_, error.reason()));
    }
    QString why;
    if (!platform::replaceFileContent(path_, bytes, stamp_, &why))
        throw word::AutomationError(
            QStringLiteral("Word cannot save the Normal template %1. %2").arg(path_, why));
    // Renewed after the write; with the old stamp, the next save would take this one for another
    // program's change.
    stamp_ = platform::fileStamp(path_);
    file_->saved(bytes);
}

QList<NamedMacro> NormalTemplate::macros() {
    QList<NamedMacro> named;
    const vba::VbaProject* templateProject = project();
    if (!templateProject)
        return named;
    const QList<vba::MacroName> list = vba::wordBasicMacros(*templateProject);
    QHash<QString, int> uses;
    // Counts names without regard to case. Run in Module1 and RUN in Module2 both count 2 and are
    // listed as Module1.Run and Module2.RUN; a lone Print stays Print.
    for (const vba::MacroName& macro : list)
        ++uses[macro.name.toLower()];
    for (const vba::MacroName& macro : list) {
        const bool unique = uses.value(macro.name.toLower()) == 1;
        named.append({unique ? macro.name : macro.module + u'.' + macro.name, macro});
    }
    return named;
}

// A bare name shared by two modules matches nothing: with the macros above, "run" fails but
// "module1.run" is found. A unique macro answers to both forms.
std::optional<vba::MacroName> NormalTemplate::macroCalled(const QString& name) {
    for (const NamedMacro& entry : macros())
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0 ||
            (entry.macro.module + u'.' + entry.macro.name).compare(name, Qt::CaseInsensitive) == 0)
            return entry.macro;
    return std::nullopt;
}

} // namespace wordproc
