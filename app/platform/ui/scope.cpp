#include "platform/ui/scope.h"

#include <QObject>
#include <QWidget>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/thread_affinity.h"

namespace orvane::platform::ui::detail {
namespace {

using Entries = std::vector<std::pair<std::type_index, std::shared_ptr<void>>>;

// Kept beside the widgets rather than in dynamic properties: a lookup walks many
// levels and a hash probe per level is far cheaper than a property search.
std::unordered_map<const QObject*, Entries>& registry() {
  static std::unordered_map<const QObject*, Entries> map;
  return map;
}

}  // namespace

void setScope(QWidget* provider, std::type_index type, std::shared_ptr<void> object) {
  requireUiThread("provideScope");
  auto& map = registry();
  auto [it, inserted] = map.try_emplace(provider);
  if (inserted) {
    QObject::connect(provider, &QObject::destroyed, [](QObject* gone) { registry().erase(gone); });
  }
  for (auto& entry : it->second) {
    if (entry.first == type) {
      entry.second = std::move(object);
      return;
    }
  }
  it->second.emplace_back(type, std::move(object));
}

void clearScope(QWidget* provider, std::type_index type) {
  requireUiThread("withdrawScope");
  auto& map = registry();
  const auto it = map.find(provider);
  if (it == map.end()) return;
  std::erase_if(it->second, [&](const auto& entry) { return entry.first == type; });
}

void* findScope(const QWidget* from, std::type_index type, bool outermost) {
  requireUiThread("findScope");
  const auto& map = registry();
  void* found = nullptr;
  for (const QWidget* w = from; w; w = w->parentWidget()) {
    const auto it = map.find(w);
    if (it == map.end()) continue;
    for (const auto& entry : it->second) {
      if (entry.first == type) {
        found = entry.second.get();
        break;
      }
    }
    if (found && !outermost) return found;
  }
  return found;
}

}  // namespace orvane::platform::ui::detail
