#pragma once

#include <QLabel>
#include <QWidget>
#include <cstdint>

#include "common/widgets/controls/themed_text.h"
#include "user_data/landmark_plans/core/server_plan.h"
#include "user_data/landmark_plans/model_thumbnail_view.h"

namespace orvane::user_data {

// The plan-list row shows the popular badge from this popularity on.
inline constexpr std::int64_t kPopularBadgeThreshold = 50;
// The side of the model picture that leads a plan-list row, logical pixels.
inline constexpr int kServerPlanModelImageSize = 32;

// The Sun's or the Moon's picture of a shot, `size` square; the Moon's with
// its lit phase painted over it as the body stood at the shot's time.
class ShotBodyIcon : public QWidget {
 public:
  ShotBodyIcon(const ServerPlanShot& shot, int size, QWidget* parent = nullptr);

  // The bright-limb angle of the Moon's phase, degrees.
  double brightLimbAngle() const { return brightLimbAngle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ServerPlanShot shot_;
  double brightLimbAngle_ = 0;
};

// The shot's time line (shotTimeText), after its body icon when asked; up to
// four lines, line height 1.18.
class ShotTimeLine : public QWidget {
 public:
  ShotTimeLine(const ServerPlan& plan, const ServerPlanShot& shot, bool next, bool withIcon, QWidget* parent = nullptr);

  QString text() const;
  bool hasIcon() const { return icon_ != nullptr; }

 private:
  common::ThemedText* label_ = nullptr;
  ShotBodyIcon* icon_ = nullptr;
};

// A text of up to `maxLines` lines in the theme's font, the last one cut
// with an ellipsis where it runs longer; the base of the rows' text lines.
class ServerPlanTextLine : public common::ThemedText {
 public:
  ServerPlanTextLine(const QString& text, int maxLines, QWidget* parent = nullptr);
};

// The shot's detail line (shotDetailText), up to four lines.
class ShotDetailLine : public ServerPlanTextLine {
 public:
  ShotDetailLine(const ServerPlanShot& shot, double distance, QWidget* parent = nullptr);
};

// The plan's name, up to four lines.
class ServerPlanNameLine : public ServerPlanTextLine {
 public:
  explicit ServerPlanNameLine(const ServerPlan& plan, QWidget* parent = nullptr);
};

// A note under a row's name (the camera name on the shot page), up to two lines.
class ServerPlanNoteLine : public ServerPlanTextLine {
 public:
  explicit ServerPlanNoteLine(const QString& text, QWidget* parent = nullptr);
};

// The "Popular" label of a much-visited plan, with the popularity in its
// tooltip; tinted and outlined in the badge colour.
class PopularBadge : public QLabel {
 public:
  explicit PopularBadge(std::int64_t popularity, QWidget* parent = nullptr);
};

// The thumbnail of the plan's 3D model that leads a plan-list row.
class ServerPlanModelImage : public ModelThumbnailView {
 public:
  explicit ServerPlanModelImage(const ServerPlan& plan, QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
