#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "weather/bodies/core/small_body_elements.h"

class QLineEdit;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class AnimatedHeightBox;
class ThemedText;
}  // namespace orvane::common::widgets

namespace orvane::weather {

class AsteroidFilterButton;

// Where the catalogue page gets its asteroids and its instant (tests give others).
struct AsteroidCatalogServices {
  std::function<QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>>()> loadCatalogue{};
  std::function<base::DateTime()> instant{};
};

// The orbit classes the filter offers, in order.
inline constexpr const char* kAsteroidFilterClasses[] = {"MBA", "OMB", "MCA", "APO", "ATE", "AMO", "TJN", "TNO"};
// How many of the filtered rows the list draws.
inline constexpr int kAsteroidRowsDrawn = 12;

// The card page of the asteroid catalogue: the header with the count and the
// info button, the search field with its clear and filter buttons, the
// orbit-class chips, the status line, the brightest matching asteroids with
// their expandable details, and the source footer. Hosted in the home
// workspace with an asteroid sky target, it shows that target's summary
// instead (with its own header only when showHeader).
class AsteroidCatalogView : public QWidget {
 public:
  explicit AsteroidCatalogView(bool showHeader, QWidget* parent = nullptr, AsteroidCatalogServices services = {});
  ~AsteroidCatalogView() override;

  enum class Phase { loading, failed, ready };
  Phase phase() const { return phase_; }
  const std::string& query() const { return query_; }
  const std::set<std::string, std::less<>>& classFilter() const { return classes_; }
  const std::optional<std::string>& expandedId() const { return expandedId_; }
  bool filterPanelOpen() const { return filterPanelOpen_; }
  bool showsTargetSummary() const { return showTargetSummary_; }

  void setQuery(const std::string& text);
  void toggleClass(const std::string& code);
  void toggleFilterPanel();
  void toggleExpanded(const std::string& id);
  // A row tap: the home sky target while the home hosts the cards, else toggleExpanded.
  void tapRow(const SmallBodyElements& asteroid);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QCoro::Task<> load();
  void rebuild();
  void showContent(QWidget* content);
  // The screen's parts are gone with it.
  void forgetScreen();
  QWidget* buildScreen();
  void refreshFilterPanel();
  void refreshList();
  base::DateTime instant() const;

  bool showHeader_;
  AsteroidCatalogServices services_;
  Phase phase_ = Phase::loading;
  std::shared_ptr<const SmallBodyCatalogue> catalogue_;
  std::string query_;
  std::set<std::string, std::less<>> classes_;
  std::optional<std::string> expandedId_;
  bool filterPanelOpen_ = false;
  bool showTargetSummary_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* clearButton_ = nullptr;
  AsteroidFilterButton* filterButton_ = nullptr;
  common::AnimatedHeightBox* filterPanel_ = nullptr;
  common::ThemedText* status_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle placeListener_;
};

}  // namespace orvane::weather
