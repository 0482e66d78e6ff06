/*
 * Lets callback-driven code use a coroutine-based place search. A plain search runs as a detached
 * coroutine that hands its list to the callback. A streaming search subscribes to the provider and
 * keeps the subscription in a shared state until the stream ends, fails or the receiver declines
 * more.
 */
#include "home/search/sheet/place_provider_adaptor.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

// The arguments are taken by value because the coroutine outlives the call that starts it; its
// frame must own them while the search is suspended.
QCoro::Task<> answerWhenDone(std::shared_ptr<PlaceSearchProvider> provider, PlaceSearchContext context,
                             std::string query, int limit, std::function<void(std::vector<PlaceResult>)> done) {
  // Stays empty when the provider throws, so the callback still gets one answer.
  std::vector<PlaceResult> results;
  try {
    results = co_await provider->searchPlaces(std::move(context), std::move(query), limit);
  } catch (const std::exception& error) {
    // Providers promise not to fail; one that does still answers the sheet.
    platform::logLine(std::string("[search] a place provider failed: ") + error.what());
  }
  done(std::move(results));
}

}  // namespace

// open_ is cast from provider_, since the parameter has been moved from by then; provider_ must
// therefore stay declared before open_.
PlaceProviderAdaptor::PlaceProviderAdaptor(std::shared_ptr<PlaceSearchProvider> provider, PlaceSearchContext context)
    : provider_(std::move(provider)),
      open_(std::dynamic_pointer_cast<OpenGeocoderSearch>(provider_)),
      context_(std::move(context)) {}

void PlaceProviderAdaptor::searchPlaces(std::string query, int limit,
                                        std::function<void(std::vector<PlaceResult>)> done) {
  platform::runDetached(answerWhenDone(provider_, context_, std::move(query), limit, std::move(done)));
}

void PlaceProviderAdaptor::searchStream(std::string query, std::function<bool(const PlaceSearchUpdate&)> update,
                                        std::function<void()> ended) {
  if (!open_) {
    SheetPlaceProvider::searchStream(std::move(query), std::move(update), std::move(ended));
    return;
  }
  struct Listening {
    platform::Subscription subscription;
    bool finished = false;
    std::function<void()> ended;
    void finish() {
      // A declined update, an error and the normal end can each arrive here; the flag lets ended
      // run only once.
      if (finished) return;
      finished = true;
      if (ended) ended();
    }
  };
  auto listening = std::make_shared<Listening>();
  listening->ended = std::move(ended);
  const platform::Stream<PlaceSearchUpdate> stream = open_->searchStream(context_, std::move(query));
  // The listener keeps the state alive while the stream delivers; the
  // subscription itself reaches the stream only weakly, so nothing cycles.
  listening->subscription = stream.listen(
      [held = listening, update = std::move(update)](const PlaceSearchUpdate& next) {
        // Further updates may arrive between the refusal and the queued cancellation, and they are
        // dropped here.
        if (held->finished) return;
        if (!update(next)) {
          held->finish();
          // Cancelled after the delivery, not inside it.
          QTimer::singleShot(0, QCoreApplication::instance(), [held] { held->subscription = {}; });
        }
      },
      [weak = std::weak_ptr<Listening>(listening)](std::exception_ptr error) {
        try {
          if (error) std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
          platform::logLine(std::string("[search] the open place search failed: ") + thrown.what());
        }
        if (auto held = weak.lock()) held->finish();
      },
      [weak = std::weak_ptr<Listening>(listening)] {
        if (auto held = weak.lock()) held->finish();
      });
}

}  // namespace orvane::home
