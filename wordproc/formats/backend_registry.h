// The formats the word processor opens: every backend, and the one that reads a given file.
#pragma once

#include "wordproc/formats/format_backend.h"

#include <QList>

namespace wordproc {

// Every registered backend in order of precedence (see backend_list.cpp: one line each).
const QList<const FormatBackend*>& registeredBackends();

// The backend that recognises the content best, or null when none does.
const FormatBackend* backendFor(const QByteArray& content, const QString& path);

} // namespace wordproc
