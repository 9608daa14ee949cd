#include "compare/shared_lines.h"

#include <algorithm>
#include <cstring>

namespace compare {

namespace {
// Each reader is asked for this much at a time: large enough that a call covers thousands
// of lines, small enough to stay in the processor's cache.
constexpr qsizetype kLookAhead = 256 * 1024;

// The bytes that come next in both readers alike.
QByteArrayView sharedAhead(platform::TextReader& a, platform::TextReader& b) {
    const QByteArrayView aheadA = a.readAhead(kLookAhead);
    return aheadA.first(sharedPrefix(aheadA, b.readAhead(kLookAhead)));
}

// Where the line whose end mark begins with the CR at `cr` ends.
qsizetype afterLineEnd(QByteArrayView bytes, qsizetype cr) {
    return bytes[cr + 1] == '\n' ? cr + 2 : cr + 1;
}

// Where a counted line end's CR may lie: anywhere but the last byte.
QByteArrayView lineEndPlaces(QByteArrayView bytes) {
    return bytes.isEmpty() ? bytes : bytes.first(bytes.size() - 1);
}

} // namespace

WholeLines wholeLines(QByteArrayView bytes, qint64 most) {
    const QByteArrayView places = lineEndPlaces(bytes);
    WholeLines lines;
    for (qsizetype from = 0; lines.count < most; ++lines.count) {
        const qsizetype cr = places.indexOf('\r', from);
        if (cr < 0)
            break;
        lines.bytes = afterLineEnd(bytes, cr);
        from = cr + 1;
    }
    return lines;
}

qsizetype wholeLinesEnd(QByteArrayView bytes) {
    const qsizetype cr = lineEndPlaces(bytes).lastIndexOf('\r');
    return cr < 0 ? 0 : afterLineEnd(bytes, cr);
}

qsizetype sharedPrefix(QByteArrayView a, QByteArrayView b) {
    const qsizetype length = std::min(a.size(), b.size());
    // Whole steps compare fast; the step that differs is searched byte by byte.
    constexpr qsizetype kStep = 4096;
    qsizetype same = 0;
    while (same + kStep <= length && std::memcmp(a.data() + same, b.data() + same, kStep) == 0)
        same += kStep;
    const auto differ = std::mismatch(a.begin() + same, a.begin() + length, b.begin() + same);
    return differ.first - a.begin();
}

qint64 skipSharedLines(platform::TextReader& a, platform::TextReader& b, qint64 most) {
    qint64 passed = 0;
    while (passed < most) {
        const WholeLines lines = wholeLines(sharedAhead(a, b), most - passed);
        if (lines.count == 0)
            break;
        a.skipAhead(lines.bytes);
        b.skipAhead(lines.bytes);
        passed += lines.count;
    }
    return passed;
}

void skipAllSharedLines(platform::TextReader& a, platform::TextReader& b) {
    while (const qsizetype end = wholeLinesEnd(sharedAhead(a, b))) {
        a.skipAhead(end);
        b.skipAhead(end);
    }
}

} // namespace compare
