#pragma once

namespace orvane::root {

// The reminder editor where the weather area's tide cards add the reminder
// of a low water. The editor is a view of user_data, whose ui/ a feature
// area's code may not include; this edge is the root's.
void connectUserDataToWeather();

}  // namespace orvane::root
