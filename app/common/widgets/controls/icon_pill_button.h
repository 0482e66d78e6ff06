#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// What an IconPillButton shows and does.
struct IconPillButtonParams {
  std::string icon;  // Material icon name
  QString label;
  // Runs on a tap; none shows the pill in the disabled colour and ignores taps.
  std::function<void()> action{};
  // The colour of icon, label and border while enabled; none: the accent.
  std::optional<QColor> colour{};
  // A filled pill (background `colour`, white text) instead of an outline.
  bool filled = false;
};

// A rounded pill of a 17-pixel icon and a label (0.72 of the body text size,
// semi-bold), in the accent colour with an action and the disabled colour
// without. While it has an action, pointer hover highlights it (background
// the accent at 12 % opacity, border the accent) over 140 ms.
class IconPillButton : public QAbstractButton {
 public:
  explicit IconPillButton(IconPillButtonParams params, QWidget* parent = nullptr);

  // Replaces the action (none disables the pill).
  void setAction(std::function<void()> action);
  bool hasAction() const { return static_cast<bool>(params_.action); }
  // How far the hover highlight stands, 0 to 1.
  double hoverValue() const { return hover_.value(); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  IconPillButtonParams params_;
  platform::ui::Animation hover_;
  platform::ListenerHandle hoverListener_;
};

}  // namespace orvane::common::widgets
