#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace orvane::common::inline settings {

// A view of the preference store whose keys all start with one prefix
// ("exp.", "dof.", "pano."), one per tool page. Until load() has run, reads
// answer none and writes do nothing, so a page reads its stored values only
// once it has asked for them.
class PrefixedPrefs {
 public:
  explicit PrefixedPrefs(std::string prefix) : prefix_(std::move(prefix)) {}

  const std::string& prefix() const { return prefix_; }
  bool isLoaded() const { return loaded_; }

  // Opens the store for this view; later calls do nothing.
  void load();

  // The stored integer (a stored double rounded); none before load().
  std::optional<std::int64_t> getInt(const std::string& key) const;
  // The stored number as a double; none before load().
  std::optional<double> getDouble(const std::string& key) const;
  // The stored text; none before load() or when absent or not a text.
  std::optional<std::string> getString(const std::string& key) const;

  // Each writes under prefix + key and returns true; before load() it writes
  // nothing and returns false.
  bool setInt(const std::string& key, std::int64_t value);
  bool setDouble(const std::string& key, double value);
  bool setString(const std::string& key, const std::string& value);
  bool remove(const std::string& key);

 private:
  std::string prefix_;
  bool loaded_ = false;
};

}  // namespace orvane::common::settings
