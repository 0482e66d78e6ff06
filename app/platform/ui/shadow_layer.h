#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/box_shadow.h"
#include "platform/ui/corner_radii.h"

namespace orvane::platform::ui {

// The shadows of a widget, painted outside it. A widget cannot paint beyond
// its own rectangle, so the shadows live in this separate widget placed just
// below the target in the stacking order: a sibling of the target, or, when
// the target fills its parent entirely (a tight wrapper such as a toolbar's
// frame) or the parent is a splitter, a sibling of that parent, and so on up;
// never past a glass panel, which clips what it holds, nor past the window.
// The layer follows the target as it moves, resizes, shows, hides, is raised
// or lowered and is re-parented; a target that is a window of its own has no
// room for shadows and the layer stays hidden. Mouse events pass through. The
// painted shadows are kept as one image per size, shape and shadow list, so
// repaints are a single blit.
//
// The owner of the target creates the layer and deletes it with the target;
// the layer may also go first with the widget holding it.
class ShadowLayer final : public QWidget {
 public:
  explicit ShadowLayer(QWidget* target);
  ~ShadowLayer() override;

  // The widget the layer is placed in (null while the target is a window).
  QWidget* host() const { return parentWidget(); }

  // The shadows, painted in order (later over earlier).
  void setShadows(std::vector<BoxShadow> shadows);
  // Corners of the target's outline, logical pixels.
  void setCornerRadii(const CornerRadii& radii);
  const CornerRadii& cornerRadii() const { return radii_; }

 protected:
  // Follows the target's and its wrappers' changes.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Places the layer again: host, geometry, stacking and visibility.
  void follow();
  void watch(std::vector<QPointer<QWidget>> chain);

  QPointer<QWidget> target_;
  std::vector<BoxShadow> shadows_;
  CornerRadii radii_{};
  // The widgets whose changes move the layer: the target up to the host.
  std::vector<QPointer<QWidget>> watched_;
  QPoint boxOffset_;  // the target's top-left corner in the layer

  // The painted shadows and what they were painted for.
  QImage image_;
  QSize imageBoxSize_;
  QPoint imageBoxOffset_;
  double imageRatio_ = 0;
  bool imageStale_ = true;
};

}  // namespace orvane::platform::ui
