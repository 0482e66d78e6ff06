#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::planning {

// The makers whose bodies the camera remote can control, as the database writes them.
const std::vector<std::string>& remoteSupportedMakers();

// Whether the camera remote can control the body: the maker compared exactly,
// the model upper-cased and matched against that maker's supported models.
bool isRemoteSupportedBody(std::string_view maker, std::string_view model);

}  // namespace orvane::planning
