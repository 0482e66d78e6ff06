#pragma once

#include <QWidget>
#include <memory>

#include "aerospace/station_transits/core/pass_sky_path.h"
#include "aerospace/station_transits/pass_sky_path_notifier.h"
#include "user_data/views/timed_sky_path_refresh.h"

namespace orvane::aerospace {

// An invisible view that a station pass list places among its views: while
// it exists it publishes the sky path of its passes in passSkyPathNotifier
// and, when there is one, moves the planning time to the first pass's start.
class PassSkyPathView : public QWidget {
 public:
  explicit PassSkyPathView(std::shared_ptr<const PassWindowSet> passes, QWidget* parent = nullptr);
  // Empties the notifier when it still holds this view's path.
  ~PassSkyPathView() override;

  // The view rebuilt with `passes`: a different set (by identity) is
  // computed and published anew; the same one changes nothing.
  void setPasses(std::shared_ptr<const PassWindowSet> passes);

  PublishedPassSkyPath path() const { return refresh_.path().value_or(nullptr); }

 private:
  user_data::TimedSkyPathRefresh<PassWindowSet, PublishedPassSkyPath> refresh_;
};

}  // namespace orvane::aerospace
