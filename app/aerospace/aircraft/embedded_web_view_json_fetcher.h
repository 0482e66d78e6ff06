#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "aerospace/aircraft/web_view_json_fetcher.h"
#include "platform/web/web_page_host.h"

class QObject;
class QTimer;
class QWidget;

namespace orvane::aerospace {

class AircraftFeedPoller;

// The web-view fetcher over the application's embedded web page: a hidden
// page loads each address and its text is read until it is JSON; a
// human-verification challenge shows the page to the user (the on-show
// callback pauses the watch) until the fetch ends, when it is hidden again
// and the on-hide callback runs. Main thread only.
class EmbeddedWebViewJsonFetcher final : public WebViewJsonFetcher {
 public:
  struct Timing {
    std::chrono::milliseconds originLimit{12'000};  // a referer's start page
    std::chrono::milliseconds pageLimit{25'000};    // the address itself
    std::chrono::milliseconds readInterval{600};    // between two reads of the page text
    std::chrono::milliseconds challengeInterval{800};
  };

  // Creates the page when a web engine is installed (else requests fail at
  // once). `onShow` and `onHide` run when the view is shown to the user and
  // hidden again.
  EmbeddedWebViewJsonFetcher(std::function<void()> onShow, std::function<void()> onHide, Timing timing);
  EmbeddedWebViewJsonFetcher(std::function<void()> onShow, std::function<void()> onHide)
      : EmbeddedWebViewJsonFetcher(std::move(onShow), std::move(onHide), Timing{}) {}
  ~EmbeddedWebViewJsonFetcher() override;

  QCoro::Task<std::string> fetchViaWebView(std::string label, std::string url,
                                           std::optional<std::string> referer) override;
  const std::string& pageText() const override { return pageText_; }
  std::optional<int> httpStatus() const override { return httpStatus_; }
  const std::string& errorText() const override { return errorText_; }
  void setErrorText(std::string text) override { errorText_ = std::move(text); }
  platform::ValueNotifier<bool>& visible() override { return visible_; }

  // Shows the page to the user once (the on-show callback runs), and starts
  // the challenge check when the page is a challenge.
  void showFetcherView();
  // Restarts the 800 ms check of whether the challenge has been passed.
  void startChallengeCheck();

  bool hasPage() const { return page_ != nullptr; }
  bool busy() const { return busy_; }
  bool pageFinished() const { return pageFinished_; }
  bool challengeCheckRunning() const;
  const std::set<std::string>& warmedUpOrigins() const { return warmedUpOrigins_; }
  const std::string& currentLabel() const { return label_; }
  const std::string& currentUrl() const { return currentUrl_; }
  QWidget* view() const;

  // The page-load callbacks of the fetcher's page.
  platform::web::WebPageHooks webViewNavigationCallbacks();

 private:
  // Loads `url` and reads its text until it is JSON or the limit passes;
  // throws the failure text (already put in front of the error history).
  QCoro::Task<std::string> loadUntilJson(std::string url, std::chrono::milliseconds limit, bool target);
  QCoro::Task<> readPageText();
  [[noreturn]] void fail(const std::string& text);
  void hideFetcherView();

  std::function<void()> onShow_;
  std::function<void()> onHide_;
  Timing timing_;
  std::unique_ptr<platform::web::WebPageHost> page_;
  bool pageFinished_ = false;
  std::optional<int> httpStatus_{};
  bool busy_ = false;
  std::set<std::string> warmedUpOrigins_;
  std::unique_ptr<QTimer> challengeTimer_;
  std::unique_ptr<QObject> quitGuard_;
  platform::ValueNotifier<bool> visible_{false};
  std::string label_;
  std::string currentUrl_;
  std::string pageText_;
  std::string errorText_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The poller's fetcher: on-show pauses the transit watch, on-hide resumes it.
std::unique_ptr<WebViewJsonFetcher> createWebViewFetcher(AircraftFeedPoller& poller);

// Remembers the watch switch in the poller and turns the watch off.
void pauseWatchForWebView(AircraftFeedPoller& poller);
// Turns the watch back on when it was on; otherwise refreshes the poller
// while the live feed polls. Forgets the remembered switch.
void resumeWatchAfterWebView(AircraftFeedPoller& poller);

}  // namespace orvane::aerospace
