#include "wordproc/compare/revisions_docx.h"

#include "wordproc/format_backend.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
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

const char* const mainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Writes the body: one w:p per paragraph, runs wrapped in w:ins / w:del where revised.
class BodyWriter {
public:
    BodyWriter(const ComparedDocument& document, pugi::xml_node body)
        : document_(document), body_(body),
          date_(document.date.toUTC()
                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"))
                    .toStdString()),
          author_(document.author.toStdString()) {}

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
        pugi::xml_node paragraph = body_.append_child("w:p");
        // The mark's own revision goes first, into the paragraph properties; the text's
        // revisions are looked up afterwards from the start of the paragraph.
        const qsizetype keep = span_;
        if (mark < document_.text.size()) {
            if (const auto kind = kindAt(mark))
                annotate(paragraph.append_child("w:pPr").append_child("w:rPr"), *kind);
        }
        span_ = keep;
        qsizetype position = start;
        while (position < mark) {
            const std::optional<RevisionKind> kind = kindAt(position);
            const qsizetype end = stretchEnd(position, mark);
            pugi::xml_node parent = paragraph;
            if (kind)
                parent = annotate(paragraph, *kind);
            writeRun(parent, QStringView(document_.text).mid(position, end - position),
                     kind == RevisionKind::Deleted);
            position = end;
        }
    }

    // A w:ins or w:del element with its id, author and date.
    pugi::xml_node annotate(pugi::xml_node parent, RevisionKind kind) {
        pugi::xml_node revision =
            parent.append_child(kind == RevisionKind::Inserted ? "w:ins" : "w:del");
        revision.append_attribute("w:id") = nextId_++;
        revision.append_attribute("w:author") = author_.c_str();
        revision.append_attribute("w:date") = date_.c_str();
        return revision;
    }

    // Text, tabs and line breaks of one stretch; characters XML cannot carry are left out.
    void writeRun(pugi::xml_node parent, QStringView text, bool deleted) {
        pugi::xml_node run = parent.append_child("w:r");
        QString pending;
        const auto flushText = [&] {
            if (pending.isEmpty())
                return;
            pugi::xml_node node = run.append_child(deleted ? "w:delText" : "w:t");
            node.append_attribute("xml:space") = "preserve";
            node.text().set(pending.toStdString().c_str());
            pending.clear();
        };
        for (const QChar c : text) {
            if (c == u'\t' || c == u'\v') {
                flushText();
                run.append_child(c == u'\t' ? "w:tab" : "w:br");
            } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
                pending += c;
            }
        }
        flushText();
    }

    const ComparedDocument& document_;
    pugi::xml_node body_;
    std::string date_;
    std::string author_;
    qsizetype span_ = 0;
    int nextId_ = 1;
};

QByteArray documentXml(const ComparedDocument& document) {
    pugi::xml_document xml;
    pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node root = xml.append_child("w:document");
    root.append_attribute("xmlns:w") = mainNamespace;
    pugi::xml_node body = root.append_child("w:body");
    BodyWriter(document, body).write();
    body.append_child("w:sectPr");
    std::ostringstream out;
    xml.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// A new zip archive holding the entries in order, deflated.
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
        zip_source_t* data = zip_source_buffer(archive, content.constData(), content.size(), 0);
        packed = data && zip_file_add(archive, name, data, ZIP_FL_OVERWRITE) >= 0;
        if (data && !packed)
            zip_source_free(data);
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
