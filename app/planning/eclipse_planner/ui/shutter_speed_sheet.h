#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QPushButton;
class QScrollArea;

namespace orvane::planning {

// The content of the shutter-speed sheet: the title over the 61 standard
// speeds, the current one ticked. A tapped speed closes the sheet's route
// with it; a notification of the dismiss signal closes it without one.
class ShutterSpeedSheet : public QWidget {
  Q_OBJECT

 public:
  ShutterSpeedSheet(double current, const QString& title, platform::ValueNotifier<int>* dismissSignal,
                    QWidget* parent = nullptr);

  // The speed lines, in ladder order.
  const std::vector<QPushButton*>& lines() const { return lines_; }
  // The index of the ticked line; none when the current speed is not standard.
  std::optional<int> tickedLine() const { return ticked_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void close(std::optional<double> speed);

  QScrollArea* scroll_ = nullptr;
  std::vector<QPushButton*> lines_;
  std::optional<int> ticked_;
  platform::ListenerHandle dismissing_;
};

// Opens the sheet above `context` and completes with the tapped speed
// (seconds), or none when the sheet closes otherwise.
QCoro::Task<std::optional<double>> showShutterSpeedSheet(const QWidget* context, double current,
                                                         platform::ValueNotifier<int>* dismissSignal,
                                                         QString title);

}  // namespace orvane::planning
