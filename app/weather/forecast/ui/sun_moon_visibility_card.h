#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/date_time.h"
#include "weather/forecast/core/hour_rounding.h"
#include "common/format/format_context.h"
#include "common/geo/geo_point.h"
#include "common/l10n/app_localizations.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/visibility_windows.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/ui/forecast_card_frame.h"

namespace orvane::weather {

// The visibility card keeps the Sun's and the Moon's visibility, in that order.
using VisibilityCardState = ForecastCardState<BodyVisibility>;

// The visibility load: the forecast of the planning place, then the two
// bodies' hours above the horizon over the next 48 hours judged along their
// sight lines.
QCoro::Task<> loadVisibilityCard(VisibilityCardState& state, ForecastCardServices services, bool force);

// "Fully visible", "Partly visible", "Partly blocked", "Fully blocked" (also
// for none).
std::string visibleBadgeLabel(const common::AppLocalizations& messages, VisibleBadgeLevel level);
// Good status for fully and partly visible, caution for partly blocked, bad
// for fully blocked, dim text for none.
QColor visibleBadgeColour(const platform::ui::ThemeColors& colors, VisibleBadgeLevel level);

// The crescent's visibility class on the date of a wall-clock time at the
// place, for a Moon lit at most 25 %; none otherwise.
std::optional<astro::sky::YallopZone> crescentCategoryFor(const base::DateTime& wallTime, double latitude,
                                                          double longitude);
// A duration cut to whole minutes, as text in the locale ("2h 15m").
std::string formatWindowDuration(base::Duration duration, std::string_view localeName);
// The end's clock time on the start's calendar date, else its day label and
// clock time.
std::string formatSpanEnd(const common::AppLocalizations& messages, const common::FormatContext& format,
                          const base::DateTime& start, const base::DateTime& end, const base::DateTime& today);

// One body's block: its name and badge, the span above the horizon, the best
// visible window, the confidence and cross-section line, the hour strip, the
// sight-line cloud, the other windows and (automatic model mode) the models.
QWidget* buildBodyVisibilityRow(QWidget* parent, const BodyVisibility& visibility, const common::GeoPoint& place,
                                const base::DateTime& now);
// How the three cloud models rate the body.
QWidget* buildModelComparison(QWidget* parent, const BodyVisibility& visibility);
// The hour strip of the samples from start to end; bars with a section open it.
QWidget* buildHourStrip(QWidget* parent, const std::vector<VisibilitySample>& samples, const base::DateTime& start,
                        const base::DateTime& end);

// "Sun & Moon Visibility": for the next 48 hours, whether the Sun and the
// Moon can be seen through the cloud while they are up.
class SunMoonVisibilityCard : public ForecastCardView {
 public:
  explicit SunMoonVisibilityCard(QWidget* parent = nullptr);
  SunMoonVisibilityCard(ForecastCardServices services, QWidget* parent = nullptr);

  VisibilityCardState& state() { return state_; }
  // The card's load; force bypasses the forecast's and the profiles' reuse.
  QCoro::Task<> reload(bool force);

 protected:
  QWidget* buildCard() override;
  void startLoad() override;

 private:
  VisibilityCardState state_;
  ForecastCardServices services_;
};

}  // namespace orvane::weather
