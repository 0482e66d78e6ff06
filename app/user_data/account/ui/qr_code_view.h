#pragma once

#include <QWidget>
#include <string>

#include "user_data/account/core/qr_code_matrix.h"

namespace orvane::user_data {

// A QR code drawn black on a white rounded square (radius 16, padding 16)
// whose code area is `codeSide` logical pixels wide; nothing for an empty text.
class QrCodeView : public QWidget {
 public:
  explicit QrCodeView(int codeSide = 240, QWidget* parent = nullptr);

  // Re-encodes only when the text changed.
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int codeSide_;
  std::string text_;
  QrCodeMatrix matrix_;
};

}  // namespace orvane::user_data
