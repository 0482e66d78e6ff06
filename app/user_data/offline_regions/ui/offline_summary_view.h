#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "user_data/offline_regions/core/offline_download_estimate.h"
#include "user_data/offline_regions/core/offline_region.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace orvane::user_data {

class OfflinePrimaryButton;

// The "What to download" step of the offline sheet: six content switches
// with their counts and saved counts from the area's estimate, and Download
// labelled with the estimated size. The toggles come from the history entry,
// else the last summary, else the defaults; they are kept for the next
// summary when the view goes. UI loop.
class OfflineSummaryView : public QWidget {
 public:
  struct Callbacks {
    std::function<void()> back;
    std::function<void(const OfflineContentSelection&)> download;
  };
  OfflineSummaryView(std::optional<OfflineRegion> region, std::optional<OfflineRegionHistoryEntry> entry,
                     Callbacks callbacks, QWidget* parent = nullptr);
  ~OfflineSummaryView() override;

  const OfflineContentSelection& selection() const { return selection_; }
  // The estimate once it arrived; none while it loads or when it failed.
  const std::optional<OfflineDownloadEstimate>& estimate() const { return estimate_; }
  bool estimateLoading() const { return loading_; }

 private:
  void rebuild();
  QWidget* switchRow(const char* name, const std::string& icon, const QString& title, const QString& subtitle, bool on,
                     std::function<void(bool)> change);

  Callbacks callbacks_;
  OfflineContentSelection selection_;
  std::optional<OfflineDownloadEstimate> estimate_;
  bool loading_ = false;
  QVBoxLayout* rows_;
  OfflinePrimaryButton* download_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
