// File names as the file system holds them (bytes) and as Verbex handles them (QString),
// mapped both ways without loss.
//
// A name is bytes; most are valid UTF-8, the locale's encoding, but an old tool or an
// unpacked archive may leave bytes that are not ("caf\xe9.docx" in Latin-1). Such a name must
// still be listed, opened and saved under its own bytes, so each byte of an invalid sequence
// maps to a lone low surrogate, U+DC00 plus the byte (U+DC80..U+DCFF), and back. A lone
// surrogate is no character: no valid UTF-8 decodes to one, so the mapping can never take a
// real character for an escaped byte (a private-use range could: names may hold those
// characters). Text without escaped bytes is plain UTF-8 both ways, as Qt itself maps it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// The name or path `bytes` as text: valid UTF-8 as its characters, every other byte as its
// escape. nameToBytes(nameFromBytes(b)) == b for every byte string b.
QString nameFromBytes(QByteArrayView bytes);

// The bytes of a name or path made by nameFromBytes, or typed by the user: characters as
// UTF-8, escapes as the bytes they stand for. A lone surrogate that is no escape (it cannot
// come from a file name) is written as U+FFFD.
QByteArray nameToBytes(QStringView name);

// True when `name` holds an escaped byte, so that Qt's own file classes cannot reach it.
bool hasEscapedBytes(QStringView name);

// The name as lists show it: each escaped byte as the replacement character U+FFFD.
QString displayName(QStringView name);

} // namespace platform
