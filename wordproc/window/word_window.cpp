#include "wordproc/window/word_window.h"

#include "platform/twips.h"
#include "word/word.h"
#include "wordproc/engine/word_instance.h"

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
    if (text.endsWith(QChar(paragraphMark)))
        text.chop(1);
    const auto plain = [](QString piece) {
        piece.replace(QChar(paragraphMark), QChar(QChar::ParagraphSeparator));
        piece.replace(u'\v', QChar(QChar::LineSeparator));
        return piece;
    };
    qsizetype position = 0;
    for (const StoryRun& run : story.runs) {
        if (run.start >= text.size())
            break;
        cursor.insertText(plain(text.mid(position, run.start - position)), QTextCharFormat());
        QTextCharFormat format;
        if (run.format.color)
            format.setForeground(QColor(*run.format.color));
        if (run.format.bold)
            format.setFontWeight(QFont::Bold);
        cursor.insertText(plain(text.mid(run.start, run.length)), format);
        position = run.start + run.length;
    }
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
    platform::nameControl(documentList_, QStringLiteral("documentList"));
    documentView_ = new QTextEdit(splitter);
    platform::nameControl(documentView_, QStringLiteral("documentView"));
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

    connect(documentList_, &QListWidget::currentRowChanged, this, &WordWindow::activateRow);
    connect(&instance_, &WordInstance::documentsChanged, this, &WordWindow::refresh);
    refresh();
}

InstanceViewFactory WordWindow::factory() {
    return [](WordInstance& instance) { return std::make_unique<WordWindow>(instance); };
}

void WordWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (stale_)
        refresh();
}

void WordWindow::refresh() {
    stale_ = !isVisible();
    if (stale_)
        return;
    const QSignalBlocker blocker(documentList_);
    documentList_->clear();
    for (const auto& document : instance_.documents())
        documentList_->addItem(document->fullName() +
                               (document->isModified() ? QStringLiteral(" *") : QString()));
    if (instance_.documents().isEmpty()) {
        documentView_->clear();
        return;
    }
    documentList_->setCurrentRow(0);
    showStory(*documentView_, instance_.documents().first()->story());
}

void WordWindow::activateRow(int row) {
    if (row > 0 && row < instance_.documents().size())
        instance_.activate(instance_.documents()[row]);
}

void WordWindow::saveActive() {
    if (instance_.documents().isEmpty())
        return;
    try {
        instance_.documents().first()->save();
    } catch (const word::AutomationError& error) {
        statusBar()->showMessage(error.message());
    }
}

void WordWindow::closeActive() {
    if (!instance_.documents().isEmpty())
        instance_.close(instance_.documents().first());
}

void WordWindow::hideWindow() {
    instance_.setVisible(false);
}

} // namespace wordproc
