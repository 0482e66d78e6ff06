#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <string>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::home {

// One selectable row of the plan folder picker: a radio mark (accent and
// checked while selected, empty in dim text otherwise), the row's icon, and
// the title (weight 500, at most two lines) over the subtitle (accent, 0.72 ×
// the base font size, weight 500). While selected the background is
// accentSoft at half opacity, fading over 200 ms. A tap anywhere runs the
// tap action.
class PlanFolderRow : public QAbstractButton {
 public:
  struct Params {
    std::string icon;  // Material icon name
    QString title;
    bool selected = false;
    double baseFontSize = 14;
    std::function<void()> onTap{};
    QString subtitle;
  };

  explicit PlanFolderRow(Params params, QWidget* parent = nullptr);

  bool isSelected() const { return params_.selected; }
  void setSelected(bool selected);
  // The background's share of its selected look now, 0 to 1.
  double selectedShade() const { return shade_.value(); }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF textRect(int width) const;

  Params params_;
  platform::ui::Animation shade_{platform::ui::Motion{std::chrono::milliseconds(200)}};
  platform::ListenerHandle shadeListener_;
};

}  // namespace orvane::home
