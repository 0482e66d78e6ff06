#pragma once

#include <zbar.h>

#include <QImage>
#include <optional>
#include <string>

namespace orvane::testing {

// The text of the first QR code zbar finds in the picture; none without one.
// zbar is an independent reader of the codes the app draws; only the tests
// that include this header link it.
inline std::optional<std::string> readQrCode(const QImage& picture) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  // zbar wants rows without padding.
  std::string pixels;
  pixels.reserve(static_cast<std::size_t>(grey.width()) * grey.height());
  for (int row = 0; row < grey.height(); ++row) {
    pixels.append(reinterpret_cast<const char*>(grey.constScanLine(row)), static_cast<std::size_t>(grey.width()));
  }
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::Image image(static_cast<unsigned>(grey.width()), static_cast<unsigned>(grey.height()), "Y800", pixels.data(),
                    pixels.size());
  if (scanner.scan(image) <= 0) return std::nullopt;
  for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) return symbol->get_data();
  return std::nullopt;
}

}  // namespace orvane::testing
