#pragma once

#include <QWidget>
#include <memory>

#include "platform/core/listener_handle.h"

namespace orvane::user_data {

class OfflineDownloadChip;

// Holds the minimised-download chip over the home map's top-left corner while
// the flow is minimised; a tap reopens the download, and so does the
// download's completion. It follows the map's size. UI loop.
class OfflineDownloadChipHost : public QWidget {
 public:
  explicit OfflineDownloadChipHost(QWidget* map);
  ~OfflineDownloadChipHost() override;
  OfflineDownloadChip* chip() const { return chip_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void onJob();

  OfflineDownloadChip* chip_;
  platform::ListenerHandle visibleListener_;
  platform::ListenerHandle jobListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
