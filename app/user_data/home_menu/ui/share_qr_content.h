#pragma once

#include <QByteArray>
#include <QWidget>

namespace orvane::user_data {

// The content of the share sheet's QR dialog: the QR image of the link to the
// current view (PNG bytes), without the link's text. Bytes that are no image
// leave the view empty (and are logged).
class ShareQrContent : public QWidget {
 public:
  explicit ShareQrContent(const QByteArray& png, QWidget* parent = nullptr);

  // Whether the image could be read.
  bool hasImage() const { return hasImage_; }

 private:
  bool hasImage_ = false;
};

}  // namespace orvane::user_data
