#include "user_data/offline_regions/ui/offline_summary_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "common/widgets/settings/auto_ground_toggle.h"
#include "map/engines/google_3d_auto_ground.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/offline_controls.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"
#include "user_data/offline_regions/ui/offline_map_cache.h"

namespace orvane::user_data {
namespace {

QString hex(const QColor& colour) { return colour.name(QColor::HexArgb); }

QCoro::Task<> loadEstimate(OfflineRegion region, std::weak_ptr<bool> alive, OfflineSummaryView* view,
                           std::function<void(std::optional<OfflineDownloadEstimate>)> arrived) {
  std::optional<OfflineDownloadEstimate> estimate;
  try {
    estimate = co_await estimateOfflineDownload(region);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[offline] estimate failed: ") + error.what());
  }
  if (alive.expired() || view == nullptr) co_return;
  arrived(estimate);
}

}  // namespace

OfflineSummaryView::OfflineSummaryView(std::optional<OfflineRegion> region,
                                       std::optional<OfflineRegionHistoryEntry> entry, Callbacks callbacks,
                                       QWidget* parent)
    : QWidget(parent),
      callbacks_(std::move(callbacks)),
      selection_(initialContentSelection(entry, OfflineFlowState::instance().lastContentSelection)) {
  setObjectName("offline_summary");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(offlineSheetHeader(this, common::viewMessage(this, "hmprefs_offline_summary_title"),
                                       callbacks_.back, "close", [] { closeOfflineFlow(); }));
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(scroll);
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  download_ = new OfflinePrimaryButton(common::viewMessage(this, "text_download"), "download", {}, false, this);
  download_->setObjectName("offline_summary_download");
  column->addWidget(download_);
  if (region) {
    loading_ = true;
    platform::runDetached(loadEstimate(*region, alive_, this, [this](std::optional<OfflineDownloadEstimate> estimate) {
      estimate_ = estimate;
      loading_ = false;
      rebuild();
    }));
  }
  rebuild();
}

OfflineSummaryView::~OfflineSummaryView() {
  *alive_ = false;
  OfflineFlowState::instance().lastContentSelection = selection_;
}

QWidget* OfflineSummaryView::switchRow(const char* name, const std::string& icon, const QString& title,
                                       const QString& subtitle, bool on, std::function<void(bool)> change) {
  const auto& theme = platform::ui::Theme::of(this);
  auto* row = new QWidget(rows_->parentWidget());
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(4, 6, 4, 6);
  auto* glyph = new QLabel(platform::ui::materialIcon(icon), row);
  glyph->setFont(platform::ui::materialIconFont(22));
  glyph->setStyleSheet("color: " + hex(theme.colors().accent) + ";");
  layout->addWidget(glyph);
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(title, row));
  auto* sub = new QLabel(subtitle, row);
  sub->setObjectName("subtitle");
  sub->setStyleSheet("color: " + hex(theme.colors().dimText) + ";");
  texts->addWidget(sub);
  layout->addLayout(texts, 1);
  auto* toggle = new QCheckBox(row);
  toggle->setObjectName("switch");
  toggle->setChecked(on);
  connect(toggle, &QCheckBox::toggled, this, [this, change = std::move(change)](bool value) {
    change(value);
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  layout->addWidget(toggle);
  return row;
}

void OfflineSummaryView::rebuild() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // While loading, and when the estimate failed, every count reads 0.
  const OfflineDownloadEstimate e = estimate_.value_or(OfflineDownloadEstimate{});
  const auto subtitle = [this](const char* key, std::int64_t count, std::int64_t saved) {
    QString text = common::viewMessage(this, key, {{"count", count}});
    if (saved > 0) text += "  ·  " + common::viewMessage(this, "hmprefs_offline_already_have", {{"count", saved}});
    return text;
  };
  OfflineContentSelection& s = selection_;
  rows_->addWidget(switchRow("offline_summary_overview", "map", common::viewMessage(this, "hmprefs_offline_map_overview_maps"),
                             subtitle("hmprefs_offline_map_grids", e.overviewGrids, e.overviewGridsSaved), s.overviewMaps,
                             [&s](bool on) { s.overviewMaps = on; }));
  rows_->addWidget(switchRow("offline_summary_detail", "zoom_in_map", common::viewMessage(this, "hmprefs_offline_map_detail_maps"),
                             subtitle("hmprefs_offline_map_grids", detailGridCount(e, s.detailMarkersOnly),
                                      detailGridSavedCount(e, s.detailMarkersOnly)),
                             s.detailMaps, [&s](bool on) { s.detailMaps = on; }));
  auto* markersOnly = new QCheckBox(common::viewMessage(this, "hmprefs_offline_map_detail_markers_only"), rows_->parentWidget());
  markersOnly->setObjectName("offline_summary_markers_only");
  markersOnly->setChecked(s.detailMarkersOnly);
  markersOnly->setEnabled(s.detailMaps);
  connect(markersOnly, &QCheckBox::toggled, this, [this](bool on) {
    selection_.detailMarkersOnly = on;
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
  });
  rows_->addWidget(markersOnly);
  rows_->addWidget(switchRow("offline_summary_elevation", "terrain", common::viewMessage(this, "text_elevation"),
                             subtitle("hmprefs_offline_lp_tiles", e.elevationTiles, e.elevationTilesSaved), s.elevation,
                             [&s](bool on) { s.elevation = on; }));
  // Beside the elevation: whether the camera pin's ground may come from the 3D tiles.
  rows_->addWidget(new common::AutoGroundToggle(common::terrain::threeDTilesAutoGroundSetting(),
                                                [](bool on) { map::setGoogle3dAutoGround(on); }, rows_->parentWidget()));
  rows_->addWidget(switchRow("offline_summary_markers", "place", common::viewMessage(this, "text_markers"),
                             subtitle("hmprefs_offline_markers_count", e.markers, e.markersSaved), s.markers,
                             [&s](bool on) { s.markers = on; }));
  rows_->addWidget(switchRow("offline_summary_light_pollution", "lightbulb",
                             common::viewMessage(this, "text_light_pollution"),
                             subtitle("hmprefs_offline_lp_tiles", e.lightPollutionTiles, e.lightPollutionTilesSaved),
                             s.lightPollution, [&s](bool on) { s.lightPollution = on; }));
  rows_->addStretch();
  // Rows added to a shown list show at once, not a turn later.
  for (int i = 0; i < rows_->count(); ++i) {
    if (QWidget* widget = rows_->itemAt(i)->widget()) widget->show();
  }
  download_->setLabel(QString::fromStdString(
      downloadButtonLabel(common::viewMessage(this, "text_download").toStdString(), estimate_, selection_)));
  download_->setBusy(loading_);
  if (!loading_ && hasAnyContentSelected(selection_)) {
    download_->setAction([this] {
      if (callbacks_.download) callbacks_.download(selection_);
    });
  } else {
    download_->setAction({});
  }
}

}  // namespace orvane::user_data
