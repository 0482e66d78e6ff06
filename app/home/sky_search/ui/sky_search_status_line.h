#pragma once

#include <QTimer>
#include <QWidget>

#include "home/sky_search/sky_search_service.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::home {

// What the status line shows: the run's error; a progress bar while the first
// year is searched; that the target is not in the area over the searched
// years; that the filters hide every result; or nothing.
enum class SkySearchStatusKind { none, error, progress, notInArea, noMatch };
SkySearchStatusKind skySearchStatusKind(const SkySearchService& service, std::size_t visibleResults);

// The bar of the status line: 4 high with corners of 3, the progress 0…1, or
// a sweeping segment while the progress is 0.
class SkySearchProgressBar : public QWidget {
 public:
  explicit SkySearchProgressBar(QWidget* parent = nullptr);
  void setProgress(double progress);
  double progress() const { return progress_; }
  bool indeterminate() const { return progress_ <= 0; }
  QSize sizeHint() const override { return {200, 4}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double progress_ = 0;
  int phase_ = 0;
  QTimer sweep_;
};

// The sky search's status line below the filter bar; follows the service and
// hides itself when there is nothing to say.
class SkySearchStatusLine : public QWidget {
 public:
  explicit SkySearchStatusLine(SkySearchService& service, QWidget* parent = nullptr);
  SkySearchStatusKind kind() const { return kind_; }
  QLabel* message() const { return message_; }
  SkySearchProgressBar* bar() const { return bar_; }
  void refresh();

 private:
  SkySearchService& service_;
  SkySearchStatusKind kind_ = SkySearchStatusKind::none;
  QLabel* message_ = nullptr;
  SkySearchProgressBar* bar_ = nullptr;
  platform::ListenerHandle listening_;
};

}  // namespace orvane::home
