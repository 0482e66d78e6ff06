#pragma once

#include "user_data/store/user_data_store_opening.h"

namespace orvane::fuzz {

// The process's in-memory user-data store, emptied of its items: each input
// starts from none without the cost of opening a store per run.
inline user_data::UserDataStore& emptyUserDataStore() {
  static user_data::UserDataStore store = user_data::openUserDataStoreAt(user_data::kInMemoryUserDataPath);
  user_data::executeUserData(store, "DELETE FROM user_data_items");
  return store;
}

}  // namespace orvane::fuzz
