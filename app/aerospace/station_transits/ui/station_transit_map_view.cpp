/*
 * Shows the transit map as an embedded web page, created lazily. The first show event calls
 * loadPage(), which creates the page host, puts its view into the layout and starts loading the
 * built HTML in a detached coroutine. Missing data, a failed host and a failed load all end in
 * showUnavailable(), which logs the reason and puts a label in the map's place.
 */
#include "aerospace/station_transits/ui/station_transit_map_view.h"

#include <QLabel>
#include <QVBoxLayout>
#include <exception>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "platform/web/web_page_host.h"

namespace orvane::aerospace {

namespace {

// The load can finish after the view is gone, and the failure callback holds a raw pointer to the
// view. The weak pointer to the view's alive_ tells the two cases apart: once it has expired, the
// error is dropped.
QCoro::Task<> loadHtmlOrReport(platform::web::WebPageHost& page, QString html, std::weak_ptr<int> alive,
                               std::function<void(const std::string&)> onFailure) {
  try {
    co_await page.loadHtml(std::move(html), QUrl(QString::fromLatin1(kStationTransitMapBaseUrl)));
  } catch (const std::exception& error) {
    if (!alive.expired()) onFailure(error.what());
  }
}

}  // namespace

StationTransitMapView::StationTransitMapView(std::optional<StationTransitMapData> data, std::optional<SimultaneousRegion> region,
                                             std::string tileUrlTemplate, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), region_(std::move(region)), tileUrlTemplate_(std::move(tileUrlTemplate)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

StationTransitMapView::~StationTransitMapView() = default;

void StationTransitMapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!loaded_) loadPage();
}

void StationTransitMapView::loadPage() {
  // Set before anything can fail, so a later show does not try again after a failure.
  loaded_ = true;
  if (!data_) {
    showUnavailable("no transit data");
    return;
  }
  try {
    page_ = platform::web::createWebPageHost(this);
  } catch (const platform::web::WebPageError& error) {
    showUnavailable(error.what());
    return;
  }
  // The map's attribution links open in the browser; the map stays.
  page_->setHooks({.navigationPolicy = [](const platform::web::WebNavigationRequest& request) {
    return platform::web::openWebLinksInBrowser(request, "[station transit map]");
  }});
  layout()->addWidget(page_->view());
  const std::string html =
      buildStationTransitMapHtml(*data_, *common::appLocalizationsOf(this), region_, tileUrlTemplate_);
  platform::runDetached(loadHtmlOrReport(*page_, QString::fromStdString(html), alive_,
                                         [this](const std::string& why) { showUnavailable(why); }));
}

void StationTransitMapView::showUnavailable(const std::string& why) {
  platform::logLine("station transit map: not shown: " + why);
  // There is no page yet when the data or the web engine is missing. After a failed load its view
  // already sits in the layout and is hidden to leave the room to the label.
  if (page_) {
    page_->view()->hide();
  }
  if (unavailable_ == nullptr) {
    unavailable_ = new QLabel(common::viewMessage(this, "station_map_unavailable"), this);
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
    unavailable_->setFont(platform::ui::Theme::of(this).font());
    layout()->addWidget(unavailable_);
  }
}

}  // namespace orvane::aerospace
