/*
 * Checks the QR encoder by the structure of its output rather than by decoding it: the side
 * length, the number of modules, the three corner patterns, and how the side grows with the text
 * and with the error correction level.
 */
#include "user_data/account/core/qr_code_matrix.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvane::user_data {
namespace {

// The three finder patterns: a dark 7 x 7 ring around a light ring and a dark
// 3 x 3 core, at three corners.
bool hasFinderAt(const QrCodeMatrix& matrix, int top, int left) {
  // The light ring is where neither ring nor core holds. Comparing for equality catches a dark
  // module there as well as a missing dark one.
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      const bool ring = r == 0 || r == 6 || c == 0 || c == 6;
      const bool core = r >= 2 && r <= 4 && c >= 2 && c <= 4;
      if (matrix.isDark(top + r, left + c) != (ring || core)) return false;
    }
  }
  return true;
}

TEST(QrCodeMatrix, EncodesALoginCodeWithItsFinderPatterns) {
  const QrCodeMatrix matrix = encodeQrCode("orvanelogin:k3Jd82mQ:5f0c9a7e21b4d6c8e0f1a2b3");
  ASSERT_GE(matrix.size, 21);
  EXPECT_EQ((matrix.size - 17) % 4, 0) << "a QR version's side is 17 + 4 * version";
  EXPECT_EQ(matrix.dark.size(), static_cast<std::size_t>(matrix.size * matrix.size));
  EXPECT_TRUE(hasFinderAt(matrix, 0, 0));
  EXPECT_TRUE(hasFinderAt(matrix, 0, matrix.size - 7));
  EXPECT_TRUE(hasFinderAt(matrix, matrix.size - 7, 0));
}

TEST(QrCodeMatrix, LongerTextsTakeLargerCodesAndTooLongOnesFail) {
  EXPECT_LT(encodeQrCode("short").size, encodeQrCode(std::string(300, 'x')).size);
  // Lower-case letters need byte mode, which holds at most 2953 characters in the largest QR code,
  // so 4000 cannot fit at any level.
  EXPECT_THROW(encodeQrCode(std::string(4000, 'x')), std::invalid_argument);
}

TEST(QrCodeMatrix, StrongerErrorCorrectionTakesLargerCodes) {
  const std::string text = "https://orvane.app/desktop?from=capture&lens=26mm";
  int previous = 0;
  for (const QrErrorCorrection level : {QrErrorCorrection::low, QrErrorCorrection::medium,
                                        QrErrorCorrection::quartile, QrErrorCorrection::high}) {
    const QrCodeMatrix matrix = encodeQrCode(text, level);
    // Neighbouring levels may need the same version, so equal sides pass here; real growth is only
    // demanded between the lowest and the highest level.
    EXPECT_GE(matrix.size, previous) << static_cast<int>(level);
    previous = matrix.size;
  }
  EXPECT_GT(encodeQrCode(text, QrErrorCorrection::high).size, encodeQrCode(text, QrErrorCorrection::low).size);
}

}  // namespace
}  // namespace orvane::user_data
