#pragma once

#include <QAbstractButton>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// The custom entry of the theme choice: a swatch of the user's custom palette
// (its background, border and an accent disc; a plus sign while there is none)
// with an edit badge, the title and description, and a round tick when
// selected. A click calls onTap. Repaints when the palette changes.
class CustomThemeOptionRow : public QAbstractButton {
 public:
  static constexpr int kSwatch = 46;
  static constexpr int kTick = 23;

  CustomThemeOptionRow(bool selected, std::function<void()> onTap = {}, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  // The press ink fades in and out.
  platform::ui::Animation ink_;
  platform::ListenerHandle inkListener_;
  platform::ListenerHandle paletteListener_;
};

}  // namespace orvane::common::widgets
