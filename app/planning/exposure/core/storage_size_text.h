#pragma once

#include <string>

namespace orvane::planning {

// A storage amount's number: whole without decimals, one decimal when ten
// times it is whole, else two decimals ("26", "26.5", "26.37").
std::string formatMegabytes(double value);

// A storage amount given in MB, in MB below 1024, in GB below 1024 GB, else
// in TB; "—" for a negative or non-finite amount.
std::string formatStorage(double megabytes);

// The size of one frame in MB: rounded whole from 100 up, else one decimal ("125", "12.3").
std::string formatFrameSize(double megabytes);

}  // namespace orvane::planning
