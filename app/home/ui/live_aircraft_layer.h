#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::home {

// The layer over the home page that holds the live-aircraft panel: fills the
// space it is given, hands the feed poller the messages of its context, and
// rebuilds the panel whenever the panel's visibility changes. Without an
// aircraft provider it holds nothing and lets every input through.
class LiveAircraftPanelLayer : public QWidget {
 public:
  explicit LiveAircraftPanelLayer(QWidget* parent);

  // The panel shown now, or null.
  QWidget* panel() const { return panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();

  QPointer<QWidget> panel_;
  platform::ListenerHandle visibilityListener_;
};

// Builds the layer over `context` (the home page), which gives its messages.
LiveAircraftPanelLayer* buildLiveAircraftLayer(QWidget* context);

}  // namespace orvane::home
