#include "wordproc/compare/revisions_docx.h"

#include "wordproc/formats/format_backend.h"
#include "wordproc/formats/shared/deflated_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <optional>
#include <utility>
#include <zip.h>

namespace wordproc {

namespace {

const char* const contentTypesXml =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

const char* const packageRelsXml =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Writes the body: one w:p per paragraph, runs wrapped in w:ins / w:del where revised. The
// markup is a handful of fixed elements, appended as text with its values escaped. (Qt's
// XML stream writer checks and encodes each small piece and takes several times as long.)
class BodyWriter {
public:
    BodyWriter(const ComparedDocument& document, QString& out)
        : document_(document), out_(out),
          revisionAttributes_(
              QStringLiteral("\" w:author=\"%1\" w:date=\"%2\">")
                  .arg(document.author.toHtmlEscaped(),
                       document.date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'")))) {}

    void write() {
        const QString& text = document_.text;
        qsizetype start = 0;
        span_ = 0;
        while (start < text.size()) {
            qsizetype mark = text.indexOf(QChar(paragraphMark), start);
            if (mark < 0)
                mark = text.size();
            writeParagraph(start, mark);
            start = mark + 1;
        }
    }

private:
    // The revision covering `position`, if any; positions are asked for in increasing order.
    std::optional<RevisionKind> kindAt(qsizetype position) {
        const auto& spans = document_.revisions;
        while (span_ < spans.size() && spans[span_].start + spans[span_].length <= position)
            ++span_;
        if (span_ < spans.size() && spans[span_].start <= position)
            return spans[span_].kind;
        return std::nullopt;
    }
    // Where the stretch of one kind that begins at `position` ends (at most `end`).
    qsizetype stretchEnd(qsizetype position, qsizetype end) {
        const auto& spans = document_.revisions;
        if (span_ < spans.size() && spans[span_].start <= position)
            return std::min(end, spans[span_].start + spans[span_].length);
        return span_ < spans.size() ? std::min(end, spans[span_].start) : end;
    }

    void writeParagraph(qsizetype start, qsizetype mark) {
        out_ += u"<w:p>";
        // The mark's own revision goes first, into the paragraph properties; the text's
        // revisions are looked up afterwards from the start of the paragraph.
        const qsizetype keep = span_;
        if (mark < document_.text.size()) {
            if (const auto kind = kindAt(mark)) {
                out_ += u"<w:pPr><w:rPr>";
                startRevision(*kind);
                endRevision(*kind);
                out_ += u"</w:rPr></w:pPr>";
            }
        }
        span_ = keep;
        qsizetype position = start;
        while (position < mark) {
            const std::optional<RevisionKind> kind = kindAt(position);
            const qsizetype end = stretchEnd(position, mark);
            if (kind)
                startRevision(*kind);
            writeRun(QStringView(document_.text).mid(position, end - position),
                     kind == RevisionKind::Deleted);
            if (kind)
                endRevision(*kind);
            position = end;
        }
        out_ += u"</w:p>";
    }

    // A w:ins or w:del element with its id, author and date.
    void startRevision(RevisionKind kind) {
        out_ += kind == RevisionKind::Inserted ? u"<w:ins w:id=\"" : u"<w:del w:id=\"";
        out_ += QString::number(nextId_++);
        out_ += revisionAttributes_;
    }
    void endRevision(RevisionKind kind) {
        out_ += kind == RevisionKind::Inserted ? u"</w:ins>" : u"</w:del>";
    }

    // Text, tabs and line breaks of one stretch, the text escaped as XML wants it;
    // characters XML cannot carry (controls, halves of surrogate pairs) are left out.
    void writeRun(QStringView text, bool deleted) {
        const char16_t* open =
            deleted ? u"<w:delText xml:space=\"preserve\">" : u"<w:t xml:space=\"preserve\">";
        const char16_t* close = deleted ? u"</w:delText>" : u"</w:t>";
        out_ += u"<w:r>";
        bool inText = false;
        qsizetype plain = 0; // start of the characters not yet written
        const auto flushPlain = [&](qsizetype upTo) {
            if (upTo > plain) {
                if (!inText)
                    out_ += open;
                inText = true;
                out_ += text.mid(plain, upTo - plain);
            }
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 0x20 && c != u'&' && c != u'<' && c != u'>' && (c < 0xD800 || c > 0xDFFF) &&
                c < 0xFFFE)
                continue;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            flushPlain(i);
            plain = i + 1;
            if (c == u'\t' || c == u'\v') {
                if (inText)
                    out_ += close;
                inText = false;
                out_ += c == u'\t' ? u"<w:tab/>" : u"<w:br/>";
            } else if (c == u'&' || c == u'<' || c == u'>') {
                if (!inText)
                    out_ += open;
                inText = true;
                out_ += c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : u"&gt;";
            }
        }
        flushPlain(text.size());
        if (inText)
            out_ += close;
        out_ += u"</w:r>";
    }

    const ComparedDocument& document_;
    QString& out_;
    const QString revisionAttributes_;
    qsizetype span_ = 0;
    int nextId_ = 1;
};

QByteArray documentXml(const ComparedDocument& document) {
    QString markup;
    markup.reserve(document.text.size() * 2 + 4096);
    markup += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>");
    BodyWriter(document, markup).write();
    markup += QStringLiteral("<w:sectPr/></w:body></w:document>");
    return markup.toUtf8();
}

// A new zip archive holding the entries in order, deflated by libdeflate at its fastest level.
QByteArray zipArchive(const QList<std::pair<const char*, QByteArray>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        throw FormatError(QStringLiteral("The compared document could not be packed."));
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    bool packed = archive != nullptr;
    for (const auto& [name, content] : entries) {
        if (!packed)
            break;
        // The markup repeats itself (every revision names its author and date), so the
        // fastest deflate level packs it nearly as small as the slowest, several times faster.
        zip_source_t* data = deflatedEntry(archive, content, 1);
        const zip_int64_t index = data ? zip_file_add(archive, name, data, ZIP_FL_OVERWRITE) : -1;
        if (data && index < 0)
            zip_source_free(data);
        packed = index >= 0;
    }
    if (archive && (!packed || zip_close(archive) != 0)) {
        zip_discard(archive);
        packed = false;
    }
    QByteArray bytes;
    if (packed && zip_source_open(target) == 0) {
        char buffer[65536];
        zip_int64_t got;
        while ((got = zip_source_read(target, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, qsizetype(got));
        packed = got == 0;
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    if (!packed || bytes.isEmpty())
        throw FormatError(QStringLiteral("The compared document could not be packed."));
    return bytes;
}

} // namespace

QByteArray revisionsDocx(const ComparedDocument& document) {
    return zipArchive({{"[Content_Types].xml", QByteArray(contentTypesXml)},
                       {"_rels/.rels", QByteArray(packageRelsXml)},
                       {"word/document.xml", documentXml(document)}});
}

QString comparedFileName(const QString& path) {
    const QFileInfo file(path);
    const QString base =
        file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
    return QDir(file.path()).filePath(base + QStringLiteral(" (compared).docx"));
}

} // namespace wordproc
