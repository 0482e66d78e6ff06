/*
 * Holds the fixed table that ties each coach mark topic to its icon and steps, and finds topics in
 * it by exact id. The table is built on first use and not changed afterwards, so pointers from
 * findCoachMarkTopic stay valid while the program runs.
 */
#include "home/shell/core/coach_mark_topics.h"

#include <algorithm>

namespace orvane::home {

const std::vector<CoachMarkTopic>& coachMarkTopics() {
  static const std::vector<CoachMarkTopic> topics{
      {"date_time", "schedule",
       {CoachMarkStep::dateTimeOpen, CoachMarkStep::dateTimeScrub, CoachMarkStep::dateTimeMode}},
      {"map", "map", {CoachMarkStep::map}},
      {"pins", "push_pin", {CoachMarkStep::pins}},
      {"marker", "add_location", {CoachMarkStep::marker}},
      {"map_layers", "layers", {CoachMarkStep::mapLayers}},
  };
  return topics;
}

const CoachMarkTopic* findCoachMarkTopic(std::string_view id) {
  const std::vector<CoachMarkTopic>& topics = coachMarkTopics();
  const auto found = std::find_if(topics.begin(), topics.end(), [id](const CoachMarkTopic& t) { return t.id == id; });
  return found == topics.end() ? nullptr : &*found;
}

}  // namespace orvane::home
