// How the word processor's window shows a compared document: deleted text struck through,
// inserted text underlined, each in its revision colour; common text plain.
#pragma once

#include "wordproc/compare/compared_document.h"

#include <QRgb>

class QTextEdit;

namespace wordproc {

inline constexpr QRgb deletedRevisionColor = 0xC00000;  // dark red
inline constexpr QRgb insertedRevisionColor = 0x0000C0; // dark blue

// Replaces the view's content. Positions in the view equal positions in `compared.text`.
void showCompared(QTextEdit& view, const ComparedDocument& compared);

// "3 changes", "1 change", "No changes".
QString changeCountText(int changes);

} // namespace wordproc
