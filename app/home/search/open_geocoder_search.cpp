/*
 * Fans one query out to several geocoders and delivers their merged answers as a stream of growing
 * updates. searchStream chooses the requests, creates one MergedSearchRun for them and starts an
 * awaitRequest per request, which reports to the run's settle. The run delivers when the last
 * answer is in, or from the deadline on as soon as it has places. searchPlaces listens to the same
 * stream and keeps the last update. The run's state has no lock, so answers, timer and stream
 * callbacks must all arrive on one thread.
 */
#include "home/search/open_geocoder_search.h"

#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "home/search/core/place_merge.h"
#include "home/search/core/place_name_folding.h"
#include "home/search/core/sensitive_place_text.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {
namespace {

using Candidates = std::optional<std::vector<PlaceCandidate>>;

// The delivery state of one merged search. The stream's callbacks and the
// requests hold it; from the first listener until the end it holds its
// stream too, so that a listener need not keep the stream itself (the cycle
// ends when the stream closes).
class MergedSearchRun : public std::enable_shared_from_this<MergedSearchRun> {
 public:
  // `requestCount` must equal the number of settle calls to come: the run closes when the count
  // reaches 0, so a missing call would leave the stream open.
  MergedSearchRun(std::string query, std::optional<common::GeoPoint> bias, int requestCount,
                  std::chrono::milliseconds deadline)
      : merge_(query, bias), pending_(requestCount), deadline_(deadline) {}

  // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
  // the run. The callbacks stored in the stream hold the run, so the run keeps only a weak
  // reference back until someone listens.
  void attach(const platform::Stream<PlaceSearchUpdate>& stream) {
    weakStream_ = stream.weakRef();
    std::shared_ptr<MergedSearchRun> self = shared_from_this();
    stream.setOnListen([self] { self->onListen(); });
    stream.setOnCancel([self] { self->close(); });
  }

  // A request's answer; kept for later while nobody listens yet.
  void settle(Candidates candidates) {
    if (closed_) return;
    // Early answers are not yet counted in `pending_`; that happens when onListen passes them to
    // handle.
    if (!listening_) {
      early_.push_back(std::move(candidates));
      return;
    }
    handle(std::move(candidates));
  }

 private:
  void onListen() {
    if (listening_ || closed_) return;
    listening_ = true;
    stream_ = weakStream_->lock();
    // Early answers are still uncounted here, so 0 means that no request was started. No settle
    // call will follow, and the listener gets its empty final update now.
    if (pending_ == 0) {
      deliver();
      close();
      return;
    }
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    // The run owns the timer, so a strong reference in the timer's callback would be a cycle.
    std::weak_ptr<MergedSearchRun> weak = weak_from_this();
    QObject::connect(timer_.get(), &QTimer::timeout, [weak] {
      if (auto run = weak.lock()) run->onDeadline();
    });
    // The deadline runs from the first listener, not from the start of the requests, which may
    // have been under way for longer.
    timer_->start(deadline_);
    // Moved out first because the last handle call may close the run, and close() clears `early_`
    // while this loop would be walking it.
    std::vector<Candidates> early = std::move(early_);
    early_.clear();
    for (Candidates& candidates : early) {
      if (closed_) return;
      handle(std::move(candidates));
    }
  }

  // Counts an answer before any delivery, since deliver() derives isFinal from `pending_`. With
  // three requests and the 3 s deadline: places at 1 s are merged silently, a failure at 2 s is
  // counted, the deadline delivers the places with isFinal false and one failed provider, and the
  // third answer at 4 s brings the final update.
  void handle(Candidates candidates) {
    --pending_;
    bool nonEmpty = false;
    if (!candidates) {
      ++failedProviders_;
    } else {
      nonEmpty = !candidates->empty();
      merge_.mergeCandidates(*candidates);
    }
    if (pending_ == 0) {
      if (timer_) timer_->stop();
      deliver();
      // After the deadline an empty or failed answer adds no places, so it sends nothing by
      // itself; a failure shows in the count of the next update.
      close();
    } else if (deadlinePassed_ && nonEmpty) {
      deliver();
    }
  }

  // With nothing merged yet no update is sent, but the flag makes the next answer that has places
  // go out at once.
  void onDeadline() {
    if (closed_) return;
    deadlinePassed_ = true;
    if (!merge_.entries().empty()) deliver();
  }

  void deliver() {
    if (closed_ || !stream_) return;
    const PlaceSearchUpdate update{
        .results = merge_.results(), .isFinal = pending_ == 0, .failedProviders = failedProviders_};
    // The stream may be closed by its listener from inside the delivery.
    const platform::Stream<PlaceSearchUpdate> stream = *stream_;
    stream.add(update);
    merge_.freeze();
  }

  void close() {
    if (closed_) return;
    // Set before the stream is closed, so that a cancel callback arriving during the close returns
    // at the check above.
    closed_ = true;
    if (timer_) timer_->stop();
    early_.clear();
    if (stream_) {
      const platform::Stream<PlaceSearchUpdate> stream = std::move(*stream_);
      stream_.reset();
      stream.close();
      // Drops the callbacks that hold this run, once they have returned (this
      // may run inside one of them).
      platform::scheduleMicrotask([stream] {
        stream.setOnListen({});
        stream.setOnCancel({});
      });
    }
  }

  PlaceMerge merge_;
  int pending_;
  std::chrono::milliseconds deadline_;
  int failedProviders_ = 0;
  bool deadlinePassed_ = false;
  bool listening_ = false;
  bool closed_ = false;
  std::vector<Candidates> early_;
  std::unique_ptr<QTimer> timer_;
  std::optional<platform::Stream<PlaceSearchUpdate>::WeakRef> weakStream_;
  std::optional<platform::Stream<PlaceSearchUpdate>> stream_;
};

// Each path through here ends in a single settle call, which keeps the run's count right. The run
// is held by value because this coroutine outlives searchStream; `name` must outlive it too, which
// string literals do.
QCoro::Task<> awaitRequest(std::shared_ptr<MergedSearchRun> run, PlaceCandidatesTask request, const char* name) {
  Candidates candidates;
  try {
    common::SourceResult<std::vector<PlaceCandidate>> answer = co_await request;
    if (!answer) platform::logLine("[place-search] " + answer.error().text());
    // An error becomes none and counts as a failed provider; an empty list stays a successful
    // answer without places.
    candidates = std::move(answer).valueOrNone();
  } catch (...) {
    // Requests are meant to turn failures into none themselves; one that
    // throws still only counts as a failed provider.
    platform::logLine(std::string("[place-search] ") + name +
                      " request failed: " + platform::describeError(std::current_exception()));
    candidates.reset();
  }
  run->settle(std::move(candidates));
}

platform::Stream<PlaceSearchUpdate> emptyFinalStream() {
  platform::Stream<PlaceSearchUpdate> stream;
  // The callback is stored in the stream itself, so it holds the stream weakly; a strong copy
  // would keep the stream alive through its own callback.
  const platform::Stream<PlaceSearchUpdate>::WeakRef weak = stream.weakRef();
  stream.setOnListen([weak] {
    auto locked = weak.lock();
    if (!locked || locked->isClosed()) return;
    locked->add(PlaceSearchUpdate{.results = {}, .isFinal = true, .failedProviders = 0});
    locked->close();
  });
  return stream;
}

}  // namespace

OpenGeocoderSearch::OpenGeocoderSearch(OpenGeocoderRequests requests,
                                       std::function<std::optional<common::GeoPoint>()> cameraTarget,
                                       std::chrono::milliseconds deadline)
    : requests_(std::move(requests)), cameraTarget_(std::move(cameraTarget)), deadline_(deadline) {
  // Read anew at each search, so the bias follows the map rather than staying at the position of
  // construction.
  if (!cameraTarget_) cameraTarget_ = [] { return map::homeMapCamera().currentCameraTarget(); };
}

platform::Stream<PlaceSearchUpdate> OpenGeocoderSearch::searchStream(const PlaceSearchContext& context,
                                                                     std::string query) const {
  const std::string trimmed(base::trimmedText(query));
  // The length is in UTF-16 units: a single Han character of the basic plane counts 1 and is
  // refused, while one emoji outside it counts 2 and passes.
  if (base::utf16Length(trimmed) < 2 || isSensitivePlaceText(trimmed)) return emptyFinalStream();

  // One Han character anywhere is enough, so a mixed query or a Japanese name such as 東京 also
  // takes this path and is asked in zh-CN whatever the locale.
  const bool chinese = containsHanCharacter(trimmed);
  const std::string language = chinese ? "zh-CN" : context.languageTag;
  const std::optional<common::GeoPoint> bias = cameraTarget_();

  // Collected before any is started because the run needs their number first. The functions
  // capture locals by reference and must therefore be called before this method returns.
  std::vector<std::pair<const char*, std::function<PlaceCandidatesTask()>>> starts;
  if (chinese && requests_.chinaTable) {
    starts.emplace_back("backend table", [&] { return requests_.chinaTable(trimmed, bias, language); });
  }
  if (chinese && requests_.so360) starts.emplace_back("360", [&] { return requests_.so360(trimmed); });
  if (requests_.nominatim) {
    starts.emplace_back("nominatim", [&] { return requests_.nominatim(trimmed, language); });
  }
  if (!chinese && requests_.photon) {
    starts.emplace_back("photon", [&] { return requests_.photon(trimmed, bias, language); });
  }

  platform::Stream<PlaceSearchUpdate> stream;
  auto run = std::make_shared<MergedSearchRun>(trimmed, bias, static_cast<int>(starts.size()), deadline_);
  run->attach(stream);
  // A request that answers without suspending settles before the caller can listen; the run keeps
  // that answer until then.
  for (auto& [name, start] : starts) platform::runDetached(awaitRequest(run, start(), name));
  return stream;
}

// Waits for the stream to close, so the deadline does not shorten it: partial updates are only
// overwritten by later ones, each holding the whole list. A limit of 3 cuts 5 results to 3, 0
// gives none, and a negative limit cuts nothing.
QCoro::Task<std::vector<PlaceResult>> OpenGeocoderSearch::searchPlaces(PlaceSearchContext context,
                                                                       std::string query, int limit) {
  platform::Stream<PlaceSearchUpdate> stream = searchStream(context, std::move(query));
  auto last = std::make_shared<std::vector<PlaceResult>>();
  platform::Completer<void> done;
  platform::Subscription subscription = stream.listen(
      [last](const PlaceSearchUpdate& update) { *last = update.results; }, {}, [done] { done.complete(); });
  co_await done;
  if (limit >= 0 && last->size() > static_cast<std::size_t>(limit)) last->resize(static_cast<std::size_t>(limit));
  co_return std::move(*last);
}

}  // namespace orvane::home
