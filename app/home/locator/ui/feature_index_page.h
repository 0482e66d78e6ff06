#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvane::home {

class FeatureResultRow;

// The name the feature index page is shown under, and its route: pushed by
// name with the arguments {"query": text} it opens searching for the text.
inline constexpr std::string_view kFeatureIndexPageName = "FeatureIndexPage";
inline constexpr const char* kFeatureIndexRouteName = "home.feature_index";

// The help search: a search field over the features of the catalogue, ranked
// as the feature locator ranks them, each row with its picture, label and
// breadcrumb. Choosing a row closes the page and opens the feature from the
// home page (directly, with its tour, or back here under its label). Texts
// are read when the page is first shown and again when the language changes.
class FeatureIndexPage : public QWidget {
 public:
  explicit FeatureIndexPage(std::string initialQuery = {}, QWidget* parent = nullptr);

  // The search text now.
  std::string query() const;
  // Replaces the search text and the results.
  void setQuery(const std::string& query);
  // The result rows shown, in order.
  std::vector<FeatureResultRow*> resultRows() const;
  // Whether the "no matching feature" line is shown.
  bool showsNoResults() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void applyTexts();
  void refreshResults();
  void choose(const FeatureResultRow* row);

  std::string initialQuery_;
  bool built_ = false;
  QWidget* titleBar_ = nullptr;
  QLineEdit* field_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QLabel* noResults_ = nullptr;
};

}  // namespace orvane::home
