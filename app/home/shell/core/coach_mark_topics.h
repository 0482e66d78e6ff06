#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// One step of the home page's coach marks, in the order they are shown.
enum class CoachMarkStep { dateTimeOpen, dateTimeScrub, dateTimeMode, map, pins, marker, mapLayers };

// A topic the menu or the tour can ask coach marks for: its id, its icon's
// Material name and its steps.
struct CoachMarkTopic {
  std::string id;
  std::string icon;
  std::vector<CoachMarkStep> steps;
};

// The fixed topics, in the order they are searched.
const std::vector<CoachMarkTopic>& coachMarkTopics();

// The topic of `id`, or nullptr for an id that is not in the table.
const CoachMarkTopic* findCoachMarkTopic(std::string_view id);

}  // namespace orvane::home
