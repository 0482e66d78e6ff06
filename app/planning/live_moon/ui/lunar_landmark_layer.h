#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <vector>

#include "planning/live_moon/core/landmark_placement.h"
#include "planning/live_moon/core/live_moon_snapshot.h"

namespace orvane::planning {

// The markers and leader lines of the labelled landmarks: a leader from the
// marker bending at 45 % of the way to the label, a dot in the kind colour
// with a dark ring, and two rings around the selected landmark.
struct LandmarkMarkersPainter {
  const std::vector<LandmarkLabelPlacement>* placements = nullptr;
  const LunarLandmark* selectedLandmark = nullptr;

  void paint(QPainter& painter, const QColor& accent) const;
  // When the placement list or the selected landmark is another object.
  bool shouldRepaint(const LandmarkMarkersPainter& old) const {
    return placements != old.placements || selectedLandmark != old.selectedLandmark;
  }
};

// A landmark's name over the disc: 0.72 × the body size with two black
// shadows, weight 800 in the accent colour when selected, else 600 in white,
// at most two lines; a tap selects the landmark.
class LandmarkLabelChip : public QWidget {
 public:
  LandmarkLabelChip(const LandmarkLabelPlacement& placement, bool selected, std::function<void()> onTap,
                    QWidget* parent);
  QString text() const { return text_; }
  bool selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString text_;
  bool selected_;
  std::function<void()> onTap_;
};

// The landmark layer over the disc, as large as the disc square: at most five
// landmarks of the enabled kinds with their markers and label chips. Taps
// outside a chip go on to the disc below.
class LunarLandmarkLayer : public QWidget {
 public:
  explicit LunarLandmarkLayer(QWidget* parent = nullptr);

  void setInputs(const LiveMoonSnapshot& snapshot, std::set<LunarLandmarkKind> enabledKinds,
                 const LunarLandmark* selectedLandmark, std::function<void(const LunarLandmark*)> onLandmarkTap);
  const std::vector<LandmarkLabelPlacement>& placements() const { return placements_; }
  std::vector<LandmarkLabelChip*> chips() const { return chips_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  LandmarkSky sky_;
  std::set<LunarLandmarkKind> kinds_;
  const LunarLandmark* selected_ = nullptr;
  std::function<void(const LunarLandmark*)> onTap_;
  std::vector<LandmarkLabelPlacement> placements_;
  std::vector<LandmarkLabelChip*> chips_;
};

}  // namespace orvane::planning
