// Why a search cannot be made: the find layer knows nothing of automation; the dialects turn
// this into the automation error Word raises.
#pragma once

#include <QString>
#include <stdexcept>

namespace wordproc {

class FindError : public std::runtime_error {
public:
    enum class Kind {
        EmptyText, // nothing to look for: an ordinary failed call
        Refused,   // this text cannot be searched (a rejected pattern, a text too long, a
                   // pattern too costly to finish): the term's search stops, the scan goes on
    };
    explicit FindError(const QString& message, Kind kind = Kind::Refused)
        : std::runtime_error(message.toStdString()), kind_(kind) {}
    QString message() const { return QString::fromStdString(what()); }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace wordproc
