#pragma once

namespace orvane::root {

// The reminder editors where the weather area's cards add reminders: a sky
// event's from the sky cards, a low water's from the tide cards. The editors
// are views of user_data, whose ui/ a feature area's code may not include;
// this edge is the root's.
void connectUserDataToWeather();

}  // namespace orvane::root
