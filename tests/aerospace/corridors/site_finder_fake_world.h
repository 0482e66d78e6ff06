#pragma once

// A world around the shooting-location finder for tests: staff rights, the
// corridor controller's site, observer and elevation, the camera pin, the
// elevation grid and the search, each with a knob.

#include <QThreadPool>
#include <cmath>
#include <future>
#include <map>
#include <mutex>

#include "aerospace/corridors/transit_site_finder_page_state.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace::finder_test {

constexpr double kCentreLat = 47.0;
constexpr double kCentreLon = 8.0;
constexpr double kCentreHeight = 420.0;

TransitSiteCandidate candidateAt(double latitude, double longitude, double height = kCentreHeight) {
  TransitSiteCandidate candidate;
  candidate.site = {latitude, longitude, height};
  candidate.transitCount = 3;
  candidate.days = 7;
  candidate.transitsPerDay = 3.0 / 7;
  return candidate;
}

// How the fake elevation grid answers for one candidate latitude.
enum class Ground { height, missing, throws, notFinite, slow, held };

// The world around a finder page, with knobs: staff rights, the controller's
// site, observer and elevation, the camera pin, the elevation grid and the
// search, which records what it is asked and answers the first pass with
// `firstPass` and the second with those candidates at the sites it was given.
struct FakeWorld {
  bool staff = true;
  std::shared_ptr<const CorridorSiteResult> site = std::make_shared<CorridorSiteResult>();
  std::optional<common::GeoPoint> observer = common::GeoPoint{kCentreLat, kCentreLon};
  std::optional<common::GeoPoint> pin;
  std::shared_ptr<const base::IanaZone> zone;  // null: UTC
  std::map<double, Ground> ground;  // by candidate latitude; absent: Ground::height (1000 m + latitude)
  TransitSiteSearchResult firstPass;
  bool searchFails = false;
  std::shared_future<void> searchGate;  // when valid, every search waits for it
  bool gateOnlySecondPass = false;        // then only the searches with candidates wait

  std::mutex mutex;
  std::vector<TransitSiteSearchRequest> requests;
  int lookupsEnded = 0;
  platform::Completer<void> heldLookups;

  platform::ValueNotifier<int> account{0};
  platform::ValueNotifier<int> controller{0};
  platform::ValueNotifier<int> pinMoves{0};

  std::size_t requestCount() {
    std::lock_guard lock(mutex);
    return requests.size();
  }

  QCoro::Task<std::optional<double>> lookup(double latitude) {
    const Ground kind = ground.contains(latitude) ? ground.at(latitude) : Ground::height;
    if (kind == Ground::slow) co_await platform::delay(std::chrono::milliseconds(150));
    if (kind == Ground::held) co_await heldLookups;
    ++lookupsEnded;
    if (kind == Ground::held) co_return std::nullopt;  // answered late, and without a height
    switch (kind) {
      case Ground::missing:
        co_return std::nullopt;
      case Ground::throws:
        throw std::runtime_error("no grid here");
      case Ground::notFinite:
        co_return std::nan("");
      default:
        co_return 1000.0 + latitude;
    }
  }

  TransitSiteFinderSources sources() {
    TransitSiteFinderSources s;
    s.staffToolsEnabled = [this] { return staff; };
    s.siteResult = [this] { return site; };
    s.storedObserver = [this] { return observer; };
    s.groundElevationM = [] { return kCentreHeight; };
    s.cameraPin = [this] { return pin; };
    s.corridorTimeZone = [this] { return zone; };
    s.lookupGroundElevation = [this](double latitude, double) { return lookup(latitude); };
    s.elevationLimit = std::chrono::milliseconds(30);
    s.searchEntry = [this](const TransitSiteSearchRequest& request, const CorridorSiteReply& reply) {
      {
        std::lock_guard lock(mutex);
        requests.push_back(request);
      }
      if (searchGate.valid() && (!gateOnlySecondPass || request.candidates)) searchGate.wait();
      if (searchFails) return reply(std::nullopt);
      if (!request.candidates) return reply(firstPass);
      // The second pass keeps the first pass's candidates at the sites it is given.
      TransitSiteSearchResult second = firstPass;
      second.segmentCount = 99;
      for (std::size_t i = 0; i < request.candidates->size() && i < second.candidates.size(); ++i) {
        second.candidates[i].site = (*request.candidates)[i];
      }
      reply(second);
    };
    s.listenToAccount = [this](std::function<void()> f) { return account.addListener(std::move(f)); };
    s.listenToController = [this](std::function<void()> f) { return controller.addListener(std::move(f)); };
    s.listenToCameraPin = [this](std::function<void()> f) { return pinMoves.addListener(std::move(f)); };
    return s;
  }
};

}  // namespace orvane::aerospace::finder_test
