#include "wordproc/formats/doc/doc_text.h"

#include "wordproc/formats/doc/doc_fkp.h"
#include "wordproc/formats/doc/doc_sprms.h"
#include "wordproc/formats/format_backend.h"
#include "wordproc/story/story_builder.h"

#include <algorithm>

namespace wordproc::doc {

namespace {

constexpr char16_t fieldBegin = 0x13, fieldSeparator = 0x14, fieldEnd = 0x15;
constexpr char16_t cellMark = 0x07, wordParagraphMark = 0x0D, sectionMark = 0x0C;

struct FcSpan {
    qint64 start;
    qint64 end;
};

FcSpan fcSpanOf(const Piece& piece) {
    return {qint64(piece.fc),
            qint64(piece.fc) + qint64(piece.cpEnd - piece.cpStart) * piece.charSize()};
}

// The CP of the character whose bytes begin at or after `fc` within the piece.
std::int32_t cpAtOrAfter(const Piece& piece, qint64 fc) {
    const qint64 size = piece.charSize();
    return piece.cpStart + std::int32_t((fc - piece.fc + size - 1) / size);
}

// Calls visit(run, piece) for every FKP run that shares bytes with a piece, in CP order.
template <typename Visit>
void forEachOverlap(const std::vector<Piece>& pieces, const std::vector<FcRun>& runs, Visit visit) {
    for (const Piece& piece : pieces) {
        const FcSpan span = fcSpanOf(piece);
        auto it = std::upper_bound(runs.begin(), runs.end(), span.start,
                                   [](qint64 fc, const FcRun& run) { return fc < run.fcEnd; });
        for (; it != runs.end() && it->fcStart < span.end; ++it)
            visit(*it, piece, span);
    }
}

std::vector<CharacterRun> characterRuns(const std::vector<Piece>& pieces,
                                        const std::vector<FcRun>& runs, std::int32_t total) {
    std::vector<CharacterRun> result;
    const auto add = [&](std::int32_t start, std::int32_t end, const QByteArray& grpprl) {
        const std::int32_t covered = result.empty() ? 0 : result.back().cpEnd;
        if (start > covered)
            result.push_back({covered, start, {}});
        start = std::max(start, covered);
        if (end > start)
            result.push_back({start, end, grpprl});
    };
    forEachOverlap(pieces, runs, [&](const FcRun& run, const Piece& piece, const FcSpan& span) {
        add(cpAtOrAfter(piece, std::max<qint64>(run.fcStart, span.start)),
            cpAtOrAfter(piece, std::min<qint64>(run.fcEnd, span.end)), run.properties);
    });
    add(total, total, {});
    return result;
}

std::vector<ParagraphEnd> paragraphEnds(const std::vector<Piece>& pieces,
                                        const std::vector<FcRun>& runs) {
    std::vector<ParagraphEnd> result;
    forEachOverlap(pieces, runs, [&](const FcRun& run, const Piece& piece, const FcSpan& span) {
        const qint64 offset = qint64(run.fcEnd) - span.start;
        if (run.fcEnd <= span.start || run.fcEnd > span.end || offset % piece.charSize() != 0)
            return;
        const std::int32_t cp = piece.cpStart + std::int32_t(offset / piece.charSize()) - 1;
        if (result.empty() || cp > result.back().cp)
            result.push_back({cp, run.properties, run.height});
    });
    return result;
}

// Only a paragraph, cell or section mark can end a paragraph; a property page that ends
// one elsewhere is damaged. A section mark as the very last character is taken as a page
// break: whatever ends the text ends the last property run, so it cannot tell them apart.
void keepMarkEnds(std::vector<ParagraphEnd>& ends, const QString& text) {
    std::erase_if(ends, [&](const ParagraphEnd& end) {
        const char16_t c = text[end.cp].unicode();
        return !(c == wordParagraphMark || c == cellMark ||
                 (c == sectionMark && end.cp + 1 < text.size()));
    });
}

// What a visible character of the main text becomes in the story; 0 when it is left out
// (object anchors, note and comment references and other control characters).
char16_t storyCharacter(char16_t c, bool endsParagraph) {
    if (c == wordParagraphMark || c == cellMark || endsParagraph)
        return paragraphMark;
    if (c >= 0x20 || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x0E || c == 0x1E || c == 0x1F)
        return c;
    return 0;
}

// The property group a fast-saved piece's modifier names, or none.
const QByteArray* pieceGroup(const Piece& piece, const PieceTable& table) {
    const std::size_t group = piece.prm >> 1;
    return (piece.prm & 1) && group < table.groups.size() ? &table.groups[group] : nullptr;
}

CharFormat formatOf(const CharacterRun& run, const Piece& piece, const PieceTable& table) {
    CharFormat format;
    applyCharacterSprms(run.grpprl, format);
    if (const QByteArray* group = pieceGroup(piece, table))
        applyCharacterSprms(*group, format);
    return format;
}

// The fields open at a character: a field's instruction (between its begin and separator
// marks) is no story text, its result is; fields nest.
class FieldNesting {
public:
    // True when `c` is a field mark, which it then takes into account.
    bool takes(char16_t c) {
        if (c == fieldBegin) {
            open_.push_back(true);
            ++instructions_;
            return true;
        }
        if (c != fieldSeparator && c != fieldEnd)
            return false;
        if (!open_.empty() && open_.back())
            --instructions_;
        if (c == fieldSeparator && !open_.empty())
            open_.back() = false;
        else if (c == fieldEnd && !open_.empty())
            open_.pop_back();
        return true;
    }
    bool inInstruction() const { return instructions_ > 0; }

private:
    std::vector<bool> open_; // per open field: still in its instruction
    int instructions_ = 0;
};

// Deleted revisions are no text of the story, as in the other formats.
bool isDeleted(const CharacterRun& run, const Piece& piece, const PieceTable& table) {
    const QByteArray* group = pieceGroup(piece, table);
    return marksDeletion(run.grpprl) || (group && marksDeletion(*group));
}

} // namespace

DocText DocText::read(const QByteArray& wordDocument, const QByteArray& table, const Fib& fib) {
    DocText result;
    result.pieceTable =
        readPieceTable(table, fib.fc(wordDocument, fcLcb::clx), fib.lcb(wordDocument, fcLcb::clx));
    result.pieces = result.pieceTable.pieces;
    result.text = readPieceText(wordDocument, result.pieces);
    if (fib.ccpText > result.text.size())
        throw FormatError(QStringLiteral("The document is damaged: its text is shorter than its "
                                         "header says."));
    result.ccpText = fib.ccpText;
    const auto runsOf = [&](int index, FkpKind kind) {
        return readFkpRuns(wordDocument, table, fib.fc(wordDocument, index),
                           fib.lcb(wordDocument, index), kind);
    };
    result.characters = characterRuns(result.pieces, runsOf(fcLcb::plcfBteChpx, FkpKind::Character),
                                      std::int32_t(result.text.size()));
    result.paragraphs =
        paragraphEnds(result.pieces, runsOf(fcLcb::plcfBtePapx, FkpKind::Paragraph));
    keepMarkEnds(result.paragraphs, result.text);
    return result;
}

MainStory makeMainStory(const DocText& doc) {
    MainStory result;
    StoryBuilder builder;
    result.cpOf.reserve(doc.ccpText);
    auto piece = doc.pieces.begin();
    auto run = doc.characters.begin();
    auto paragraph = doc.paragraphs.begin();
    FieldNesting fields;
    QString pending;
    CharFormat pendingFormat;
    bool lastWasMark = false;
    const auto flush = [&] {
        builder.addText(pending, pendingFormat);
        pending.clear();
    };
    // A run's properties within one piece hold for all its characters: they are read once
    // for each run and piece the text enters, not for every character.
    bool deleted = false;
    CharFormat format;
    const auto readProperties = [&] {
        deleted = isDeleted(*run, *piece, doc.pieceTable);
        format = formatOf(*run, *piece, doc.pieceTable);
    };
    if (doc.ccpText > 0)
        readProperties();
    for (std::int32_t cp = 0; cp < doc.ccpText; ++cp) {
        bool entered = false;
        while (piece->cpEnd <= cp) {
            ++piece;
            entered = true;
        }
        while (run->cpEnd <= cp) {
            ++run;
            entered = true;
        }
        if (entered)
            readProperties();
        while (paragraph != doc.paragraphs.end() && paragraph->cp < cp)
            ++paragraph;
        const char16_t c = doc.text[cp].unicode();
        if (fields.takes(c) || fields.inInstruction() || deleted)
            continue;
        const bool endsParagraph = paragraph != doc.paragraphs.end() && paragraph->cp == cp;
        const char16_t shown = storyCharacter(c, endsParagraph);
        if (shown == 0)
            continue;
        result.cpOf.push_back(cp);
        lastWasMark = shown == paragraphMark;
        if (lastWasMark) {
            flush();
            builder.endParagraph();
            continue;
        }
        if (format != pendingFormat)
            flush();
        pendingFormat = format;
        pending.append(QChar(shown));
    }
    flush();
    if (!lastWasMark) {
        // Every story paragraph ends with a mark, even when the main text's last one is
        // hidden; this one stands for the end of the main text.
        builder.endParagraph();
        result.cpOf.push_back(doc.ccpText);
    }
    result.story = builder.take();
    return result;
}

} // namespace wordproc::doc
