#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// The cards among `cards`, in their order, whose availability test passes.
std::vector<std::string> availableToolEntries(std::span<const std::string_view> cards);

// The entries of the star, Sun and Moon, and exposure tool groups in their
// display order, keeping those whose availability test passes on this
// platform (the tide group's are tideToolEntries).
std::vector<std::string> starToolEntries();
std::vector<std::string> sunMoonToolEntries();
std::vector<std::string> exposureToolEntries();

}  // namespace orvane::home
