/*
 * Unzips the main part of a .docx, parses it as XML and flattens it into runs, which can then be
 * filtered by term to give their colours.
 */
#include "integration/docx_runs.h"

#include <QStringList>
#include <pugixml.hpp>
#include <zip.h>

namespace scan::testing {

namespace {

// A missing archive, a missing entry and a failed read all give empty bytes, so the caller needs
// only one check.
QByteArray readEntry(const QString& path, const char* entry) {
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, entry, 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, entry, 0)) {
            bytes.resize(qsizetype(stat.size));
            const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
            // zip_fread returns -1 on failure, which becomes size 0; a short read drops the
            // unfilled tail.
            bytes.resize(read < 0 ? 0 : qsizetype(read));
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return bytes;
}

} // namespace

QList<Run> documentRuns(const QString& path) {
    const QByteArray xml = readEntry(path, "word/document.xml");
    pugi::xml_document doc;
    if (xml.isEmpty() || !doc.load_buffer(xml.constData(), size_t(xml.size())))
        return {};
    QList<Run> runs;
    // The descendant search also reaches runs nested in tables or hyperlinks.
    for (const pugi::xpath_node& node : doc.select_nodes("//w:body//w:r")) {
        const pugi::xml_node run = node.node();
        Run r;
        for (const pugi::xml_node& text : run.children("w:t"))
            r.text += QString::fromUtf8(text.text().get());
        // pugixml's null nodes make a missing w:rPr or w:color read as "".
        r.color = QString::fromUtf8(run.child("w:rPr").child("w:color").attribute("w:val").value());
        runs.append(r);
    }
    return runs;
}

QStringList colorsOfRunsWith(const QList<Run>& runs, const QString& term) {
    QStringList colors;
    for (const Run& run : runs) {
        // Each run is tested alone, so a term split over two runs matches neither.
        if (run.text.contains(term, Qt::CaseInsensitive))
            colors.append(run.color);
    }
    return colors;
}

} // namespace scan::testing
