// Word's colour index numbers (wdColorIndex) and the colours they stand for.
#pragma once

#include <QRgb>
#include <optional>

namespace wordproc {

// 1 black, 2 blue, 3 turquoise, 4 bright green, 5 pink, 6 red, 7 yellow, 8 white, 9 dark
// blue, 10 teal, 11 green, 12 violet, 13 dark red, 14 dark yellow, 15 grey 50 %, 16 grey
// 25 %. 0 (automatic) and unknown numbers have no fixed colour.
inline std::optional<QRgb> colorOfIndex(int index) {
    static constexpr QRgb colors[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000,
                                      0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080,
                                      0x800000, 0x808000, 0x808080, 0xC0C0C0};
    if (index < 1 || index > 16)
        return std::nullopt;
    return colors[index - 1];
}

} // namespace wordproc
