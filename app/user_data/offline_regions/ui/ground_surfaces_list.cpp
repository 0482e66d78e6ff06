/*
 * Fills a column with the header, notes and selectable rows for the 3D surface heights at one
 * point. The constructor takes the report it is given or a cached one and draws it at once; with
 * neither, it draws the loading state and probes after a frame. The probe stores its report and
 * calls rebuild, which empties the column and fills it again from report_ and loading_. A shared
 * flag, cleared by the destructor, tells late callbacks that the list is gone.
 */
#include "user_data/offline_regions/ui/ground_surfaces_list.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayoutItem>

#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "user_data/threed_tiles/ui/ground_surface_views.h"
#include "user_data/threed_tiles/ui/three_d_tiles_surface_probe.h"

namespace orvane::user_data {
namespace {

QString text(const QWidget* context, std::string_view key) {
  // Without a message table the key itself is shown.
  const auto messages = common::appMessagesOf(context);
  return messages ? QString::fromStdString(messages->message(key)) : QString::fromLatin1(key.data(), key.size());
}

}  // namespace

GroundSurfacesList::GroundSurfacesList(double latitude, double longitude, double groundHeight,
                                       std::function<void(const GroundSurfaceRow&)> onSelect,
                                       std::optional<common::ThreeDTilesSurfaceReport> report, QWidget* parent)
    : QWidget(parent),
      latitude_(latitude),
      longitude_(longitude),
      groundHeight_(groundHeight),
      onSelect_(std::move(onSelect)),
      report_(report ? std::move(report) : cachedGroundProbe(latitude, longitude)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("ground_surfaces_list"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  if (!report_) {
    loading_ = true;
    // The callback holds its own copy of the flag, so it can run after the list is destroyed and
    // still see that this must not be used.
    platform::FrameScheduler::instance().addPostFrameCallback([this, alive = alive_] {
      if (*alive) probe();
    });
    platform::FrameScheduler::instance().scheduleFrame();
  }
  rebuild();
}

GroundSurfacesList::~GroundSurfacesList() { *alive_ = false; }

void GroundSurfacesList::probe() {
  // The pointer and the flag are parameters, not captures: a coroutine copies its parameters into
  // its frame, while captures would die with the lambda when probe returns.
  auto run = [](GroundSurfacesList* list, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    auto report = co_await probeThreeDTilesSurface(list, list->groundHeight_, list->latitude_, list->longitude_);
    if (!*alive) co_return;
    list->report_ = std::move(report);
    list->loading_ = false;
    list->rebuild();
  };
  platform::runDetached(run(this, alive_));
}

void GroundSurfacesList::rebuild() {
  while (QLayoutItem* item = column_->takeAt(0)) {
    // Out of the list at once; deleted later, since a row may be the one calling.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  column_->addWidget(new GroundSurfacesHeader(text(this, "text_google_3d_tiles"), loading_, this));
  const std::vector<GroundSurfaceRow> rows = groundSurfaceRows(report_);
  if (loading_) {
    column_->addWidget(new GroundSurfacesNote(text(this, "g3ds_loading"), this));
  } else if (rows.empty()) {
    column_->addWidget(new GroundSurfacesNote(text(this, "g3ds_none"), this));
  }
  if (common::classifyThreeDTilesGround(report_, groundHeight_).kind == common::Google3DGroundKind::disagree) {
    column_->addWidget(new GroundSurfacesNote(text(this, "g3ds_disagree"), this));
  }
  for (const GroundSurfaceRow& row : rows) {
    // rows ends with this call, so the click handler keeps its own copy of the row.
    column_->addWidget(new GroundSurfaceRowView(row, [this, row] {
      if (onSelect_) onSelect_(row);
    }, this));
  }
  column_->addStretch(1);
  // A sheet or overlay holding the list is laid out again for its new size.
  updateGeometry();
  for (QWidget* holder = parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
    // Posted events wait for the event loop, so the holders are laid out after this rebuild has
    // finished, not in the middle of it.
    QCoreApplication::postEvent(holder, new QEvent(QEvent::LayoutRequest));
  }
}

}  // namespace orvane::user_data
