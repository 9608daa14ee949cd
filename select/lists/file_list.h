// A file list: the plain, not hidden files of one folder that match its patterns, by name.
#pragma once

#include <QListWidget>
#include <QString>

namespace selection {

class FileList : public QListWidget {
    Q_OBJECT
public:
    // Entries are the files' names as file_names.h maps them, shown as shown_names.h shows them.
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    QString pattern() const { return pattern_; }
    // Each lists the folder afresh.
    void setPath(const QString& folder);
    void setPattern(const QString& patterns);

private:
    void fill();

    QString path_;
    QString pattern_ = QStringLiteral("*");
};

} // namespace selection
