/*
 * Draws the documents of a running instance and turns menu picks into calls on it. The window
 * keeps no list of its own: row 0 and documents().first() are the active document for showing,
 * saving, closing and stepping through changes. A change in the instance arrives as
 * documentsChanged and runs refresh(), which redraws a visible window and otherwise sets stale_
 * for showEvent() to act on. Picking a row goes the other way, through activateRow() to the
 * instance.
 */
#include "wordproc/window/word_window.h"

#include "platform/twips.h"
#include "word/word.h"
#include "wordproc/compare/revisions_docx.h"
#include "wordproc/engine/word_instance.h"
#include "wordproc/window/compared_view.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>

namespace wordproc {

namespace {

// The story as rich text: paragraph marks become paragraphs, runs their formatting.
void showStory(QTextEdit& view, const Story& story) {
    view.clear();
    QTextCursor cursor(view.document());
    QString text = story.text;
    // A QTextDocument starts with one paragraph, so a final mark would add an empty one: two
    // paragraphs each ending in a mark need only the mark between them.
    if (text.endsWith(QChar(paragraphMark)))
        text.chop(1);
    // Both replacements swap one character for one, so text keeps its length. insertText() starts
    // a new paragraph at a ParagraphSeparator, while a LineSeparator breaks the line within it.
    const auto plain = [](QString piece) {
        piece.replace(QChar(paragraphMark), QChar(QChar::ParagraphSeparator));
        piece.replace(u'\v', QChar(QChar::LineSeparator));
        return piece;
    };
    qsizetype position = 0;
    // Relies on runs being in order and not overlapping, as position only follows the last run's
    // end. With ten characters and one run at 4 of length 3, this inserts 0 to 3 plain and 4 to 6
    // formatted, and the tail after the loop adds 7 to 9.
    for (const StoryRun& run : story.runs) {
        // A run can start on the paragraph mark chopped above, and then has nothing left to show.
        if (run.start >= text.size())
            break;
        // The empty format is passed explicitly so that the gap does not take on the colour or
        // bold of the run before it.
        cursor.insertText(plain(text.mid(position, run.start - position)), QTextCharFormat());
        QTextCharFormat format;
        if (run.format.color)
            format.setForeground(QColor(*run.format.color));
        if (run.format.bold)
            format.setFontWeight(QFont::Bold);
        cursor.insertText(plain(text.mid(run.start, run.length)), format);
        position = run.start + run.length;
    }
    // A run that covered the chopped mark leaves position past the end, and there is no tail to
    // add.
    if (position < text.size())
        cursor.insertText(plain(text.mid(position)), QTextCharFormat());
}

} // namespace

WordWindow::WordWindow(WordInstance& instance) : instance_(instance) {
    setObjectName(QStringLiteral("WordWindow"));
    setWindowTitle(QStringLiteral("Verbex Word Processor"));
    resize(800, 600);

    auto* splitter = new QSplitter(this);
    documentList_ = new QListWidget(splitter);
    platform::nameControl(documentList_, QStringLiteral("documentList"),
                          QStringLiteral("Open documents"));
    documentView_ = new QTextEdit(splitter);
    platform::nameControl(documentView_, QStringLiteral("documentView"),
                          QStringLiteral("Document text"));
    documentView_->setReadOnly(true);
    splitter->setStretchFactor(1, 3);
    setCentralWidget(splitter);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* save = file->addAction(QStringLiteral("&Save"), this, &WordWindow::saveActive);
    save->setObjectName(QStringLiteral("mnuSave"));
    QAction* close = file->addAction(QStringLiteral("&Close"), this, &WordWindow::closeActive);
    close->setObjectName(QStringLiteral("mnuClose"));
    file->addSeparator();
    QAction* hide = file->addAction(QStringLiteral("&Hide"), this, &WordWindow::hideWindow);
    hide->setObjectName(QStringLiteral("mnuHide"));

    QMenu* review = menuBar()->addMenu(QStringLiteral("&Review"));
    review->setObjectName(QStringLiteral("mnuReview"));
    QAction* next =
        review->addAction(QStringLiteral("&Next Change"), this, &WordWindow::nextChange);
    next->setObjectName(QStringLiteral("mnuNextChange"));
    next->setShortcut(QKeySequence(Qt::Key_F7));
    QAction* previous =
        review->addAction(QStringLiteral("&Previous Change"), this, &WordWindow::previousChange);
    previous->setObjectName(QStringLiteral("mnuPreviousChange"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7));

    changeCount_ = new QLabel(this);
    platform::nameControl(changeCount_, QStringLiteral("changeCount"), QStringLiteral("Changes"));
    statusBar()->addPermanentWidget(changeCount_);
    askSaveName = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save Compared Document"),
                                            suggested, QStringLiteral("Word Document (*.docx)"));
    };

    connect(documentList_, &QListWidget::currentRowChanged, this, &WordWindow::activateRow);
    connect(&instance_, &WordInstance::documentsChanged, this, &WordWindow::refresh);
    // The window is still hidden here, so this only sets stale_; the first showEvent() fills it.
    refresh();
}

InstanceViewFactory WordWindow::factory() {
    return [](WordInstance& instance) { return std::make_unique<WordWindow>(instance); };
}

void WordWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt marks the widget visible before it sends the show event, so refresh() does the full
    // redraw here and clears stale_.
    if (stale_)
        refresh();
}

void WordWindow::refresh() {
    stale_ = !isVisible();
    if (stale_)
        return;
    // Rebuilding the list can change its current row. Blocking the signal keeps that from reaching
    // activateRow() and activating a document halfway through.
    const QSignalBlocker blocker(documentList_);
    documentList_->clear();
    for (const auto& document : instance_.documents())
        documentList_->addItem(document->fullName() +
                               (document->isModified() ? QStringLiteral(" *") : QString()));
    changeCount_->clear();
    if (instance_.documents().isEmpty()) {
        documentView_->clear();
        return;
    }
    documentList_->setCurrentRow(0);
    const OpenDocument& active = *instance_.documents().first();
    if (const ComparedDocument* compared = active.comparison()) {
        showCompared(*documentView_, *compared);
        changeCount_->setText(changeCountText(compared->changeCount));
    } else {
        showStory(*documentView_, active.story());
    }
}

void WordWindow::activateRow(int row) {
    // Row 0 is already active and -1 means no current row, so neither is passed on. With three
    // documents, only rows 1 and 2 activate one.
    if (row > 0 && row < instance_.documents().size())
        instance_.activate(instance_.documents()[row]);
}

void WordWindow::saveActive() {
    if (instance_.documents().isEmpty())
        return;
    if (instance_.documents().first()->comparison()) {
        saveComparison();
        return;
    }
    // Qt does not support exceptions leaving a slot, so the failure ends here as a status bar
    // message.
    try {
        instance_.documents().first()->save();
    } catch (const word::AutomationError& error) {
        statusBar()->showMessage(error.message());
    }
}

// The compared document goes to a file of its own; its first file stays as it was.
void WordWindow::saveComparison() {
    // Holds the document itself, because the dialog runs its own event loop and the list may
    // change meanwhile; the save still goes to the document the name was asked for.
    const std::shared_ptr<OpenDocument> document = instance_.documents().first();
    const QString path = askSaveName(comparedFileName(document->fullName()));
    if (path.isEmpty())
        return;
    try {
        document->saveComparison(path);
        statusBar()->showMessage(QStringLiteral("Saved the compared document as %1").arg(path));
    } catch (const word::AutomationError& error) {
        statusBar()->showMessage(error.message());
    }
}

void WordWindow::nextChange() {
    selectChange(true);
}

void WordWindow::previousChange() {
    selectChange(false);
}

void WordWindow::selectChange(bool forward) {
    if (instance_.documents().isEmpty())
        return;
    const ComparedDocument* compared = instance_.documents().first()->comparison();
    if (!compared || compared->places.isEmpty())
        return;
    const QList<ChangePlace>& places = compared->places;
    const QTextCursor current = documentView_->textCursor();
    qsizetype chosen = -1;
    // A change starting right at the cursor counts only when nothing is selected, so the first
    // step does not skip it and the next moves on. With changes at 0 to 5 and 9 to 12 and the
    // cursor at 0, three steps choose the first, the second, then the first again by wrapping.
    if (forward) {
        for (qsizetype i = 0; i < places.size() && chosen < 0; ++i)
            if (places[i].start > current.selectionStart() ||
                (places[i].start == current.selectionStart() && !current.hasSelection()))
                chosen = i;
        if (chosen < 0)
            chosen = 0;
    } else {
        // Searches from the last change down for one that starts strictly earlier, so a selected
        // change is not chosen again. From 9 this finds the change at 0; from 0 it finds none and
        // wraps to the last.
        for (qsizetype i = places.size() - 1; i >= 0 && chosen < 0; --i)
            if (places[i].start < current.selectionStart())
                chosen = i;
        if (chosen < 0)
            chosen = places.size() - 1;
    }
    QTextCursor cursor(documentView_->document());
    // characterCount() includes the document's closing paragraph separator, so one less is the
    // last valid cursor position. The limit matters for a change that runs past it, as
    // setPosition() refuses a position out of range.
    const int length = documentView_->document()->characterCount() - 1;
    cursor.setPosition(int(std::min<qsizetype>(places[chosen].start, length)));
    // The anchor stays at the change's start, which is what the next step reads as
    // selectionStart().
    cursor.setPosition(int(std::min<qsizetype>(places[chosen].end, length)),
                       QTextCursor::KeepAnchor);
    documentView_->setTextCursor(cursor);
    documentView_->ensureCursorVisible();
    statusBar()->showMessage(QStringLiteral("Change %1 of %2").arg(chosen + 1).arg(places.size()));
}

void WordWindow::closeActive() {
    if (!instance_.documents().isEmpty())
        instance_.close(instance_.documents().first());
}

void WordWindow::hideWindow() {
    // Goes through the instance instead of hiding the widget directly, so that the Visible
    // property programs read agrees with the screen.
    instance_.setVisible(false);
}

} // namespace wordproc
