#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "base/date_time.h"
#include "common/context/day_event.h"

namespace orvane::home {

class DayEventCache;
struct DateTimePanelState;

// The bodies of the rise and set page; `star` is the Milky-Way core.
enum class RiseSetBodyKind { sun, moon, star };
std::string_view riseSetBodyKindName(RiseSetBodyKind kind);

// Whether the page's left column shows the core: never before the core's
// position is known (altitude -2), else as the user chose, else while the
// core is up at night.
bool leftSlotShowsCore();

// The first calendar page (key "datetime.rise_set"): the displayed day's rise
// and set of the Sun or the core, and the Moon's pass for the moment, with
// their azimuths, motion arrows and day offsets; on a day without sunrise and
// sunset the next crossing instead. `date` is the planning time as the
// display zone's wall clock. Reads only the caches.
QWidget* buildRiseSetPage(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                          QWidget* parent);

// Swaps the left column between the Sun and the core, in the process-wide
// setting and the "PREF_DTP_LEFT_SLOT" preference, and rebuilds the panel.
void toggleLeftSlot(DateTimePanelState& panel);

// The fixed height of one event row: the sample "00:00" in the row font, at
// least 14, plus 8.
int rowHeight(const QWidget* context);

// Plays the selection haptic, shows the message for 2 s and turns the
// viewfinder and the map camera to the direction (degrees).
void aimAtBody(const QWidget* context, const QString& message, double azimuth, double altitude);

// Moves the planning time to the event (its instant in the display zone) and
// anchors the panel to it; nothing for a None entry.
void selectEvent(DateTimePanelState& panel, const common::DayEvent& entry,
                 std::optional<base::DateTime> instant = std::nullopt);

// The text font of the panel's pages at a size (points).
QFont pageFont(double pointSize);

// A label that runs an action when tapped.
class TapLabel : public QWidget {
 public:
  TapLabel(QWidget* content, std::function<void()> onTap, QWidget* parent);
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

}  // namespace orvane::home
