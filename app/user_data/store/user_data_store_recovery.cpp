#include "user_data/store/user_data_store_recovery.h"

namespace orvane::user_data {

std::string_view userDataDamageText(UserDataDamage damage) {
  switch (damage) {
    case UserDataDamage::foundInUse: return "an earlier run found the database damaged";
    case UserDataDamage::interruptedRepair: return "an earlier repair of the database was interrupted";
    case UserDataDamage::foundOnOpen: return "the database is damaged";
    case UserDataDamage::emptyFile: return "the database file is empty";
    case UserDataDamage::damagedLog: return "the database's write-ahead log is damaged";
    case UserDataDamage::unfollowableJournal: return "an earlier repair left a journal that cannot be followed";
  }
  return "the database is damaged";
}

}  // namespace orvane::user_data
