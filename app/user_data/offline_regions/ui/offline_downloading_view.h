#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "map/engines/core/offline_download_job.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace orvane::user_data {

class OfflineTextIconButton;

// The running download: a bar with the progress label, pause or resume and
// stop, and the note that the panel may be hidden; once complete, the ready
// note and a Close button; without a job, a waiting indicator. It follows
// the published job and the paused flag.
class OfflineProgressView : public QWidget {
 public:
  explicit OfflineProgressView(std::function<void()> close, QWidget* parent = nullptr);
  ~OfflineProgressView() override;

 private:
  void rebuild();

  std::function<void()> close_;
  QVBoxLayout* layout_;
  platform::ListenerHandle jobListener_;
  platform::ListenerHandle pausedListener_;
  platform::ListenerHandle networkListener_;
};

// The downloading step of the offline sheet: its header ("Downloading" with
// back and hide, or "Download complete" with close) and the progress view, or
// the failure when there is an error text.
class OfflineDownloadingView : public QWidget {
 public:
  OfflineDownloadingView(std::optional<QString> error, std::function<void()> close, std::function<void()> back,
                         std::function<void()> minimise, QWidget* parent = nullptr);
  ~OfflineDownloadingView() override;
  bool finished() const;

 private:
  void rebuild();

  std::optional<QString> error_;
  std::function<void()> close_;
  std::function<void()> back_;
  std::function<void()> minimise_;
  QVBoxLayout* layout_;
  std::optional<bool> shownFinished_;
  platform::ListenerHandle jobListener_;
};

// The minimised download: a round chip with the progress ring and percentage,
// or a check once complete; nothing without a job. A tap calls `onTap`.
class OfflineDownloadChip : public QWidget {
 public:
  explicit OfflineDownloadChip(std::function<void()> onTap, QWidget* parent = nullptr);
  ~OfflineDownloadChip() override;
  QSize sizeHint() const override;
  // The percentage shown; none without a job or once complete.
  std::optional<int> shownPercent() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  platform::ListenerHandle jobListener_;
};

}  // namespace orvane::user_data
