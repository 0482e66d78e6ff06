#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QToolButton;

namespace orvane::user_data {

// The photos section's add tile: a 64 × 64 rounded tile bordered in the
// palette's border colour; busy, a small accent progress ring that ignores
// taps, otherwise an accent add-photo icon that calls `onAdd` when tapped.
class AddPhotoTile : public QWidget {
 public:
  static constexpr int kSize = 64;
  AddPhotoTile(bool busy, std::function<void()> onAdd, QWidget* parent = nullptr);
  bool isBusy() const { return busy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool busy_;
  std::function<void()> onAdd_;
};

// One photo of the photos section: the photo decoded at 192 × 192 and cut to
// fill a 64 × 64 rounded tile (a broken-image icon on surfaceAlt while there
// is no file), with a round remove badge (a white cross on black at 67 %) 2
// px in from the top right corner. The badge and a long press call
// `onRemove`; a tap elsewhere opens the gallery over `names` at this photo.
class PhotoThumbnail : public QWidget {
 public:
  static constexpr int kSize = 64;
  static constexpr int kDecodeSize = 192;
  PhotoThumbnail(std::string name, std::vector<std::string> names, std::function<void()> onRemove,
                 QWidget* parent = nullptr);

  const std::string& name() const { return name_; }
  bool showsBrokenImage() const { return picture_.isNull(); }
  QSize decodedSize() const { return picture_.size(); }
  QToolButton* removeBadge() const { return remove_; }
  // A long press on the tile.
  void longPress();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string name_;
  std::vector<std::string> names_;
  std::function<void()> onRemove_;
  QPixmap picture_;
  QToolButton* remove_ = nullptr;
};

// The photo file decoded to fill `side` × `side` pixels (never its full
// size); null when there is no file for the name or it is no image.
QPixmap decodeMarkerPhoto(const std::string& name, int side);

}  // namespace orvane::user_data
