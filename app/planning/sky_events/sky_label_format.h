#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QObject;

namespace orvane::planning {

// A sky tag with its position: the label, then "∠" and the altitude rounded
// to whole degrees, then the azimuth rounded and reduced into 0..359, "° "
// and its compass point; the parts that are given, joined by one space
// («Moon 45% ∠13° 359° N»). `message` gives the compass point names
// ("direction_north" ...).
std::string formatSkyLabel(const std::function<std::string(const std::string& key)>& message, std::string_view label,
                           std::optional<double> azimuth, std::optional<double> altitude);
// The same with the compass names of the messages provided above `context`.
std::string formatSkyLabel(const QObject* context, std::string_view label, std::optional<double> azimuth,
                           std::optional<double> altitude);

}  // namespace orvane::planning
