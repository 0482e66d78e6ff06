#pragma once

#include <QWidget>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orvane::home {

class FeatureIndexRowView;

// The name the Feature Index page is shown under, and its route: pushed by
// name with the arguments {"query": text} it opens searching for the text.
inline constexpr std::string_view kFeatureIndexPageName = "FeatureIndexPage";
inline constexpr const char* kFeatureIndexRouteName = "home.feature_index";

// The Feature Index: a searchable, collapsible tree of the feature catalogue
// under a search field and a line with the number of features and the
// "Expand all" and "Collapse all" buttons. A node's row opens and closes it;
// a feature with a guided route has "Show me" (as has its row when it is a
// leaf), which closes the page and runs the tour to it. The page keeps its
// view (open nodes, scroll offset, search text) for the process and in the
// preference store; an initial query replaces the kept text and offset.
// Texts are read when the page is first shown and again with a new language.
class FeatureIndexPage : public QWidget {
 public:
  explicit FeatureIndexPage(std::optional<std::string> initialQuery = std::nullopt, QWidget* parent = nullptr);
  ~FeatureIndexPage() override;

  // The search text as typed.
  std::string query() const;
  // Replaces the search text as typing does.
  void setQuery(const std::string& query);

  // The rows shown, in order; the row of `id`, or nullptr.
  std::vector<FeatureIndexRowView*> rows() const;
  FeatureIndexRowView* rowOf(std::string_view id) const;
  // The header buttons' actions.
  void expandAll();
  void collapseAll();
  // Whether the "no matching feature" text stands in place of the rows.
  bool showsNoResults() const;
  // The count line ("214 features · Tap a feature ...").
  QString countLine() const;
  // The list's scroll offset, logical pixels.
  int scrollOffset() const;
  void setScrollOffset(int offset);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void applyTexts();
  void restoreSavedView();
  void refreshRows();
  void toggle(const std::string& id);
  void showFeature(const std::string& id);

  std::optional<std::string> initialQuery_;
  std::string normalizedQuery_;
  std::set<std::string> expanded_;
  std::set<std::string> collapsedWhileSearching_;
  bool built_ = false;
  QWidget* titleBar_ = nullptr;
  QLineEdit* field_ = nullptr;
  QLabel* countLine_ = nullptr;
  QPushButton* expandAll_ = nullptr;
  QPushButton* collapseAll_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QLabel* noResults_ = nullptr;
};

}  // namespace orvane::home
