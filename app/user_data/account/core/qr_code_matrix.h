#pragma once

#include <string_view>
#include <vector>

namespace orvane::user_data {

// The dark and light modules of a QR code, row by row, without a quiet zone.
struct QrCodeMatrix {
  int size = 0;  // modules per side
  std::vector<bool> dark;  // size * size, row-major

  bool isDark(int row, int column) const { return dark[static_cast<std::size_t>(row * size + column)]; }
};

// How much of a QR code may be lost and still read: about 7, 15, 25 or 30 %.
enum class QrErrorCorrection { low, medium, quartile, high };

// The QR code of `text` (8-bit mode, the given error correction level, the
// smallest version that holds it). Fails with std::invalid_argument when the
// text does not fit into a QR code.
QrCodeMatrix encodeQrCode(std::string_view text, QrErrorCorrection level = QrErrorCorrection::medium);

}  // namespace orvane::user_data
