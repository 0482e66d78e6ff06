#pragma once

#include <QWidget>
#include <functional>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// An invisible view that a transit screen places among its views: while it
// exists the planning time stands at the transit, the Sun and the Moon are
// drawn as their realistic pictures, the viewfinder draws satellites, and
// the one satellite is the viewfinder's, in the colour of the body it
// crosses. Closing it clears the satellite and puts back the drawing mode;
// the planning time and the satellite drawing stay.
class TransitFocusView : public QWidget {
 public:
  TransitFocusView(StationTransitPrediction prediction, TleRecord elements, base::DateTime transitTime,
                   base::DateTime secondTime, QWidget* parent = nullptr);
  ~TransitFocusView() override;

  // The view rebuilt: a transit time or second time that differs from the
  // previous ones moves the planning time to the new transit time.
  void setTimes(base::DateTime transitTime, base::DateTime secondTime);

 private:
  base::DateTime transitTime_;
  base::DateTime secondTime_;
  std::function<void()> restoreBodyMode_;
};

}  // namespace orvane::aerospace
