#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

#include "weather/sun_imagery/core/solar_sky_state.h"

namespace orvane::weather {

// A label over its value: the Sun panels' readout.
class SunInfoItem : public QWidget {
 public:
  SunInfoItem(const QString& label, const QString& value, QWidget* parent = nullptr);
};

// One of the day's events: icon, label and the local date and time.
class SunEventTimeCell : public QWidget {
 public:
  SunEventTimeCell(const char* icon, const QString& label, const base::DateTime& time, QWidget* parent = nullptr);
};

// Sunrise, transit and sunset side by side.
class SunEventTimesRow : public QWidget {
 public:
  explicit SunEventTimesRow(const SolarSkyState& state, QWidget* parent = nullptr);
};

// An upcoming event: a ringed icon, label and value; with a tap action a
// chevron, and the whole row runs it.
class SunEventRow : public QFrame {
 public:
  SunEventRow(const char* icon, const QString& label, const QString& value, std::function<void()> onTap,
              QWidget* parent = nullptr);
  bool hasTapAction() const { return static_cast<bool>(onTap_); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// Distance, rotation day, apparent size, altitude, azimuth, constellation
// and the day's events of the Sun at the state's moment and place.
class SunPositionPanel : public QFrame {
 public:
  SunPositionPanel(const SolarSkyState& state, QWidget* parent);
};

// The next perihelion and the next solar eclipse; `openEclipses` (none
// without the planning context) makes the eclipse row open the ephemeris'
// eclipses.
class SunEventsPanel : public QFrame {
 public:
  SunEventsPanel(const SolarSkyState& state, std::function<void()> openEclipses, QWidget* parent);
};

}  // namespace orvane::weather
