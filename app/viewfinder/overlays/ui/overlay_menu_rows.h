#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

// Carries the tooltip of the pin buttons of the overlay menu rows below it.
// The viewfinder page's overlay menu gives "Pin to VR"; the other overlay
// menus give none. A view below that reads the tooltip (pinTooltipScopeOf,
// listen) is told when the text is replaced by a different one (texts
// compared by value, none equal to none).
class OverlayPinTooltipScope : public QWidget {
 public:
  OverlayPinTooltipScope(std::optional<QString> pinTooltip, QWidget* content, QWidget* parent = nullptr);
  ~OverlayPinTooltipScope() override;

  const std::optional<QString>& pinTooltip() const { return pinTooltip_; }
  // Replaces the text; tells the listeners only when it differs.
  void setPinTooltip(std::optional<QString> pinTooltip);
  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  QWidget* content() const { return content_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<QString> pinTooltip_;
  QWidget* content_;
  platform::ListenerList<> listeners_;
};

// The nearest OverlayPinTooltipScope among `view`'s ancestors, or null.
OverlayPinTooltipScope* pinTooltipScopeOf(const QWidget* view);

// The tooltip of an overlay menu row's pin button at `pinButton`: the text of
// the nearest scope above it when it holds one, else "Pin to AR" in AR mode
// and "Pin to Compass" outside it.
QString overlayPinTooltip(const QWidget* pinButton);

// An overlay menu row as its availability allows: an available row as it is;
// an unavailable one drawn at 40 % opacity under a layer that keeps the
// pointer away from it (neither its tap nor its pin button reacts), keeping
// its size and place.
class OverlayRowAvailability : public QWidget {
 public:
  static constexpr double kUnavailableOpacity = 0.4;

  OverlayRowAvailability(bool available, QWidget* row, QWidget* parent = nullptr);

  bool available() const { return available_; }
  QWidget* row() const { return row_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool available_;
  QWidget* row_;
  QWidget* shield_ = nullptr;
};

}  // namespace orvane::viewfinder
