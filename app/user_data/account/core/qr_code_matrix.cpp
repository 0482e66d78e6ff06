/*
 * Encodes a text with libqrencode and copies the library's symbol into a QrCodeMatrix, so that
 * callers need neither its types nor its memory rules.
 */
#include "user_data/account/core/qr_code_matrix.h"

#include <qrencode.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace orvane::user_data {

namespace {

QRecLevel levelOf(QrErrorCorrection level) {
  switch (level) {
    case QrErrorCorrection::low: return QR_ECLEVEL_L;
    case QrErrorCorrection::medium: return QR_ECLEVEL_M;
    case QrErrorCorrection::quartile: return QR_ECLEVEL_Q;
    case QrErrorCorrection::high: return QR_ECLEVEL_H;
  }
  // Reached only by a value outside the enumerators.
  return QR_ECLEVEL_M;
}

}  // namespace

QrCodeMatrix encodeQrCode(std::string_view text, QrErrorCorrection level) {
  const std::string data(text);
  // Version 0 lets the library choose the size. The deleter frees the symbol on every way out,
  // also when resize() throws.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                        levelOf(level)),
      &QRcode_free);
  if (!code) throw std::invalid_argument("The text does not fit into a QR code (" + std::to_string(data.size()) + " bytes).");
  QrCodeMatrix matrix;
  matrix.size = code->width;
  matrix.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
  // Bit 0 of a module's byte is its colour; the other bits describe its role in the symbol and are
  // masked off.
  for (std::size_t i = 0; i < matrix.dark.size(); ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
  return matrix;
}

}  // namespace orvane::user_data
