#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <set>

#include "planning/live_moon/core/lunar_landmark.h"

namespace orvane::planning {

// One chip of the landmark filter: a ringed dot in the kind colour (filled
// while enabled) and the kind's label, on an accent tint while enabled.
class LandmarkKindChip : public QAbstractButton {
 public:
  LandmarkKindChip(LunarLandmarkKind kind, bool enabled, QWidget* parent);
  LunarLandmarkKind kind() const { return kind_; }
  bool kindEnabled() const { return enabled_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LunarLandmarkKind kind_;
  bool enabled_;
};

// The chips of craters, maria and mountains, centred in a row; a tap calls
// onKindToggled(kind, not enabled).
class LunarLandmarkFilter : public QWidget {
 public:
  LunarLandmarkFilter(const std::set<LunarLandmarkKind>& enabledKinds,
                      std::function<void(LunarLandmarkKind, bool)> onKindToggled, QWidget* parent = nullptr);
};

// "crater", "mare" or "mountain".
const char* landmarkKindName(LunarLandmarkKind kind);

}  // namespace orvane::planning
