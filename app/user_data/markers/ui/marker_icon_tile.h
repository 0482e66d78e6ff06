#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

namespace orvane::user_data {

// The colour of a marker icon id (markerIconColor) as a QColor.
QColor markerIconQColor(int iconId);

// The icon's image (markerIconAssetPath) at `size` × `size` logical pixels,
// filled with the icon's colour where it is not transparent; null when the
// icon has no image or it does not load.
QPixmap tintedMarkerIconImage(int iconId, int size, double devicePixelRatio);

// A 42 × 42 rounded tile of the icon picker: selected, an accent fill at 12 %
// and an accent border; otherwise the surface with the normal outline.
// Inside, the icon's image at 30 × 30 tinted in the icon's colour, or a
// 24 × 24 dot in that colour when the icon has no image. A tap hands the id
// to `onTap`.
class MarkerIconTile : public QAbstractButton {
 public:
  static constexpr int kSize = 42;
  static constexpr int kImageSize = 30;
  static constexpr int kDotSize = 24;

  MarkerIconTile(int iconId, bool selected, std::function<void(int iconId)> onTap, QWidget* parent = nullptr);

  int iconId() const { return iconId_; }
  bool isSelected() const { return selected_; }
  // Whether an image (rather than the dot) is drawn.
  bool hasImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int iconId_;
  bool selected_;
  QPixmap image_;
};

}  // namespace orvane::user_data
