#pragma once

#include <QFrame>
#include <functional>
#include <set>

#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"
#include "planning/exposure/timelapse/jpeg_pretest_result.h"

class QLabel;
class QPushButton;

namespace orvane::planning {

// The outcome of the test shot: amber when good but clipped, green when good,
// red otherwise, on a 14 % tint with a border of that colour; the returned
// JPEG when good, the verdict, a Sun or Moon note, and the details toggle.
class PretestResultCard : public QFrame {
 public:
  PretestResultCard(const JpegPretestResult& result, const std::set<TimelapseExposurePriority>& priorities,
                    bool detailsShown, std::function<void()> onToggleDetails, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  QLabel* verdict() const { return verdict_; }
  // Null unless the result is good.
  QLabel* image() const { return image_; }
  QLabel* note() const { return note_; }
  QPushButton* detailsToggle() const { return toggle_; }
  QLabel* details() const { return details_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  QLabel* verdict_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* toggle_ = nullptr;
  QLabel* details_ = nullptr;
};

}  // namespace orvane::planning
