#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listenable.h"
#include "user_data/views/core/feature_guide.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class FeatureFinderSearchField;
}  // namespace orvane::common::widgets

namespace orvane::user_data {

class AccountService;
class FeatureFinderCategoryChips;

// The route of the feature finder page.
inline constexpr const char* kFeatureFinderRouteName = "ProMigrationPage";

// The feature finder for users of the mobile edition: under the bar
// "pro_migration_menu" and the intro, a search field, the section chips and
// one card per guide entry that matches the query and the chosen section,
// in a column at most 980 wide. The search text is remembered for the run
// and across runs; the section choice is not. Any change of the account
// refilters, since features may depend on it; a change of the language
// reloads the guide.
class FeatureFinderPage : public QWidget {
 public:
  explicit FeatureFinderPage(AccountService& account, QWidget* parent = nullptr);
  ~FeatureFinderPage() override;

  common::FeatureFinderSearchField* searchField() const { return search_; }
  FeatureFinderCategoryChips* chips() const { return chips_; }
  // The entries the body shows now, in guide order.
  const std::vector<FeatureFinderEntry>& visibleEntries() const { return visible_; }
  const std::optional<std::string>& selectedSection() const { return selected_; }
  const std::string& query() const { return query_; }
  bool userTyped() const { return typed_; }
  // The list's empty or error text while it shows one, else null.
  QLabel* message() const { return message_; }

  // Rebuilds the body from the guide, the query and the chosen section (the
  // page builds itself once it is placed under the messages).
  void rebuildBody();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  void reloadGuideIfLocaleChanged();
  void selectSection(std::optional<std::string> section);

  AccountService& account_;
  platform::ListenerHandle accountListener_;
  common::FeatureFinderSearchField* search_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* body_ = nullptr;
  FeatureFinderCategoryChips* chips_ = nullptr;
  QLabel* message_ = nullptr;
  std::optional<std::string> locale_;
  std::vector<FeatureFinderEntry> entries_;
  std::optional<std::string> loadError_;
  std::vector<FeatureFinderEntry> visible_;
  std::optional<std::string> selected_;
  std::string query_;
  bool typed_ = false;
  bool restoring_ = false;
};

}  // namespace orvane::user_data
