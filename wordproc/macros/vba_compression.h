// The run-length compression that VBA projects use for their dir stream and for the source
// text of every module: a signature byte, then chunks of at most 4096 decompressed bytes,
// each a sequence of literal bytes and copy tokens that repeat earlier bytes of the chunk.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace wordproc::vba {

// Throws FormatError when the container is damaged or would expand beyond `cap` bytes.
QByteArray decompress(QByteArrayView container, qint64 cap);

// A container whose chunks repeat earlier bytes through copy tokens (the longest match at
// every position, as Office's own compressor does). A chunk is stored raw only when its
// compressed form would not fit, which happens only for data without repetition: Office
// discards modules whose source comes in raw chunks.
QByteArray compress(QByteArrayView data);

} // namespace wordproc::vba
