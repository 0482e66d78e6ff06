#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "weather/bodies/core/small_body_list.h"

namespace orvane::common::inline widgets {
class CollapsibleContent;
}  // namespace orvane::common::inline widgets

namespace orvane::weather {

class AsteroidExpandButton;

// The label/value cells of an expanded row: RA, Dec, Alt / Az (when known),
// magnitude, elongation, the two distances, class, period, H, diameter (when
// known) and the designation (when the body also has a name), in a framed box.
class AsteroidDetailPanel : public QWidget {
 public:
  explicit AsteroidDetailPanel(const SmallBodyRow& row, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One result: the thumbnail (a scatter-plot icon while the body has no
// image: caution for near-Earth classes, else accent), the display name over
// class, magnitude and distance, and the expand chevron; the detail panel
// below while expanded. A tap on the row calls onTap, the chevron onToggle.
// setExpanded animates: the panel grows in from the top and fades in over
// kDetailDuration on the ease-out cubic curve, the chevron turns.
class AsteroidResultRow : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kDetailDuration{180};

  AsteroidResultRow(const SmallBodyRow& row, bool expanded, std::function<void()> onTap,
                    std::function<void()> onToggle, QWidget* parent = nullptr);
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  AsteroidExpandButton* expandButton() const { return button_; }
  const std::string& asteroidId() const { return id_; }
  // The detail panel while expanded, else null.
  AsteroidDetailPanel* detailPanel() const { return panel_; }
  // The box that grows and shrinks around the panel.
  common::CollapsibleContent* detailBox() const { return details_; }
  // The panel's opacity now, 0 to 1.
  double detailOpacity() const { return fade_.value(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SmallBodyRow row_;
  std::string id_;
  bool expanded_;
  std::function<void()> onTap_;
  AsteroidExpandButton* button_ = nullptr;
  QWidget* panelHolder_ = nullptr;
  AsteroidDetailPanel* panel_ = nullptr;
  common::CollapsibleContent* details_ = nullptr;
  platform::ui::Animation fade_;
  platform::ListenerHandle fadeListener_;
};

// The chevron: pointing left while collapsed, turned a quarter (over
// kTurnDuration) to point down while expanded.
class AsteroidExpandButton : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kTurnDuration{160};

  AsteroidExpandButton(bool expanded, std::function<void()> onPressed, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {32, 32}; }
  void click();
  // Turns the chevron to the new state and retitles its tooltip.
  void setExpanded(bool expanded);
  // The rotation now in degrees: 0 collapsed, −90 expanded (anticlockwise),
  // +90 in right-to-left layouts.
  double rotationDegrees() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool expanded_;
  std::function<void()> onPressed_;
  platform::ui::Animation turn_;
  platform::ListenerHandle turnListener_;
};

// The 48-pixel picture of an asteroid: its packaged image when the build
// ships one (the atlas crop selected), else the scatter-plot icon.
class AsteroidThumbnail : public QWidget {
 public:
  explicit AsteroidThumbnail(const SmallBodyElements& elements, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {48, 48}; }
  bool showsImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool nearEarth_;
  QImage image_;
};

// The texts the rows and the summary share.
QString smallBodyDisplayName(const QWidget* view, const SmallBodyElements& elements);
QString orbitClassLabel(const QWidget* view, const std::string& code);
QString fixedText(double value, int decimals);

}  // namespace orvane::weather
