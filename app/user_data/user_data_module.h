#pragma once

namespace orvane::user_data {

// Registers the user data area with the application: the ports of lower
// levels and of this area that the user's stores fill. Start-up calls it
// once, with the other providers' modules.
void registerUserDataModule();

}  // namespace orvane::user_data
