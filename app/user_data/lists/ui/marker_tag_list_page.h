#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "platform/core/listenable.h"
#include "user_data/lists/user_data_list_row.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class ChipStrip;
class ChoiceMenuButton;
class SearchFieldWithHistory;
}

namespace orvane::user_data {

// The orders of the tag list.
enum class TagSort { name, count };

// One tag and the number of markers that carry it.
struct MarkerTagCount {
  std::string tag;
  int count = 0;

  friend bool operator==(const MarkerTagCount&, const MarkerTagCount&) = default;
};

// The tags of the rows with their counts (tags compared exactly), kept when
// their lower-cased text contains the trimmed, lower-cased search, sorted by
// lower-cased name or by count (higher first, then by name).
std::vector<MarkerTagCount> markerTagCounts(const std::vector<UserDataListRow>& rows, const std::string& search,
                                            TagSort sort);

// The route name of the tag list page.
inline constexpr const char* kMarkerTagListRoute = "UserMarkerTagListPage";

// The tags of the user's own markers with their counts: searched, sorted,
// hidden on the map or shown again by a row's eye, and opened as the marker
// list of one tag (which takes this page's place).
class MarkerTagListPage : public QWidget {
 public:
  MarkerTagListPage(double referenceLatitude, double referenceLongitude, std::vector<UserDataListRow> rows,
                    QWidget* parent = nullptr);
  ~MarkerTagListPage() override;

  const std::vector<MarkerTagCount>& shownEntries() const { return shown_; }
  common::SearchFieldWithHistory* searchField() const { return search_; }
  common::ChoiceMenuButton* sortButton() const { return sortButton_; }
  common::ChipStrip* toolbar() const { return toolbar_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  void openTag(const std::string& tag);

  double referenceLatitude_;
  double referenceLongitude_;
  std::vector<UserDataListRow> rows_;
  std::string searchText_;
  TagSort sort_ = TagSort::name;
  std::vector<MarkerTagCount> shown_;
  QLabel* title_ = nullptr;
  common::SearchFieldWithHistory* search_ = nullptr;
  common::ChipStrip* toolbar_ = nullptr;
  common::ChoiceMenuButton* sortButton_ = nullptr;
  QVBoxLayout* listColumn_ = nullptr;
  QWidget* listHost_ = nullptr;
  platform::ListenerHandle hiddenListener_;
  bool built_ = false;
};

}  // namespace orvane::user_data
