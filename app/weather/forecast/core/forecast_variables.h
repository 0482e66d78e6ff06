#pragma once

#include <string>
#include <vector>

namespace orvane::weather {

// The variables the point-forecast requests ask for, in request order; the
// answer parser reads exactly the forecast hourly and daily keys.
const std::vector<std::string>& forecastHourlyVariables();  // 48 keys
const std::vector<std::string>& forecastDailyVariables();   // 52 keys
const std::vector<std::string>& ensembleHourlyVariables();  // 13 keys
const std::vector<std::string>& ensembleDailyVariables();   // 21 keys
const std::vector<std::string>& airQualityVariables();      // 5 keys

// The three models of the cloud-spread request, in answer order.
const std::vector<std::string>& cloudComparisonModels();

// The items joined with "," and no spaces.
std::string joinVariables(const std::vector<std::string>& items);

}  // namespace orvane::weather
