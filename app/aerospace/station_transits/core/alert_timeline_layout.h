#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orvane::aerospace {

// The markers of the alert timeline, in strip order.
enum class TransitAlertMarker { ready, warmup, press };

// The alert timeline's strip, in whole seconds: it spans the ready lead and
// the capture (T); the capture starts at fraction c and the warm-up at w.
struct AlertTimelineSpan {
  std::int64_t totalSeconds = 0;  // T
  double captureFraction = 0;     // c
  double warmupFraction = 0;      // w
};
AlertTimelineSpan alertTimelineSpan(std::int64_t readyLeadSeconds, std::int64_t warmupLeadSeconds,
                                    std::int64_t captureSeconds);

// Chip widths in pixels, ready, warm-up, press.
inline constexpr std::array<double, 3> kAlertChipWidths{60, 74, 60};

// The left edges of the three chips on a row `width` wide: centred at their
// moments (ready at 0, warm-up 10 s before the capture start, press in the
// middle of the capture), then pushed apart by 4 px and kept inside the row.
std::array<double, 3> alertChipLefts(const AlertTimelineSpan& span, double width);

// Where the progress pointer sits on the strip, 0..1, for an engine
// `secondsToStart` from its capture start; none when T is 0.
std::optional<double> alertPointerFraction(const AlertTimelineSpan& span, std::int64_t readyLeadSeconds,
                                           double secondsToStart);
// The left edge of the 28 px pointer icon centred at `fraction` × width,
// kept inside the row.
double alertPointerLeft(double fraction, double width);

// The ready leads the picker offers: 60, 70 … 180 s; the warm-up leads 20 … 40 s.
inline constexpr std::array<int, 13> kReadyLeadChoices{60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
inline constexpr std::array<int, 21> kWarmupLeadChoices{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                                        31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// What a chip tap leaves open: the tapped marker's picker unless it was open
// already or the marker is press (which has no lead).
std::optional<TransitAlertMarker> openMarkerAfterTap(std::optional<TransitAlertMarker> open,
                                                     TransitAlertMarker tapped);

}  // namespace orvane::aerospace
