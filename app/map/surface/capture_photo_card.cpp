/*
 * Turns a captured photo into a JPEG with either an information card below it or, when there is no
 * date text, a QR badge in its corner. The photo is decoded and turned, a layout or badge size is
 * worked out, the QR builder is asked for a code of that size, and the result is painted and
 * encoded. An undecodable photo throws, while a failed encoding returns the input bytes. The code
 * also draws QR pictures with a logo in the middle, which is read once and kept under a mutex.
 */
#include "map/surface/capture_photo_card.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "map/surface/capture_card_layout.h"
#include "platform/core/log.h"
#include "user_data/account/core/qr_code_matrix.h"

namespace orvane::map {
namespace {

constexpr int kJpegQuality = 92;

// Brings any count into 0 to 3, negative ones included: -1 becomes 3 and 5 becomes 1.
int normalTurns(int quarterTurns) { return ((quarterTurns % 4) + 4) % 4; }

// Draws the decoded photo turned clockwise by the quarter turns so that it
// fills width × height at the painter's origin.
void drawTurnedPhoto(QPainter& painter, const QImage& photo, int quarterTurns, double width, double height) {
  // The transforms act on the photo in reverse order: its centre moves to the origin, it is
  // rotated there, then moved to the middle of the target. Nothing is scaled, so width and height
  // must already be those of the turned photo.
  painter.save();
  painter.translate(width / 2, height / 2);
  painter.rotate(normalTurns(quarterTurns) * 90.0);
  painter.translate(-photo.width() / 2.0, -photo.height() / 2.0);
  painter.drawImage(0, 0, photo);
  painter.restore();
}

QImage decodePhoto(const std::string& photo) {
  const QImage decoded =
      QImage::fromData(reinterpret_cast<const uchar*>(photo.data()), static_cast<int>(photo.size()));
  if (decoded.isNull()) throw std::runtime_error("the captured photo cannot be decoded");
  return decoded;
}

struct KeptLogo {
  std::mutex mutex;
  std::optional<QImage> image;
};

KeptLogo& keptLogo() {
  static KeptLogo kept;
  return kept;
}

QImage readLogo(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) throw std::runtime_error(path.toStdString() + ": not a readable SVG picture");
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the SVG is rendered over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
  }
  QImage image = QImage::fromData(bytes);
  if (image.isNull()) throw std::runtime_error(path.toStdString() + ": not a readable picture");
  return image;
}

}  // namespace

CapturePhotoCardSettings& capturePhotoCardSettings() {
  static CapturePhotoCardSettings settings;
  return settings;
}

// Widths of 800, 1000 and 4000 give 220, 260 and 460.
double captureQrBadgeSize(double width) { return std::clamp(0.26 * width, 220.0, 460.0); }

// Answers none when the conversion or the encoder fails; both composers then fall back to the
// photo they were given. The metadata is written into the finished JPEG, since the painted image
// carries none of the photo's own.
std::optional<std::string> encodeCaptureJpeg(const QImage& image,
                                             const std::optional<common::PhotoExifInfo>& metadata) {
  const QImage raster = image.convertToFormat(QImage::Format_RGBA8888);
  if (raster.isNull()) return std::nullopt;
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!raster.save(&buffer, "JPG", kJpegQuality)) return std::nullopt;
  std::string jpeg(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  if (metadata) return common::withPhotoExif(jpeg, *metadata);
  return jpeg;
}

std::string composeCapturePhotoWithCard(const std::string& photo, const CaptureCardContent& content,
                                        const CaptureQrBuilder& qrBuilder, const std::optional<QImage>& logo,
                                        const std::optional<common::PhotoExifInfo>& metadata, int quarterTurns) {
  const QImage decoded = decodePhoto(photo);
  // An odd number of quarter turns swaps the sides: a 4000 × 3000 photo turned once is handled as
  // 3000 × 4000.
  const bool turned = normalTurns(quarterTurns) % 2 == 1;
  const double w = turned ? decoded.height() : decoded.width();
  const double h = turned ? decoded.width() : decoded.height();
  if (content.dateTimeText.empty()) {
    return composeCapturePhotoWithQrBadge(decoded, quarterTurns, w, h, qrBuilder, metadata, photo);
  }
  // The shorter side is 400 units, so the card keeps its proportions at any resolution: 3000 ×
  // 4000 gives a unit of 7.5, a margin of 75 and a card 3150 wide.
  const double u = std::min(w, h) / 400;
  const double margin = 10 * u;
  const double cardWidth = w + 2 * margin;
  std::optional<CaptureCardRowLayout> rowLayout;
  std::optional<CaptureCardStackedLayout> stackedLayout;
  double footer = 0;
  double qrSize = 0;
  // A square photo takes the stacked layout.
  if (h < w) {
    rowLayout.emplace(content, u, cardWidth);
    footer = rowLayout->footerHeight;
    qrSize = rowLayout->qrSize;
  } else {
    stackedLayout.emplace(content, u, cardWidth);
    footer = stackedLayout->footerHeight;
    qrSize = stackedLayout->qrSize;
  }
  // The layout comes first because it decides the size of the code. An unset builder, or one that
  // answers none, gives a card without a plate.
  std::optional<QImage> qr = qrBuilder ? qrBuilder(qrSize) : std::nullopt;
  // The margin is added once to the height, above the photo; below it the card starts directly and
  // brings its own spacing.
  QImage picture(static_cast<int>(std::lround(cardWidth)), static_cast<int>(std::lround(h + margin + footer)),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(kCaptureCardWhite));
  {
    // The painter lives in its own block so that it has finished with the picture before the
    // encoder reads it.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.save();
    painter.translate(margin, margin);
    drawTurnedPhoto(painter, decoded, quarterTurns, w, h);
    painter.restore();
    if (rowLayout) rowLayout->paint(painter, logo, qr, h + margin);
    if (stackedLayout) stackedLayout->paint(painter, logo, qr, h + margin);
  }
  qr.reset();
  std::optional<std::string> encoded = encodeCaptureJpeg(picture, metadata);
  return encoded ? std::move(*encoded) : photo;
}

// The badge sits at the bottom right: for a width of 3000 its side is 460 and its margin 105, so
// the plate starts 565 pixels from the right and bottom edges. Without a code the turned photo is
// encoded alone.
std::string composeCapturePhotoWithQrBadge(const QImage& decoded, int quarterTurns, double width, double height,
                                           const CaptureQrBuilder& qrBuilder,
                                           const std::optional<common::PhotoExifInfo>& metadata,
                                           const std::string& photo) {
  QImage picture(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::black);
  const double side = captureQrBadgeSize(width);
  std::optional<QImage> qr = qrBuilder ? qrBuilder(side) : std::nullopt;
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawTurnedPhoto(painter, decoded, quarterTurns, width, height);
    if (qr && !qr->isNull()) {
      const double margin = 0.035 * width;
      const QRectF plate(width - margin - side, height - margin - side, side, side);
      const double radius = 0.12 * side;
      painter.setRenderHint(QPainter::Antialiasing);
      // A soft shadow: a few widening, fading rounded squares under the plate.
      painter.setPen(Qt::NoPen);
      // The squares are drawn from the widest to the narrowest, so their faint blacks add up
      // towards the plate. With a side of 460 they reach out 18.4, 13.8, 9.2 and 4.6 pixels, all
      // shifted down by 4.6.
      for (int step = 4; step >= 1; --step) {
        const double spread = step * 0.01 * side;
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(plate.adjusted(-spread, -spread + 0.01 * side, spread, spread + 0.01 * side),
                                radius + spread, radius + spread);
      }
      painter.setBrush(QColor(kCaptureCardWhite));
      painter.drawRoundedRect(plate, radius, radius);
      const double inset = 0.08 * side;
      painter.drawImage(plate.adjusted(inset, inset, -inset, -inset), *qr);
    }
  }
  qr.reset();
  std::optional<std::string> encoded = encodeCaptureJpeg(picture, metadata);
  return encoded ? std::move(*encoded) : photo;
}

// The lock is held during the read, so concurrent callers wait and share one result. Only a
// success is kept; a failure is logged, answers none and is tried again on the next call.
std::optional<QImage> loadQrLogo() {
  KeptLogo& kept = keptLogo();
  const std::lock_guard lock(kept.mutex);
  if (kept.image) return kept.image;
  try {
    kept.image = readLogo(QString::fromStdString(capturePhotoCardSettings().logoAsset));
  } catch (const std::exception& error) {
    platform::logLine(std::string("capture QR logo load failed: ") + error.what());
  }
  return kept.image;
}

void resetQrLogoForTesting() {
  KeptLogo& kept = keptLogo();
  const std::lock_guard lock(kept.mutex);
  kept.image.reset();
}

// The logo covers the middle modules, which the high error correction level has to make up for.
// Its disc is 0.24 of the code's width across, about 4.5% of its area, so enlarging it uses up
// that reserve.
QImage renderQrCodeImage(const std::string& text, const std::optional<QImage>& logo, double size) {
  const int side = std::max(1, static_cast<int>(std::lround(size)));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(kCaptureCardWhite));
  const user_data::QrCodeMatrix matrix = user_data::encodeQrCode(text, user_data::QrErrorCorrection::high);
  QPainter painter(&image);
  const double inset = 0.06 * size;
  // Modules may have a fractional size: 33 modules at size 500 leave 440 pixels after the insets,
  // about 13.3 each.
  const double module = (size - 2 * inset) / matrix.size;
  const QColor ink(kCaptureCardInk);
  // Without antialiasing neighbouring modules share their edges: no seams.
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      if (!matrix.isDark(row, column)) continue;
      painter.fillRect(QRectF(inset + column * module, inset + row * module, module, module), ink);
    }
  }
  if (logo && !logo->isNull()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // 0.88 is the share of the picture left between the two insets of 0.06, and has to follow them
    // if they change.
    const double r = 0.12 * 0.88 * size;
    const QPointF centre(size / 2, size / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kCaptureCardWhite));
    painter.drawEllipse(centre, r, r);
    QColor ring(kCaptureCardInk);
    ring.setAlphaF(0.15);
    painter.setPen(QPen(ring, 0.006 * size));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, r, r);
    // Less than the disc's diameter of 2r, which leaves a white rim of 0.18r around the
    // round-clipped logo.
    const double logoSide = 1.64 * r;
    const QRectF box(centre.x() - logoSide / 2, centre.y() - logoSide / 2, logoSide, logoSide);
    QPainterPath clip;
    clip.addEllipse(box);
    painter.setClipPath(clip);
    painter.drawImage(box, *logo);
  }
  return image;
}

CaptureQrBuilder productPageQrBuilder(std::optional<QImage> logo) {
  // The address is copied now, so a later change of the settings does not reach a builder already
  // made.
  const std::string address = capturePhotoCardSettings().productPageUrl;
  return [address, logo = std::move(logo)](double size) -> std::optional<QImage> {
    return renderQrCodeImage(address, logo, size);
  };
}

}  // namespace orvane::map
