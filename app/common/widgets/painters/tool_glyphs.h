#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace orvane::common::inline widgets {

// The small square tool glyphs that several features share. Each paints an
// s × s square at the painter's origin in one colour; the widgets below show
// one at a fixed size.

// The alignment mode: a landscape outline and, over it, a ring of diameter
// 0.28 s at the top edge, 0.18 s from the right edge (landscapeGlyphRing).
void paintLandscapeGlyph(QPainter& painter, double size, const QColor& colour);
// The aim-scene tool: a centre-focus icon turned by 45 degrees.
void paintAimSceneGlyph(QPainter& painter, double size, const QColor& colour);
// The camera-height tool: the camera pin icon at the top left and a height
// icon in the bottom-right corner (cameraHeightGlyphLayout).
void paintCameraHeightGlyph(QPainter& painter, double size, const QColor& colour);
// The drone of the aerial simulation: a quadcopter seen from above (kDroneIconAsset).
void paintDroneGlyph(QPainter& painter, double size, const QColor& colour);
// The vector picture of `assetPath` ("assets/sky/star_trails.svg", read from
// the application's resources) drawn in `box`, every painted pixel in
// `colour` (source-in). Nothing when the asset cannot be read.
void paintTintedVectorIcon(QPainter& painter, const QRectF& box, const QString& assetPath, const QColor& colour);

// The sky guides' icons, tinted vector pictures.
inline constexpr const char* kPoleGuideIconAsset = "assets/sky/celestial_pole_guide.svg";
inline constexpr const char* kStarTrailsIconAsset = "assets/sky/star_trails.svg";
inline constexpr const char* kDroneIconAsset = "assets/sky/drone.svg";

// A glyph of `size` × `size` in `colour`.
class ToolGlyph : public QWidget {
 public:
  enum class Kind { landscape, aimScene, cameraHeight, drone };
  ToolGlyph(Kind kind, int size, QColor colour, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  const QColor& colour() const { return colour_; }
  void setColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  QColor colour_;
  // The alignment glyph's ring, a child named "alignment-celestial-disc"
  // that finders and transitions pick out.
  QWidget* ring_ = nullptr;
};

// A tinted vector icon of `size` × `size`.
class TintedVectorIcon : public QWidget {
 public:
  TintedVectorIcon(QString assetPath, int size, QColor colour, QWidget* parent = nullptr);

  const QString& assetPath() const { return assetPath_; }
  void setColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString assetPath_;
  QColor colour_;
};

}  // namespace orvane::common::widgets
