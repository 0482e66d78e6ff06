#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/l10n/app_localizations.h"
#include "map/engines/core/home_map_style.h"
#include "common/geo/geo_box.h"
#include "map/engines/core/offline_pack_job.h"
#include "map/engines/offline_map_download.h"
#include "platform/core/listener_handle.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane::map {

// The offline download of a map style over a region: first the choice of
// tiers (overview and detail maps) with the tile count, then the running
// download with its progress and a cancel button, then how it ended. A style
// without tiles to keep says so. The panel owns its download; closing it
// cancels a running one.
class OfflineDownloadPanel : public QWidget {
 public:
  // `context` is the view it opens from (its language and theme).
  OfflineDownloadPanel(const QWidget* context, std::optional<HomeMapStyle> style, QString styleName,
                       common::GeoBox region, OfflineMapDownload::Options options = {});
  ~OfflineDownloadPanel() override;

  // Starts the download of the chosen levels (the Start button): expands the
  // pack jobs, then runs them with their progress published in offlineDownloadJob.
  void start();
  OfflineMapDownload* download() const { return download_.get(); }
  std::size_t plannedTiles() const;

 private:
  OfflineDownloadRequest request() const;
  void refresh();
  QCoro::Task<> runDownload();

  QString text(std::string_view key, const common::MessageArguments& arguments = {}) const;

  QPointer<const QWidget> context_;
  std::optional<HomeMapStyle> style_;
  QString styleName_;
  common::GeoBox region_;
  OfflineMapDownload::Options options_;
  std::unique_ptr<OfflineMapDownload> download_;
  bool preparing_ = false;
  platform::ListenerHandle progressListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QLabel* title_ = nullptr;
  QLabel* area_ = nullptr;
  QCheckBox* overview_ = nullptr;
  QCheckBox* detail_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* tiles_ = nullptr;
  QLabel* failed_ = nullptr;
  QLabel* outcome_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* close_ = nullptr;
};

// The region a map view shows around `target` at `zoom` in a viewport of
// `width` by `height` pixels (256-pixel tiles).
common::GeoBox offlineRegionAround(double latitude, double longitude, double zoom, int width, int height);

// Opens the panel as a dialog for the style over the home map's visible
// region; completes when it is closed.
QCoro::Task<> openOfflineDownload(const QWidget* context, std::optional<HomeMapStyle> style, QString styleName);

}  // namespace orvane::map
