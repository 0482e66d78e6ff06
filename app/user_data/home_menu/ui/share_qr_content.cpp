#include "user_data/home_menu/ui/share_qr_content.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/core/log.h"

namespace orvane::user_data {

namespace {
constexpr int kQrSize = 240;
}  // namespace

ShareQrContent::ShareQrContent(const QByteArray& png, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("shareQrContent"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  auto* image = new QLabel;
  image->setAlignment(Qt::AlignCenter);
  image->setMinimumSize(kQrSize, kQrSize);
  QPixmap pixmap;
  hasImage_ = pixmap.loadFromData(png, "PNG");
  if (hasImage_) {
    // A QR code is scaled without smoothing so that its modules stay sharp.
    image->setPixmap(pixmap.scaled(kQrSize, kQrSize, Qt::KeepAspectRatio, Qt::FastTransformation));
  } else {
    platform::logLine("[share] the QR image of the share link could not be read (" + std::to_string(png.size()) +
                      " bytes)");
  }
  layout->addWidget(image, 0, Qt::AlignCenter);
}

}  // namespace orvane::user_data
