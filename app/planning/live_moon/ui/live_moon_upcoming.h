#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "planning/live_moon/core/live_moon_snapshot.h"

namespace orvane::planning {

// The perigee row's subtitle: the shown apsis's UTC date ("MMMd"), " · " and
// its distance in whole km with the locale's grouping and " km".
std::string perigeeSubtitle(const QObject* context, const LiveMoonSnapshot& snapshot);
// The eclipse row's subtitle: the peak's UTC date ("yMMMd"), " · " and the kind's name.
std::string eclipseSubtitle(const QObject* context, const common::AppLocalizations& cards,
                            const LiveMoonSnapshot& snapshot);

// The next four principal phases on a time line: each column its phase icon,
// a ringed dot on the line, the phase name and the date ("MMMd").
class MoonPhaseStrip : public QWidget {
 public:
  MoonPhaseStrip(const std::array<LiveMoonPhaseEntry, 4>& entries, const LunarDiscOrientation& orientation,
                 QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* line_;
};

// A row of the upcoming card: the icon in a ring of the "moon" colour, the
// bold title over the dim subtitle; with onTap the row is tappable and ends
// with a chevron.
class UpcomingEventTile : public QWidget {
 public:
  UpcomingEventTile(const char* icon, const QString& title, const QString& subtitle, std::function<void()> onTap,
                    QWidget* parent);
  bool tappable() const { return static_cast<bool>(onTap_); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// "What's next for the Moon": the phase strip, the next perigee and the next
// lunar eclipse, which leads to the ephemeris page's eclipses while the home
// page exists.
class LiveMoonUpcoming : public QWidget {
 public:
  LiveMoonUpcoming(const LiveMoonSnapshot& snapshot, QWidget* parent);
};

}  // namespace orvane::planning
