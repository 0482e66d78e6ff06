#pragma once

namespace orvane::user_data {

// Set while this device's settings record is written to the account or the
// account's record is applied here: the two never overlap, and the check
// after a sync pass waits for the next pass while either runs.
bool appSettingsSyncBusy();

// Sets the flag for its lifetime, so that every way out clears it.
class AppSettingsSyncBusyMark {
 public:
  AppSettingsSyncBusyMark();
  ~AppSettingsSyncBusyMark();
  AppSettingsSyncBusyMark(const AppSettingsSyncBusyMark&) = delete;
  AppSettingsSyncBusyMark& operator=(const AppSettingsSyncBusyMark&) = delete;
};

}  // namespace orvane::user_data
