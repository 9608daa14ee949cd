/*
 * Builds the settings window and reads its boxes back as a TextCompareSettings. The constructor
 * puts two name boxes, two range frames and the options into one grid. The frame builders fill the
 * member pointers on the way, so they must run before the click rules are connected and before
 * settings() is called. The menu command only emits startRequested(); the choices are neither
 * checked nor run here, and settings() gives the state of the boxes at the moment it is called.
 */
#include "compare/text_compare_window.h"

#include "platform/twips.h"
#include "ui/menu_table.h"
#include "ui/twips_layout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

namespace compare {

namespace {

// Six places, each an optional digit, shown as "_" while empty.
const QString kRangeMask = QStringLiteral("000000;_");

QLineEdit* nameBox(const QString& name, const QString& readerName, const QString& text,
                   QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    platform::nameControl(box, name, readerName);
    // Disabled, so the name is shown but cannot be edited or reached with Tab.
    box->setEnabled(false);
    return box;
}

} // namespace

TextCompareWindow::TextCompareWindow(const QString& name1, const QString& name2, QWidget* parent)
    : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTextCmp"));
    setWindowTitle(QStringLiteral("Verbex Text Compare - Variable Entry"));
    // Closing deletes the window, so it must be created with new and not used after a close.
    // Hiding keeps it alive, and its boxes keep their values.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* grid = new QGridLayout(client);
    grid->addWidget(nameBox(QStringLiteral("frmName1"), QStringLiteral("File 1"), name1, client), 0,
                    0);
    grid->addWidget(nameBox(QStringLiteral("frmName2"), QStringLiteral("File 2"), name2, client), 0,
                    1);
    // fileFrame() fills file1_ and file2_ through its reference parameter; rangeOf() later reads
    // the boxes through them.
    grid->addWidget(fileFrame(QStringLiteral("File 1"), QStringLiteral("F1"), file1_), 1, 0);
    grid->addWidget(fileFrame(QStringLiteral("File 2"), QStringLiteral("F2"), file2_), 1, 1);
    upperCaseBox_ =
        checkBox(QStringLiteral("ChkCase"), QStringLiteral("Convert to Upper Case"), client);
    grid->addWidget(upperCaseBox_, 2, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(percentageFrame(), 2, 1);
    // The percentage boxes are made column by column; Tab goes through them row by row.
    ui::orderTabsWhenShown(client);

    ui::addCommands(menuBar(),
                    {{"mnuExit", "&Exit and Start Compare", [this] { emit startRequested(); }}});

    // One call handles clicks on its first argument only, so each box of a group needs its own
    // line. Clicking 50% while 25% is ticked leaves just 50%. Clicking a ticked box again unticks
    // it, so a group can also end with nothing chosen. "Ignore spaces" belongs to neither group
    // and combines freely.
    excludeOnClick(byLineBox_, {byDocumentBox_});
    excludeOnClick(byDocumentBox_, {byLineBox_});
    excludeOnClick(below25Box_, {below50Box_, below75Box_});
    excludeOnClick(below50Box_, {below25Box_, below75Box_});
    excludeOnClick(below75Box_, {below50Box_, below25Box_});
}

QGroupBox* TextCompareWindow::fileFrame(const QString& caption, const QString& prefix,
                                        RangeBoxes& boxes) {
    auto* frame = new QGroupBox(caption);
    auto* layout = new QGridLayout(frame);
    // Each box is read with its frame's caption, so File 1's and File 2's boxes differ.
    auto rangeBox = [&](int row, const char* name, const char* label, const char* initial) {
        auto* box = new QLineEdit(frame);
        // Prefix and name make the object name, "F1" and "StartRec" giving "F1StartRec". This line
        // needs the frame's caption, which the label declared below hides under the same name.
        platform::nameControl(box, prefix + QString::fromLatin1(name),
                              caption + u' ' + QString::fromLatin1(label));
        box->setInputMask(kRangeMask);
        box->setText(QString::fromLatin1(initial));
        auto* caption = new QLabel(QString::fromLatin1(label), frame);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBuddy(box);
        layout->addWidget(caption, row, 0);
        layout->addWidget(box, row, 1);
        return box;
    };
    boxes.startRecord = rangeBox(0, "StartRec", "Start at record #", "000001");
    boxes.endRecord = rangeBox(1, "EndRec", "End at record #", "999999");
    boxes.startColumn = rangeBox(2, "StartCol", "Start at column #", "000001");
    boxes.endColumn = rangeBox(3, "EndCol", "End at column #", "999999");
    return frame;
}

QGroupBox* TextCompareWindow::percentageFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Percentage Match"));
    auto* layout = new QGridLayout(frame);
    byLineBox_ = checkBox(QStringLiteral("ChkLine"), QStringLiteral("By line"), frame);
    byDocumentBox_ = checkBox(QStringLiteral("ChkDoc"), QStringLiteral("By document"), frame);
    ignoreSpacesBox_ =
        checkBox(QStringLiteral("ChkSpaces"), QStringLiteral("Ignore spaces"), frame);
    below25Box_ = checkBox(QStringLiteral("Chk25"), QStringLiteral("25%"), frame);
    below50Box_ = checkBox(QStringLiteral("Chk50"), QStringLiteral("50%"), frame);
    below75Box_ = checkBox(QStringLiteral("Chk75"), QStringLiteral("75%"), frame);
    // Left-aligned, so a box is as wide as its caption and a click beside it is no click on it.
    const QCheckBox* places[3][2] = {
        {byLineBox_, below25Box_}, {byDocumentBox_, below50Box_}, {ignoreSpacesBox_, below75Box_}};
    // The table holds pointers to const while addWidget() takes a plain QWidget*, hence the cast;
    // the boxes themselves are not const objects.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column)
            layout->addWidget(const_cast<QCheckBox*>(places[row][column]), row, column,
                              Qt::AlignLeft);
    }
    return frame;
}

QCheckBox* TextCompareWindow::checkBox(const QString& name, const QString& caption,
                                       QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

void TextCompareWindow::excludeOnClick(QCheckBox* clicked,
                                       std::initializer_list<QCheckBox*> cleared) {
    // `clicked` comes from the user only; setChecked below does not emit it.
    const QList<QCheckBox*> others(cleared);
    // The lambda runs long after this call has returned, when the array behind `cleared` is gone,
    // so it captures its own list of the pointers. With `this` as the context, the connection ends
    // with the window.
    connect(clicked, &QCheckBox::clicked, this, [others] {
        for (QCheckBox* other : others)
            other->setChecked(false);
    });
}

FileRange TextCompareWindow::rangeOf(const RangeBoxes& boxes) {
    // The values go into FileRange by position, so their order must follow its fields. The initial
    // "000001" gives 1, and an emptied box gives 0, not the default of the field.
    return {rangeBoxValue(boxes.startRecord->text()), rangeBoxValue(boxes.endRecord->text()),
            rangeBoxValue(boxes.startColumn->text()), rangeBoxValue(boxes.endColumn->text())};
}

TextCompareSettings TextCompareWindow::settings() const {
    // Every field is overwritten from a box below, so no default of the struct gets through. An
    // option added to the struct needs its own line here, or the run would see the default
    // whatever the user ticked.
    TextCompareSettings s;
    s.file1 = rangeOf(file1_);
    s.file2 = rangeOf(file2_);
    s.upperCase = upperCaseBox_->isChecked();
    s.byLine = byLineBox_->isChecked();
    s.byDocument = byDocumentBox_->isChecked();
    s.ignoreSpaces = ignoreSpacesBox_->isChecked();
    s.below25 = below25Box_->isChecked();
    s.below50 = below50Box_->isChecked();
    s.below75 = below75Box_->isChecked();
    return s;
}

} // namespace compare
