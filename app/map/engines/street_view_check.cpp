/*
 * Tests a Google key by loading a hidden web map and waiting for the first of three outcomes:
 * ready, an error or the time limit. Each of them goes through `finish`, which keeps the first
 * result and completes the awaited outcome. The coroutine then stops both timers, disposes the map
 * and logs the result.
 */
#include "map/engines/street_view_check.h"

#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "map/engines/google_web_map_view.h"
#include "map/engines/providers/core/credential_verdicts.h"
#include "map/engines/providers/provider_key_check.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;

constexpr const char* kFallbackName = "Google Streetview";
constexpr QSize kHiddenSize(240, 160);

CredentialCheckResult named(const CredentialTexts& texts, R reachability, std::string_view key,
                            const std::string& name) {
  std::string message = texts(key, {{"name", name}});
  return {.reachability = reachability, .message = message, .explanation = message};
}

}  // namespace

QCoro::Task<CredentialCheckResult> runStreetViewCheck(const QWidget* view, std::string providerId, std::string key,
                                                      CredentialTexts texts, StreetViewCheckSettings settings) {
  const std::string name = providerNameOf(providerId, kFallbackName);
  QWidget* window = view ? view->window() : nullptr;
  // Checked before anything is created, so this early return has nothing to clean up.
  if (!window || !platform::web::hasWebPageHostFactory()) {
    co_return CredentialCheckResult{.reachability = R::unknown,
                                    .message = texts("cred_check_none_available", {}),
                                    .explanation = texts("cred_check_none_available", {})};
  }

  // The first report wins. The waiting caller resumes on the next loop turn,
  // off the page's own call stack, since it may rebuild the card at once.
  platform::Completer<CredentialCheckResult> outcome;
  // Shared, because `finish` is copied into several callbacks and all copies must see the same
  // flag.
  auto decided = std::make_shared<bool>(false);
  const auto finish = [outcome, decided](CredentialCheckResult result) {
    if (*decided) return;
    *decided = true;
    QTimer::singleShot(0, [outcome, result = std::move(result)] { outcome.complete(result); });
  };

  const bool streetView = providerId == "google_streetview";
  // Lives with the check: a finish cancels it, so a late "ready" after an
  // error (or the limit) never counts.
  auto settle = std::make_shared<QTimer>();
  settle->setSingleShot(true);
  QObject::connect(settle.get(), &QTimer::timeout, [finish, texts, name] {
    finish(named(texts, R::working, "cred_check_working", name));
  });
  // The timer is held weakly: the page's callback may outlive this coroutine, and then lock gives
  // null and a late ready does nothing.
  const auto onReady = [finish, texts, name, streetView, settle = std::weak_ptr<QTimer>(settle),
                        delay = settings.readySettle] {
    if (!streetView) {
      finish(named(texts, R::working, "cred_check_working", name));
      return;
    }
    const std::shared_ptr<QTimer> timer = settle.lock();
    // With the default 3 s, ready at 2 s counts as working at 5 s, unless an error at 3 s, say,
    // gets in first.
    if (timer && !timer->isActive()) timer->start(delay);
  };
  const auto onError = [finish, texts, name, streetView](QString reason) {
    finish(streetView ? classifyStreetViewError(texts, reason.toStdString())
                      : classifyGoogleWebMapError(texts, reason.toStdString(), name));
  };

  auto* hidden = new GoogleWebMapView(
      GoogleWebMap{
          .key = QString::fromStdString("key_check_" + providerId),
          .apiKey = QString::fromStdString(key),
          .ownKey = false,
          .scriptHost = settings.scriptHost,
          .onReady = onReady,
          .onError = onError,
          .checkOnly = true,
      },
      window);
  // The window owns the map and may destroy it during the wait; the QPointer then turns null and
  // the deleteLater below is skipped.
  const QPointer<GoogleWebMapView> shown(hidden);
  hidden->setObjectName(QStringLiteral("street_view_check"));
  hidden->setAttribute(Qt::WA_TransparentForMouseEvents);
  hidden->setFocusPolicy(Qt::NoFocus);
  hidden->setGeometry(QRect(QPoint(0, 0), kHiddenSize));
  hidden->lower();
  hidden->show();

  // Lives in the coroutine frame, so it keeps running while the check is suspended.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [finish, texts, name] {
    finish(named(texts, R::unreachable, "cred_check_unreachable", name));
  });
  // The limit covers the settle time as well: with the defaults, ready at 12 s would settle at 15
  // s, so the 14 s limit decides first.
  guard.start(settings.limit);

  CredentialCheckResult result = co_await outcome;
  guard.stop();
  // The outcome is already fixed by `decided`; stopping the timers only spares needless calls.
  settle->stop();
  if (shown) shown->deleteLater();
  platform::logLine("[credentials] web map check of " + providerId + ": " +
                    std::string(reachabilityName(result.reachability)));
  co_return result;
}

}  // namespace orvane::map
