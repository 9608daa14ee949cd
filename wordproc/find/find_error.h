// Why a search text cannot be searched for: it is empty, or a wildcard pattern Word would
// reject. The message is Word's own; the automation dialects hand it on as their error.
#pragma once

#include <QString>
#include <stdexcept>

namespace wordproc {

class FindError : public std::runtime_error {
public:
    explicit FindError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace wordproc
