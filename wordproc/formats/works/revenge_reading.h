// The backends that read through librevenge parsers (libwps, libmwaw): the parsers run
// in this process, so the input is bounded before they see it, whatever they throw is caught,
// and the story they produce is bounded while it is collected.
#pragma once

#include "wordproc/formats/format_backend.h"

#include <librevenge-stream/librevenge-stream.h>
#include <librevenge/librevenge.h>

#include <QByteArray>
#include <QString>
#include <memory>

namespace wordproc::works {

// Why a parser failed, in words a user understands.
QString passwordReason();
QString compoundFileReason();
QString damagedReason();

// A backend over one librevenge text parser. `isTextDocument` says whether the parser takes
// the content for a word-processor document it reads; `parse` reads it into the collector and
// returns an empty text on success, else the reason it failed. Recognition is Certain or No;
// loading gives a read-only document and throws FormatError on every failure.
class RevengeBackend : public FormatBackend {
public:
    using IsTextDocument = bool (*)(librevenge::RVNGInputStream& input);
    using Parse = QString (*)(librevenge::RVNGInputStream& input,
                              librevenge::RVNGTextInterface& collector);
    RevengeBackend(QString name, QString notThisFormat, IsTextDocument isTextDocument, Parse parse)
        : name_(std::move(name)), notThisFormat_(std::move(notThisFormat)),
          isTextDocument_(isTextDocument), parse_(parse) {}

    QString name() const override { return name_; }
    Recognition recognise(const QByteArray& content, const QString& path) const override;
    std::unique_ptr<LoadedDocument> load(const QByteArray& content,
                                         const QString& path) const override;

private:
    QString name_;
    QString notThisFormat_;
    IsTextDocument isTextDocument_;
    Parse parse_;
};

} // namespace wordproc::works
