#pragma once

#include <QWidget>

namespace orvane::aerospace {

// The stand-in for a launch picture: a square of `size` in the surfaceAlt
// colour with a rocket-launch icon of half the size in dimText, centred. The
// detail page shows it at 120 where the picture cannot be loaded, the launch
// list at 52 for a launch without a picture.
class RocketPlaceholderTile : public QWidget {
 public:
  explicit RocketPlaceholderTile(int size, QWidget* parent = nullptr);
  int tileSize() const { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int size_;
};

QWidget* rocketPlaceholderTile(int size, QWidget* parent = nullptr);

}  // namespace orvane::aerospace
