#pragma once

#include <QFrame>
#include <QWidget>

#include "platform/core/listener_handle.h"

class QLabel;
class QSlider;

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::map {

// The slider of the glass transparency (5..65 %, steps of one point) between
// its end labels, with the preview button. While dragged each move sets the
// opacity without storing it; the release stores it once.
class GlassTransparencySlider : public QWidget {
 public:
  GlassTransparencySlider(bool enabled, double opacity, QWidget* parent = nullptr);
  QSlider* slider() const { return slider_; }
  QLabel* lowLabel() const { return low_; }
  QLabel* highLabel() const { return high_; }

 private:
  QSlider* slider_;
  QLabel* low_;
  QLabel* high_;
};

// The card in which the user switches the glass look and sets its
// transparency over a coloured preview; rebuilt whenever the glass settings
// or the theme change.
class GlassAppearanceCard : public QFrame {
 public:
  explicit GlassAppearanceCard(QWidget* parent = nullptr);

  common::CompactSwitch* enabledSwitch() const { return switch_; }
  GlassTransparencySlider* transparencySlider() const { return slider_; }
  QLabel* currentTransparency() const { return current_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  platform::ListenerHandle settingsListener_;
  platform::ListenerHandle themeListener_;
  common::CompactSwitch* switch_ = nullptr;
  GlassTransparencySlider* slider_ = nullptr;
  QLabel* current_ = nullptr;
  bool dragging_ = false;
};

}  // namespace orvane::map
