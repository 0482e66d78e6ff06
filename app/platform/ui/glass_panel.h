#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/box_shadow.h"
#include "platform/ui/corner_radii.h"
#include "platform/ui/shadow_layer.h"

namespace orvane::platform::ui {

// Frosted glass: a panel that shows a blurred copy of what lies behind it,
// tinted by its fill, clipped to rounded corners and outlined by a thin
// border. Child widgets sit on the glass as on any panel.
//
// The backdrop is made by rendering the widgets beneath the panel (its
// ancestors' own painting and the siblings under it, at every level up to the
// window) into an image at 1/kDownsample scale with a margin around the panel,
// then blurring it. Whenever the panel repaints (which Qt does when anything
// beneath it in its area repaints), a new grab is made at the next frame; it
// is painted only when the grabbed pixels changed, so a still scene costs one
// grab per change. In tintOnly mode (over views that are costly or impossible
// to render, such as web views) and inside another glass panel (glass is
// never blurred twice) only the fill is painted. The finished look (backdrop,
// fill, border) is kept as one image, so repaints that change nothing cost a
// single blit.
//
// Shadows fall around the panel, never under it: they are painted by a
// ShadowLayer below the panel, with the panel's outline cut out, so a grab of
// what lies behind the glass sees them only outside it and translucent glass
// is not darkened from below.
class GlassPanel : public QWidget {
 public:
  enum class Mode { blur, tintOnly };

  static constexpr double kDefaultBlurSigma = 18.0;  // logical pixels
  static constexpr int kDownsample = 4;

  explicit GlassPanel(QWidget* parent = nullptr);
  ~GlassPanel() override;

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  double blurSigma() const { return blurSigma_; }
  // Gaussian standard deviation of the blur, logical pixels.
  void setBlurSigma(double sigma);
  // The tint painted over the backdrop (any brush; gradients may use object
  // bounding mode). An empty brush restores the default: a diagonal gradient of
  // the theme's surface colour from 62 % to 50 % opacity.
  void setFill(const QBrush& fill);
  void setCornerRadii(const CornerRadii& radii);
  const CornerRadii& cornerRadii() const { return radii_; }
  // Border colour (invalid: the theme's border colour; transparent: none) and
  // width in logical pixels.
  void setBorder(const QColor& color, double width = 1.0);
  // Shadows around the panel's outline (none: no layer). A panel that is a
  // window of its own shows none.
  void setShadows(std::vector<BoxShadow> shadows);
  const std::vector<BoxShadow>& shadows() const { return shadows_; }
  // The layer painting the shadows; null without shadows.
  ShadowLayer* shadowLayer() const { return shadowLayer_; }

  // Whether this panel blurs what lies behind it (blur mode, not nested).
  bool blursBackdrop() const;
  // Grabs and blurs the backdrop now; repaints when it changed. Views that
  // must be current before a grab of their own call this; otherwise it runs
  // at the frame after each repaint.
  void refreshBackdrop();
  // The blurred backdrop (empty before the first grab or when not blurring):
  // the panel's area plus a margin on each side, at 1/kDownsample scale.
  const QImage& backdrop() const { return backdrop_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int margin() const;
  void scheduleRefresh();
  QImage grabBeneath() const;
  // Changes that alter the look: the composed image is made again at the next paint.
  void restyle();
  void compose();

  Mode mode_ = Mode::blur;
  double blurSigma_ = kDefaultBlurSigma;
  QBrush fill_;
  CornerRadii radii_ = CornerRadii::all(16);
  QColor borderColor_;
  double borderWidth_ = 1.0;
  std::vector<BoxShadow> shadows_;
  // Held by the widget it is placed in, which may delete it first.
  QPointer<ShadowLayer> shadowLayer_;
  QImage grabbed_;   // the last raw grab, to tell whether the backdrop changed
  QImage backdrop_;  // the last grab, blurred
  int backdropMargin_ = 0;
  QImage composed_;  // the panel as painted, at the device pixel ratio

  bool refreshScheduled_ = false;
};

}  // namespace orvane::platform::ui
