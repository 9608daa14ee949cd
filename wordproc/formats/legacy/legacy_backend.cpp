/*
 * Recognises old binary word processor files by their first bytes and refuses them with a message
 * that names the kind. recognise() and load() both rely on legacyKind(), so the kind that makes a
 * file match is also the one the user reads about.
 */
#include "wordproc/formats/legacy/legacy_backend.h"

#include "wordproc/formats/shared/compound_file.h"

namespace wordproc {

namespace {

// An empty string means that no signature matched, and recognise() turns that into No.
QString legacyKind(const QByteArray& content) {
    if (content.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return QStringLiteral("a Works document or another compound file that is not Word's");
    if (content.startsWith("\x31\xBE\x00\x00") || content.startsWith("\x32\xBE\x00\x00"))
        return QStringLiteral("a Write or Word for DOS document");
    if (content.startsWith("\xFE\x37\x00\x1C") || content.startsWith("\xFE\x37\x00\x23") ||
        content.startsWith("\xFE\x34\x00\x00") || content.startsWith("\xFE\x32\x00\x00"))
        return QStringLiteral("a Word for Macintosh document");
    return QString();
}

class LegacyBackend : public FormatBackend {
public:
    QString name() const override { return QStringLiteral("legacy"); }
    Recognition recognise(const QByteArray& content, const QString&) const override {
        return legacyKind(content).isEmpty() ? Recognition::No : Recognition::Certain;
    }
    // Every path throws; no document is returned. Encryption is tested first because an encrypted
    // Office package is itself a compound file, and the last message would wrongly call it an old
    // format.
    std::unique_ptr<LoadedDocument> load(const QByteArray& content, const QString&) const override {
        if (isEncryptedOfficePackage(content))
            throw FormatError(QStringLiteral("The document is encrypted: it is protected by a "
                                             "password and cannot be opened without it."));
        // Works, Write and Macintosh files that their readers take never get here.
        if (!content.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            throw FormatError(QStringLiteral("The file looks like %1, but it is damaged or of a "
                                             "version that cannot be read.")
                                  .arg(legacyKind(content)));
        throw FormatError(QStringLiteral("The file is %1; this legacy binary format "
                                         "cannot be opened.")
                              .arg(legacyKind(content)));
    }
};

} // namespace

const FormatBackend& legacyBackend() {
    // Built on the first call and shared by all later ones, so callers may keep the reference.
    static const LegacyBackend backend;
    return backend;
}

} // namespace wordproc
