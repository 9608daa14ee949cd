#include "wordproc/formats/works/revenge_reading.h"

#include "wordproc/formats/shared/read_only_document.h"
#include "wordproc/formats/works/story_collector.h"

#include <algorithm>
#include <new>

namespace wordproc::works {

namespace {

// The parsers keep the whole input and their own structures in memory: far less than the
// engine's general cap, and no real document of these formats comes near it.
constexpr qint64 maxInputSize = std::min<qint64>(maxExpandedSize, 64ll * 1024 * 1024);
// A story's characters, stored twice (the document and the story shown) at two bytes each.
constexpr qsizetype maxStoryCharacters = maxExpandedSize / 4;

// The content as a stream the parsers read; null when it is too large to hand to them.
std::unique_ptr<librevenge::RVNGInputStream> inputStreamOf(const QByteArray& content) {
    if (content.isEmpty() || content.size() > maxInputSize)
        return nullptr;
    return std::make_unique<librevenge::RVNGStringStream>(
        reinterpret_cast<const unsigned char*>(content.constData()),
        static_cast<unsigned int>(content.size()));
}

} // namespace

QString passwordReason() {
    return QStringLiteral("The document is protected by a password.");
}

QString compoundFileReason() {
    return QStringLiteral("The file's compound-file structure is damaged.");
}

QString damagedReason() {
    return QStringLiteral("The file is damaged and cannot be read.");
}

Recognition RevengeBackend::recognise(const QByteArray& content, const QString&) const {
    try {
        const auto input = inputStreamOf(content);
        return input && isTextDocument_(*input) ? Recognition::Certain : Recognition::No;
    } catch (...) {
        return Recognition::No; // whatever the parser throws, it does not take the file
    }
}

std::unique_ptr<LoadedDocument> RevengeBackend::load(const QByteArray& content,
                                                     const QString& path) const {
    const auto input = inputStreamOf(content);
    if (!input)
        throw FormatError(QStringLiteral("The file is larger than this format's reader accepts."));
    StoryCollector collector(maxStoryCharacters);
    QString why;
    try {
        if (!isTextDocument_(*input)) {
            why = notThisFormat_;
        } else {
            input->seek(0, librevenge::RVNG_SEEK_SET);
            why = parse_(*input, collector);
        }
    } catch (const std::bad_alloc&) {
        throw FormatError(QStringLiteral("There is not enough memory to read the file."));
    } catch (...) {
        throw FormatError(damagedReason());
    }
    if (collector.tooLarge())
        throw FormatError(QStringLiteral("The document's text would expand to more than %1 MB.")
                              .arg(maxExpandedSize / (1024 * 1024)));
    if (!why.isEmpty())
        throw FormatError(why);
    QList<FormattedLine> paragraphs = collector.takeParagraphs();
    if (paragraphs.isEmpty())
        paragraphs.append(FormattedLine()); // every document ends in a paragraph mark
    return std::make_unique<ReadOnlyDocument>(path, std::move(paragraphs));
}

} // namespace wordproc::works
