#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/core/year_visibility_cache.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The loading state of a year-visibility card: the key of its last request,
// the result of that key once loaded, and whether its computation failed. It
// follows the planning clock and place, the display zone and the ephemeris
// settings while it lives; a completion for an older key, or one arriving
// after the card is gone, is dropped. UI loop only.
class YearVisibilityCardState {
 public:
  // `rebuild` repaints the card; it is called only while the state lives.
  YearVisibilityCardState(SkyTargetRef target, std::function<void()> rebuild);
  ~YearVisibilityCardState();
  YearVisibilityCardState(const YearVisibilityCardState&) = delete;
  YearVisibilityCardState& operator=(const YearVisibilityCardState&) = delete;

  // Before the first build: listens to the planning clock and place (once
  // start-up has made them), the display zone and the ephemeris settings, and
  // refreshes once so that a stored result shows at once.
  void start();

  const SkyTargetRef& target() const { return record_->target; }
  const std::optional<std::string>& lastKey() const { return record_->lastKey; }
  const YearVisibilityPtr& visibility() const { return record_->visibility; }
  bool failed() const { return record_->failed; }

 private:
  friend void refreshYearVisibilityCard(YearVisibilityCardState& state);
  friend void updateYearVisibilityCard(YearVisibilityCardState& state, const SkyTargetRef& newTarget);

  struct Record {
    SkyTargetRef target;
    std::function<void()> rebuild;
    std::optional<std::string> lastKey;
    YearVisibilityPtr visibility;
    bool failed = false;
  };
  // The request's outcome, applied while the card lives and still shows `key`.
  static QCoro::Task<> load(std::weak_ptr<Record> card, SkyTargetRef target, int year, std::string key);
  static void refresh(const std::shared_ptr<Record>& record);

  std::shared_ptr<Record> record_;
  std::vector<platform::ListenerHandle> listeners_;
};

// Brings the card up to date: nothing when the key is unchanged; the stored
// result of a new key at once; else the calculating state and a request whose
// outcome rebuilds the card while it still shows that key.
void refreshYearVisibilityCard(YearVisibilityCardState& state);

// The card was given a target: refreshes when it is not the one it had (the
// rebuild that follows shows the outcome).
void updateYearVisibilityCard(YearVisibilityCardState& state, const SkyTargetRef& newTarget);

}  // namespace orvane::planning
