#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "base/duration.h"
#include "camera/astro_capture/astro_capture_source.h"

class QPushButton;

namespace orvane::aerospace {

// A checklist: one row per item with a check-circle outline, the text and,
// after 8 px, its trailing view (owned by the list) when it has one.
struct ChecklistItem {
  QString text;
  QWidget* trailing = nullptr;
};
class ChecklistView : public QWidget {
 public:
  explicit ChecklistView(std::vector<ChecklistItem> items, QWidget* parent = nullptr);
};

// The test-shot button: a tap (while enabled, the source connected and not
// already firing) shows the firing label, presses the shutter, holds it for
// the exposure and releases it; a shutter that cannot be pressed returns to
// the idle label. The hold runs on the animation clock.
class TestShotButton : public QWidget {
 public:
  TestShotButton(std::shared_ptr<camera::AstroCaptureSource> source, base::Duration exposure, QString label,
                 QString firingLabel, bool enabled, QWidget* parent = nullptr);
  QPushButton* button() const { return button_; }

 private:
  void fire();

  std::shared_ptr<camera::AstroCaptureSource> source_;
  base::Duration exposure_;
  QString label_;
  QString firingLabel_;
  bool enabled_;
  bool firing_ = false;
  QPushButton* button_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
