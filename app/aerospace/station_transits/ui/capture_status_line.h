#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "aerospace/station_transits/transit_capture_engine.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::aerospace {

// The line under the alert timeline: the engine's countdown ("T-12s") and
// what it does now, coloured by its phase; nothing while both are empty.
// Refreshed every 500 ms while shown.
class CaptureStatusLine : public QWidget {
 public:
  CaptureStatusLine(std::shared_ptr<TransitCaptureEngine> engine, QWidget* parent = nullptr);
  ~CaptureStatusLine() override;

  QString countdownText() const;
  QString labelText() const;

 private:
  void refresh();
  void scheduleTick();

  std::shared_ptr<TransitCaptureEngine> engine_;
  QLabel* countdown_ = nullptr;
  QLabel* label_ = nullptr;
  std::optional<platform::ListenerHandle> ticker_;
};

}  // namespace orvane::aerospace
