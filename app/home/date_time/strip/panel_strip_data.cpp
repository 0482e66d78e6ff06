#include "home/date_time/strip/panel_strip_data.h"

#include <map>
#include <memory>

#include "home/date_time/date_time_panel_state.h"

namespace orvane::home {

namespace {

// Keyed by the state's alive flag, whose control block is never shared by a
// later state, so an address reused by a new panel never finds old data.
using DataMap = std::map<std::weak_ptr<const bool>, std::unique_ptr<PanelStripData>, std::owner_less<>>;

DataMap& dataMap() {
  static DataMap map;
  return map;
}

// Drops the data of panels that went away.
void dropGone(DataMap& map) {
  for (auto it = map.begin(); it != map.end();) {
    const std::shared_ptr<const bool> alive = it->first.lock();
    if (!alive || !*alive) {
      it->second->dayCache.dispose();
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

PanelStripData& panelStripData(DateTimePanelState& state) {
  DataMap& map = dataMap();
  dropGone(map);
  const std::weak_ptr<const bool> key = state.aliveFlag();
  auto it = map.find(key);
  if (it == map.end()) {
    auto data = std::make_unique<PanelStripData>();
    const std::weak_ptr<const bool> alive = state.aliveFlag();
    DateTimePanelState* owner = &state;
    data->dayCache.setOnChanged([alive, owner] {
      const std::shared_ptr<const bool> shown = alive.lock();
      if (!shown || !*shown) return;
      ++owner->paintRevision;
      owner->markChanged();
    });
    it = map.emplace(key, std::move(data)).first;
  }
  return *it->second;
}

}  // namespace orvane::home
