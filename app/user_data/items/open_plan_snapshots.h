#pragma once

#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>

namespace orvane::user_data {

// Each plan's JSON text and title as it was last saved or opened in this run,
// so the home screen can save the open plan again under its remembered title.
// Lives for the whole run and starts empty.
struct OpenPlanSnapshots {
  std::map<std::string, std::string> openPlanSnapshots;
  std::map<std::string, std::string> openPlanTitles;
};

// The run's one table.
OpenPlanSnapshots& openPlanSnapshotTable();

// Records the plan object's JSON text and the title under the sid; with
// overwrite false a sid already held keeps its earlier text and title.
void rememberOpenPlanSnapshot(const std::string& planSid, const std::string& title, const nlohmann::json& plan,
                              bool overwrite = true);

}  // namespace orvane::user_data
