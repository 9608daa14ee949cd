// A window's QListWidget as a result list: what the scans and compares append to, and what
// other windows read entry by entry.
#pragma once

#include "session/result_list.h"
#include "ui/paint_pacing.h"

#include <QStringList>

class QListWidget;

namespace ui {

class ListWidgetResults : public session::ResultList {
public:
    explicit ListWidgetResults(QListWidget* list = nullptr, PaintPacing pacing = PaintPacing())
        : list_(list), pacing_(std::move(pacing)) {}
    int count() const override;
    QString entry(int index) const override;
    void append(const QString& text) override;
    void clear() override;

    // A command that adds many lines while it runs, and keeps the list painting meanwhile.
    // Its lines are held and go into the list together at each paint, so that the list
    // takes them in one step rather than one by one; count() and entry() include them. At
    // the end of the run every held line is in the list, the list shows its last line, and
    // it is painted as soon as the window handles events again.
    class LiveRun {
    public:
        explicit LiveRun(ListWidgetResults& results);
        ~LiveRun();
        LiveRun(const LiveRun&) = delete;
        LiveRun& operator=(const LiveRun&) = delete;

    private:
        ListWidgetResults& results_;
    };
    // After each line of a run: puts the held lines into the list, scrolls to the last line
    // and paints the list, without handling any input, when the pacing says a paint is due.
    void repaintNow();
    // The same, whatever the pacing says.
    void showLatest();

private:
    void addHeldLines();

    QListWidget* list_;
    PaintPacing pacing_;
    bool holding_ = false;
    QStringList held_;
};

} // namespace ui
