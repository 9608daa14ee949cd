// Passing over the lines that two text files share byte for byte, many at a time, for the
// text compare's exact mode: such lines are equal pairs that report nothing.
#pragma once

#include "platform/text_files.h"

#include <QByteArrayView>
#include <QtGlobal>

namespace compare {

// How many whole lines the bytes hold, up to `most` of them, and where the last of them
// ends. A line ends at a CR whose next byte lies within the bytes as well (it says whether
// an LF belongs to the line end), so that a line counted here ends where a reader of the
// whole file ends it too.
struct WholeLines {
    qint64 count = 0;
    qsizetype bytes = 0; // up to and with the last counted line end
};
WholeLines wholeLines(QByteArrayView bytes, qint64 most);
// The end of all the whole lines the bytes hold, without counting them; 0 when none.
qsizetype wholeLinesEnd(QByteArrayView bytes);

// How many bytes at the start of `a` and `b` are the same.
qsizetype sharedPrefix(QByteArrayView a, QByteArrayView b);

// Both readers (which end lines at CR or CR LF and set no line length limit) are passed over
// the lines that come next in both with the same bytes and the same line ends; their last
// lines read are left behind. The first passes at most `most` lines and says how many; the
// second passes all of them, uncounted.
qint64 skipSharedLines(platform::TextReader& a, platform::TextReader& b, qint64 most);
void skipAllSharedLines(platform::TextReader& a, platform::TextReader& b);

} // namespace compare
