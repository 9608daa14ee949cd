// The content of a macro-editing window: one macro's lines, each a paragraph of the story.
// Finds run over it as over a document; every change goes straight back into the module's
// source through `commit`, which receives the macro's new lines. The window has no file of
// its own: its macros are saved with their template.
#pragma once

#include "wordproc/formats/format_backend.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace wordproc {

std::unique_ptr<LoadedDocument> macroText(const QStringList& lines,
                                          std::function<void(const QStringList&)> commit);

} // namespace wordproc
