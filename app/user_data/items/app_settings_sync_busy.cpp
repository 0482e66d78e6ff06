#include "user_data/items/app_settings_sync_busy.h"

namespace orvane::user_data {
namespace {

// Only touched on the UI loop.
bool busy = false;

}  // namespace

bool appSettingsSyncBusy() { return busy; }

AppSettingsSyncBusyMark::AppSettingsSyncBusyMark() { busy = true; }

AppSettingsSyncBusyMark::~AppSettingsSyncBusyMark() { busy = false; }

}  // namespace orvane::user_data
