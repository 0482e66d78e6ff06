#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace orvane::map {

// The layer over the map engine's view on which the home map's overlay
// layers paint, in z order (ties by key), each on a canvas of the whole map
// view and at its own opacity. It takes no input: taps and drags reach the
// map below. UI thread.
class MapOverlayStack : public QWidget {
 public:
  using PaintLayer = std::function<void(QPainter& painter, QSizeF size)>;

  explicit MapOverlayStack(QWidget* parent = nullptr);

  // Adds the layer or replaces the one under `key`, and repaints.
  void setLayer(const std::string& key, int z, PaintLayer paint, double opacity = 1);
  // Changes a layer's opacity (0..1) and repaints; nothing for an unknown key.
  void setLayerOpacity(const std::string& key, double opacity);
  // Removes the layer and repaints; false when there was none.
  bool removeLayer(const std::string& key);
  bool hasLayer(const std::string& key) const;
  // The keys in painting order.
  std::vector<std::string> layerKeys() const;
  // Counts the repaints asked for (tests of the repaint rules).
  int updateRequests() const { return updateRequests_; }

  // Paints every layer into `painter` at the stack's size (benchmarks, snapshots).
  void render(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layer {
    std::string key;
    int z = 0;
    PaintLayer paint;
    double opacity = 1;
  };
  void requestUpdate();

  std::vector<Layer> layers_;
  int updateRequests_ = 0;
};

}  // namespace orvane::map
