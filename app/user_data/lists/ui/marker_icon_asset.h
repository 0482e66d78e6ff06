#pragma once

#include <cstdint>
#include <optional>

#include <QPixmap>
#include <QWidget>

namespace orvane::user_data {

// A marker's icon: a 26 × 26 box with the icon's picture (markerIconAssetPath)
// centred at 85 % of the box, scaled to fit; an outlined place icon when the
// picture cannot be loaded.
class MarkerIconAsset : public QWidget {
 public:
  static constexpr int kBox = 26;
  static constexpr double kPictureShare = 0.85;

  explicit MarkerIconAsset(std::optional<std::int64_t> iconId, QWidget* parent = nullptr);

  // Whether the picture loaded (else the place icon is drawn).
  bool hasPicture() const { return !picture_.isNull(); }

  // The decoded picture of the icon's asset, kept for the process; null when
  // it cannot be loaded.
  static QPixmap picture(std::optional<std::int64_t> iconId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace orvane::user_data
