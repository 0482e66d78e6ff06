/*
 * Encodes a text into a QR matrix when it changes and paints that matrix as black squares on a
 * white rounded card.
 */
#include "user_data/account/ui/qr_code_view.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::user_data {
namespace {

constexpr int kPadding = 16;
constexpr double kRadius = 16;

}  // namespace

QrCodeView::QrCodeView(int codeSide, QWidget* parent) : QWidget(parent), codeSide_(codeSide) {
  setFixedSize(sizeHint());
}

void QrCodeView::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // A login code is a few dozen bytes; only a text beyond every QR version fails.
  matrix_ = text_.empty() ? QrCodeMatrix{} : encodeQrCode(text_);
  update();
}

// With the default side of 240 this is 240 + 2 * 16 = 272 pixels each way, which the constructor
// fixes as the widget's size.
QSize QrCodeView::sizeHint() const { return QSize(codeSide_ + 2 * kPadding, codeSide_ + 2 * kPadding); }

void QrCodeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(card, Qt::white);
  // A matrix of size 0, as for an empty text, leaves the blank card.
  if (matrix_.size == 0) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The module size is seldom whole. For 29 modules on 240 pixels it is about 8.28: column 0 spans
  // 0 to 8, and column 3 spans 24 to 33, one pixel wider.
  const double module = static_cast<double>(codeSide_) / matrix_.size;
  for (int row = 0; row < matrix_.size; ++row) {
    for (int column = 0; column < matrix_.size; ++column) {
      if (!matrix_.isDark(row, column)) continue;
      // Whole-pixel edges so that neighbouring modules leave no seams.
      const int left = kPadding + static_cast<int>(column * module);
      const int top = kPadding + static_cast<int>(row * module);
      const int right = kPadding + static_cast<int>((column + 1) * module);
      const int bottom = kPadding + static_cast<int>((row + 1) * module);
      painter.fillRect(left, top, right - left, bottom - top, Qt::black);
    }
  }
}

}  // namespace orvane::user_data
