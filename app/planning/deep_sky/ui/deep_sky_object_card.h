#pragma once

#include <QWidget>
#include <optional>

#include "common/sky/core/deep_sky_object.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

// The expanded card of a deep-sky object in the catalogue browser and the
// night target rows: its coordinates, where it stands now, how high it
// culminates at the planning latitude and its catalogue facts (FactBox
// items in a wrap), its year-visibility card (when start-up gave the views
// port one), the filter advice, a warning when it culminates below
// 25°, its other names and the picture credit, in a framed box 8 units below
// its top. Built once for the object from the messages and the planning
// context seen through `parent`; changes of its height are animated (180 ms,
// ease-out cubic).
class DeepSkyObjectCard : public QWidget {
 public:
  explicit DeepSkyObjectCard(common::DeepSkyObject object, QWidget* parent = nullptr);
  ~DeepSkyObjectCard() override;

  const common::DeepSkyObject& object() const { return object_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class Column;

  int contentHeightForWidth(int width) const;
  void contentMayHaveChanged();
  // The height shown at `width`: the content's, or on its way there.
  int shownHeight(int target) const;

  common::DeepSkyObject object_;
  Column* column_ = nullptr;
  platform::ui::Animation resize_;
  platform::ListenerHandle resizeListener_;
  std::optional<int> animatedFrom_;
  int lastTarget_ = -1;
};

}  // namespace orvane::planning
