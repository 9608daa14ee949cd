// The settings window "frmTextCmp": record and column ranges of both files and the options
// of the text compare. Its one menu command asks the compare window to start the run.
#pragma once

#include "compare/text_compare_settings.h"

#include <QMainWindow>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace compare {

class TextCompareWindow : public QMainWindow {
    Q_OBJECT
public:
    // Loads the window with its initial values and the two file names to show.
    TextCompareWindow(const QString& name1, const QString& name2, QWidget* parent = nullptr);

    // The values of the boxes as the run uses them.
    TextCompareSettings settings() const;

signals:
    // "&Exit and Start Compare" was chosen.
    void startRequested();

private:
    struct RangeBoxes {
        QLineEdit* startRecord;
        QLineEdit* endRecord;
        QLineEdit* startColumn;
        QLineEdit* endColumn;
    };

    QGroupBox* fileFrame(const QString& caption, const QString& prefix, RangeBoxes& boxes);
    QGroupBox* percentageFrame();
    QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent);
    // Clicking one box of a group clears the others; clearing triggers nothing further.
    void excludeOnClick(QCheckBox* clicked, std::initializer_list<QCheckBox*> cleared);
    static FileRange rangeOf(const RangeBoxes& boxes);

    RangeBoxes file1_{};
    RangeBoxes file2_{};
    QCheckBox* upperCaseBox_ = nullptr;
    QCheckBox* byLineBox_ = nullptr;
    QCheckBox* byDocumentBox_ = nullptr;
    QCheckBox* ignoreSpacesBox_ = nullptr;
    QCheckBox* below25Box_ = nullptr;
    QCheckBox* below50Box_ = nullptr;
    QCheckBox* below75Box_ = nullptr;
};

} // namespace compare
