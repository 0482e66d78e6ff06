/*
 * Shows the raster map's tile failure in one of three places: a home banner, a card over the map,
 * or the notice's own card when no scope stands above it. rebindMapSourceNotice releases a notice
 * from its old scope, then claims the new one through noticeShown. In banner mode the scope
 * answers at once through mapLayersShellPort; in card mode it waits for the frame to end, stores
 * the content in pendingNotice_ and rebuilds the card. activeNotice_ records whose notice is on
 * show, so that another one going away leaves it standing.
 */
#include "map/surface/map_source_notice_scope.h"

#include <QEvent>
#include <QVBoxLayout>
#include <utility>

#include "map/surface/raster_tile_failure_notice.h"
#include "map/surface/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/scope.h"

namespace orvane::map {

namespace {

constexpr int kCardMargin = 12;

// The scope's work for a notice waits until after the frame that built it;
// the scope may be gone by then.
void afterFrame(std::function<void()> step) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback(std::move(step));
  frames.scheduleFrame();
}

}  // namespace

RasterTilesUnavailableNotice::RasterTilesUnavailableNotice(MapSourceNoticeContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName("raster_tiles_unavailable_notice");
  // Virtual calls made while QWidget's constructor runs do not reach the event override below, so
  // the first registration happens here.
  rebindMapSourceNotice(*this);
}

RasterTilesUnavailableNotice::~RasterTilesUnavailableNotice() {
  if (scope_) scope_->noticeGone(this);
}

void RasterTilesUnavailableNotice::setContent(MapSourceNoticeContent content) {
  content_ = std::move(content);
  rebindMapSourceNotice(*this);
}

bool RasterTilesUnavailableNotice::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange) rebindMapSourceNotice(*this);
  return handled;
}

void rebindMapSourceNotice(RasterTilesUnavailableNotice& notice) {
  MapSourceNoticeScope* scope = platform::ui::findScope<MapSourceNoticeScope>(&notice);
  if (notice.scope_ && notice.scope_ != scope) notice.scope_->noticeGone(&notice);
  notice.scope_ = scope;
  delete notice.card_;
  notice.card_ = nullptr;
  if (scope) {
    scope->noticeShown(&notice);
    return;
  }
  notice.card_ =
      new RasterTileFailureNotice(notice.content_.message, notice.content_.onRetry, notice.content_.onDismiss, &notice);
  if (notice.layout() == nullptr) {
    auto* column = new QVBoxLayout(&notice);
    column->setContentsMargins(0, 0, 0, 0);
  }
  notice.layout()->addWidget(notice.card_);
}

MapSourceNoticeScope::MapSourceNoticeScope(QWidget* mapHost, bool bannerMode, QWidget* parent)
    : QWidget(parent), mapHost_(mapHost), bannerMode_(bannerMode) {
  setObjectName("map_source_notice_scope");
  platform::ui::provideScope(this, this);
  if (mapHost_ != nullptr) mapHost_->setParent(this);
}

MapSourceNoticeScope::~MapSourceNoticeScope() {
  // Child widgets are deleted by the base destructor, when this class's members are already gone,
  // so the notices must drop their pointer before that.
  for (RasterTilesUnavailableNotice* notice : findChildren<RasterTilesUnavailableNotice*>()) notice->forgetScope();
  if (bannerMode_ && activeNotice_) {
    if (const auto& remove = mapLayersShellPort.get().removeMapSourceBanner) remove();
  }
  platform::ui::withdrawScope<MapSourceNoticeScope>(this);
}

void MapSourceNoticeScope::setBannerMode(bool on) {
  if (on == bannerMode_) return;
  bannerMode_ = on;
  if (on) {
    if (pendingNotice_) {
      // With pendingNotice_ emptied first, rebuildCard merely deletes the card; the content taken
      // out then goes to the banner.
      const MapSourceNoticeContent content = *std::exchange(pendingNotice_, std::nullopt);
      rebuildCard();
      postBanner(content);
    }
    return;
  }
  if (const auto& remove = mapLayersShellPort.get().removeMapSourceBanner) remove();
}

void MapSourceNoticeScope::noticeShown(RasterTilesUnavailableNotice* notice) {
  if (bannerMode_) {
    activeNotice_ = notice;
    postBanner(notice->content());
    return;
  }
  afterFrame([scope = QPointer<MapSourceNoticeScope>(this), notice = QPointer<RasterTilesUnavailableNotice>(notice)] {
    if (!scope || !notice) return;
    scope->activeNotice_ = notice;
    // The content is read here, not when the callback was queued, so after two setContent calls
    // within one frame the later text is shown.
    scope->pendingNotice_ = notice->content();
    scope->rebuildCard();
  });
}

void MapSourceNoticeScope::noticeGone(RasterTilesUnavailableNotice* notice) {
  if (bannerMode_) {
    if (activeNotice_ != notice) return;
    activeNotice_ = nullptr;
    if (const auto& remove = mapLayersShellPort.get().removeMapSourceBanner) remove();
    return;
  }
  // The notice is being destroyed: only its address is compared later.
  const RasterTilesUnavailableNotice* gone = notice;
  // Must be settled now: activeNotice_ is a QPointer and is already null in the callback once the
  // notice has been destroyed.
  const bool wasActive = activeNotice_ == notice;
  afterFrame([scope = QPointer<MapSourceNoticeScope>(this), gone, wasActive] {
    if (!scope || !wasActive) return;
    // If notice B is built while A goes away, B's card stays in either order: B is active here and
    // this returns, or A is cleared first and B is shown after.
    if (scope->activeNotice_ && scope->activeNotice_ != gone) return;
    scope->activeNotice_ = nullptr;
    scope->pendingNotice_.reset();
    scope->rebuildCard();
  });
}

void MapSourceNoticeScope::postBanner(const MapSourceNoticeContent& content) {
  if (const auto& post = mapLayersShellPort.get().postMapSourceBanner) {
    post({.message = content.message, .onRetry = content.onRetry});
  }
}

void MapSourceNoticeScope::rebuildCard() {
  delete card_;
  card_ = nullptr;
  if (!pendingNotice_ || bannerMode_) return;
  card_ = new RasterTileFailureNotice(pendingNotice_->message, pendingNotice_->onRetry, pendingNotice_->onDismiss, this);
  // A child created under a visible parent stays hidden until shown; raise puts it above its
  // sibling mapHost_.
  card_->show();
  card_->raise();
  placeCard();
}

void MapSourceNoticeScope::placeCard() {
  if (card_ == nullptr) return;
  // A scope 400 px wide leaves 400 - 24 = 376 px, or less if the card's maximum is smaller; at 20
  // px the result is 0, not -4.
  const int width = std::min(card_->maximumWidth(), std::max(0, this->width() - 2 * kCardMargin));
  card_->resize(width, card_->heightForWidth(width) > 0 ? card_->heightForWidth(width) : card_->sizeHint().height());
  card_->move(kCardMargin, kCardMargin);
}

void MapSourceNoticeScope::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (mapHost_ != nullptr) mapHost_->setGeometry(rect());
  placeCard();
}

}  // namespace orvane::map
