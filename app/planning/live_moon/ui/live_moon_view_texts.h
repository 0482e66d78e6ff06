#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <cstdint>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "planning/live_moon/core/live_moon_snapshot.h"
#include "planning/live_moon/core/lunar_landmark.h"

class QObject;
class QWidget;

namespace orvane::planning {

// The palette's "moon" colour.
QColor liveMoonColour();
// The marker colour of a landmark kind: the "moon" colour for craters,
// 0xFF5BC8FF for maria, 0xFFFFC15A for mountain ranges.
QColor landmarkKindColour(LunarLandmarkKind kind);

// The view's locale as the landmark and constellation names need it.
LandmarkLocale landmarkLocaleOf(const QObject* context);

// An instant (ms since the epoch) in the display zone, written with the
// locale's "MMMd" and "Hm" patterns.
std::string liveMoonDateTimeText(const QObject* context, std::int64_t epochMillis);
// The same instant's date alone ("MMMd").
std::string liveMoonDateText(const QObject* context, std::int64_t epochMillis);
// An engine time's UTC date written with a date skeleton ("MMMd", "yMMMd").
std::string liveMoonUtcDateText(const QObject* context, const astro::AstroTime& time, const char* skeleton);

// The status bar's text: "text_now" without frames, else the shown instant.
std::string liveMoonTimeLabel(const QObject* context, bool hasFrames, const LiveMoonSnapshot& shown);

// A label that lets taps through, in a font and colour.
QLabel* liveMoonLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent);

}  // namespace orvane::planning
