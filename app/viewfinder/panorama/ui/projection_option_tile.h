#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "viewfinder/panorama/panorama_canvas_painter.h"

namespace orvane::viewfinder {

// Height of a projection thumbnail, logical pixels.
inline constexpr double kProjectionThumbHeight = 38;
// Line height of the tile text, as a factor of its size.
inline constexpr double kProjectionTileLineHeight = 1.3;

// The tile text: 0.85 × the base font size (with the view's text scale).
QFont projectionTileTextStyle(const QWidget* view, int weight = 400);
// The label's width on one line at weight 700: ceil(width) + 2.
double projectionLabelOneLineWidth(const QWidget* view, const QString& text);
// The widest of the label's space-separated words at weight 700: ceil(width) + 2.
double projectionLabelWidestWord(const QWidget* view, const QString& text);
// The lines (1 or 2) the label takes at weight 700 within `width`.
int projectionLabelLineCount(const QWidget* view, const QString& text, double width);
// The strip's height for labels of `lines` lines: the text's line height
// times the lines, plus thumbnail and gap (44), gap (4), indicator (3) and
// padding (12).
double projectionPickerHeight(const QWidget* view, int lines);
// The thumbnail's width limit: clamp(aspect × 38, 64, 72).
double projectionThumbWidthLimit(double canvasAspect);
// The tile width: the larger of the thumbnail limit and the label width (the
// widest word's width for a long label of several words).
double projectionTileWidth(const QWidget* view, const QString& label, double canvasAspect);

// What a tile shows: its projection's name, whether it is the current one,
// the rendered panorama (may be absent), the sky rotation handed to the
// canvas painter, the canvas with its projection and aspect ratio, and the
// tap action.
struct ProjectionOptionTileConfig {
  QString label;
  bool selected = false;
  std::shared_ptr<const QImage> scene;
  // The panorama's terrain, drawn over the turned sky without turning; none
  // when `scene` is the whole picture.
  std::shared_ptr<const QImage> terrain;
  double skyRotationDeg = 0;
  PanoramaCanvasSpec canvas;
  CanvasDirection projection;
  double canvasAspect = 2;
  std::function<void()> onTap;
};

// A live thumbnail of the panorama in one projection, at most 38 high,
// rounded (square for the disc projections), centred in a tile-wide box.
class ProjectionThumbnail : public QWidget {
 public:
  ProjectionThumbnail(double tileWidth, const ProjectionOptionTileConfig* config, QWidget* parent = nullptr);
  // The painted area: min(limit, aspect × 38) wide, width / aspect high.
  QSizeF paintedSize() const;
  void setOpacity(double opacity);
  double opacity() const { return opacity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ProjectionOptionTileConfig* config_;
  double opacity_ = 1;
};

// One tile of the projection strip: the thumbnail (faded to 0.7 when not
// selected), the name under it (accent and bold when selected) and an
// indicator bar in the accent colour under the selected one; the fade and
// the bar's colour change over 160 ms.
class ProjectionOptionTile : public QWidget {
 public:
  explicit ProjectionOptionTile(ProjectionOptionTileConfig config, QWidget* parent = nullptr);

  void setSelected(bool selected);
  const ProjectionOptionTileConfig& config() const { return config_; }
  double tileWidth() const { return tileWidth_; }
  ProjectionThumbnail* thumbnail() const { return thumbnail_; }
  // The indicator bar's colour (transparent when not selected).
  QColor indicatorColour() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF labelRect() const;

  ProjectionOptionTileConfig config_;
  double tileWidth_ = 64;
  ProjectionThumbnail* thumbnail_ = nullptr;
  // 1 selected, 0 not.
  platform::ui::Animation selection_;
  platform::ListenerHandle selectionListening_;
};

}  // namespace orvane::viewfinder
