#pragma once

namespace orvane::aerospace {

// The body an aircraft transit is photographed against.
enum class TransitBody { sun, moon };

}  // namespace orvane::aerospace
