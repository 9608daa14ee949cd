// The compare window "frmCompare": two chosen files, a result list, and the binary,
// document and text compares run from its menu. "&Exit" only hides it; closing its frame
// destroys it, so the next showing starts with no files and an empty list.
#pragma once

#include "compare/report_sink.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "session/options.h"
#include "session/report_log.h"
#include "ui/list_widget_results.h"
#include "ui/window_holder.h"
#include "word/word.h"

#include <QMainWindow>

class QLineEdit;
class QListWidget;

namespace compare {

class TextCompareWindow;

class CompareWindow : public QMainWindow {
    Q_OBJECT
public:
    // `word` and `options` (its ChkWord95) serve the document compare.
    CompareWindow(platform::Services ui, session::ReportLog& log, platform::Clock& clock,
                  word::Automation& word, const session::OptionBoxes& options,
                  QWidget* parent = nullptr);
    ~CompareWindow() override;

    const QString& file1Path() const { return file1Path_; }
    const QString& file2Path() const { return file2Path_; }
    session::ResultList& results() { return results_; }
    // The settings window while it is loaded, else null.
    TextCompareWindow* textCompareWindow() const;

    // The menu commands.
    void selectFilesCommand();
    void exitCommand();
    void clearListCommand();
    void binaryCompareCommand();
    void documentCompareCommand();
    void textCompareCommand();
    void helpCommand();

private:
    void buildControls();
    void buildMenus();
    TextCompareWindow* createTextCompareWindow();
    void startTextCompare();

    platform::Services ui_;
    platform::Clock& clock_;
    word::Automation& word_;
    const session::OptionBoxes& options_;
    QString file1Path_;
    QString file2Path_;
    QLineEdit* file1Name_ = nullptr;
    QLineEdit* file2Name_ = nullptr;
    QListWidget* resultList_ = nullptr;
    ui::ListWidgetResults results_;
    ListAndLog sink_;
    ui::WindowHolder<TextCompareWindow> textWindow_;
};

} // namespace compare
