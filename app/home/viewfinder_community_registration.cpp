/*
 * Connects the viewfinder and community areas to functions of the home and weather areas by
 * filling their ports with lambdas. Most of these simply forward; the feedback one also turns the
 * outcome of an update check into text.
 */
#include "home/viewfinder_community_registration.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "community/feedback/ports.h"
#include "home/date_time/ui/viewfinder_date_time_panel.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/frames/shutter_flash_overlay.h"
#include "weather/night_sky/aurora_records.h"
#include "home/update_check/app_update_check.h"
#include "viewfinder/ar/ports.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/painter/ports.h"

namespace orvane::home {

void registerViewfinderAndCommunityServices() {
  viewfinder::arCapturePort.fill({.playShutterCapture = [](QWidget* context, std::function<QCoro::Task<>()> capture) {
    return playShutterFlash(context, std::move(capture));
  }});
  // The coroutine lambdas here capture nothing and take what they need as parameters, which live
  // in the coroutine frame. A capture would live in the closure object, which would then have to
  // outlast the await.
  viewfinder::arOverlayAuroraFeedPort.fill({
      .fetchAuroraNowcast = []() -> QCoro::Task<std::optional<std::vector<common::AuroraGridPoint>>> {
        co_return co_await weather::fetchLiveAuroraGrid();
      },
      .fetchAuroraForecast =
          [](base::DateTime time) -> QCoro::Task<std::optional<std::vector<common::AuroraGridPoint>>> {
        co_return co_await weather::fetchAuroraGridAt(time);
      },
  });
  viewfinder::sceneOverlaysPort.fill(
      {.dateTimePanel = [](QWidget* canvas) -> QWidget* { return new ViewfinderDateTimePanel(canvas); }});
  community::feedbackUpdateCheckPort.fill(
      {.checkForAppUpdate = [](const QWidget* context) -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<std::optional<UpdateCheckOutcome>> checking = checkForAppUpdate(context, true);
        const std::optional<UpdateCheckOutcome> outcome = co_await std::move(checking);
        // No text can arise in two ways: the check gave no outcome, or the outcome has no
        // description. The caller sees both as an empty optional.
        if (!outcome) co_return std::nullopt;
        const std::optional<std::string> text = describeUpdateOutcome(context, *outcome);
        if (!text) co_return std::nullopt;
        co_return QString::fromStdString(*text);
      }});
}

}  // namespace orvane::home
