#pragma once

#include "home/banners/home_banner.h"
#include "user_data/store/user_data_store_recovery.h"

class QWidget;

namespace orvane::home {

// The home banner that tells the user their saved data was found damaged:
// how many items were rescued, that some may be missing, and where the old
// file was kept. It stays until the user dismisses it.
HomeBanner storeRecoveredBanner(const user_data::UserDataStoreRecovery& recovery);

// The home banner that tells the user their saved data was found damaged
// while the app runs: changes are not saved until the next start repairs it.
HomeBanner storeDamagedBanner();

// The home banner of a failed sync; its retry starts a new sync of all user
// data (homeStatusSyncPort).
HomeBanner syncFailedBanner();

// Gives the sync failure notice the application's lifecycle and the root
// view's messenger (`root`), and makes it the sync service's failure hook.
// Posts storeRecoveredBanner once the user-data store has been repaired,
// whether that happened before or after this call, and storeDamagedBanner
// as soon as any connection to the store meets damage.
void installSyncNotice(QWidget* root);

}  // namespace orvane::home
