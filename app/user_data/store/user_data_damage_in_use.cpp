#include "user_data/store/user_data_damage_in_use.h"

#include <mutex>
#include <set>
#include <utility>

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

struct DamageRecord {
  std::mutex guard;
  std::set<fs::path> damaged;
  UserDataDamageHook hook;
};

DamageRecord& damageRecord() {
  static DamageRecord record;
  return record;
}

}  // namespace

void noteUserDataDamageInUse(const fs::path& databasePath) {
  DamageRecord& record = damageRecord();
  UserDataDamageHook hook;
  {
    const std::lock_guard lock(record.guard);
    if (!record.damaged.insert(databasePath.lexically_normal()).second) return;
    hook = record.hook;
  }
  // Outside the lock: the hook may ask about the damage itself.
  if (hook) hook(databasePath);
}

bool isUserDataDamagedInUse(const fs::path& databasePath) {
  DamageRecord& record = damageRecord();
  const std::lock_guard lock(record.guard);
  return record.damaged.contains(databasePath.lexically_normal());
}

void forgetUserDataDamageInUse(const fs::path& databasePath) {
  DamageRecord& record = damageRecord();
  const std::lock_guard lock(record.guard);
  record.damaged.erase(databasePath.lexically_normal());
}

UserDataDamageHook setUserDataDamageHook(UserDataDamageHook hook) {
  DamageRecord& record = damageRecord();
  const std::lock_guard lock(record.guard);
  return std::exchange(record.hook, std::move(hook));
}

}  // namespace orvane::user_data
