#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "planning/ephemeris/astro/core/astro_target_panel_choice.h"
#include "platform/core/value_notifier.h"

class QVBoxLayout;

namespace orvane::planning {

// One section of the tonight's-sky card: its entry id and title, and the
// kind's view in list form.
struct AstroTargetSection {
  std::string id;  // "planets", "stars", ...
  QString title;
  QWidget* view = nullptr;
};

// The six sections in their default order, each view built by the kind's
// feature (or its empty state when the feature is not there).
// Texts come from `texts` (a view in the tree).
std::vector<AstroTargetSection> buildAstroTargetSections(QWidget* parent, const QWidget* texts);

// The sections' views one below the other, 8 pixels apart, each under its
// section key.
class AstroTargetSectionList : public QWidget {
 public:
  AstroTargetSectionList(const std::vector<std::pair<std::string, QWidget*>>& sections, QWidget* parent = nullptr);
  // The view under a key, or null.
  QWidget* sectionView(const std::string& key) const;
  std::vector<std::string> keys() const;

 private:
  std::vector<std::pair<std::string, QWidget*>> sections_;
};

// The astroTargets tool's panel: the chosen target's view (first kind shown
// and chosen) or the list of all six; rebuilt when the slots change.
class AstroTargetPanel : public QWidget {
 public:
  explicit AstroTargetPanel(QWidget* parent = nullptr);
  ~AstroTargetPanel() override;
  AstroTargetPanelView shownView() const { return shown_; }

 private:
  void rebuild();

  AstroTargetPanelView shown_ = AstroTargetPanelView::list;
  QWidget* content_ = nullptr;
  QVBoxLayout* layout_;
  platform::ListenerHandle listener_;
};

// The "Tonight's Night Sky" card: shortcut chips, the sections in the saved
// order, and the order saved when the user moves a section. It closes itself
// once a target is put on the map and calls `embed` (the page then embeds the
// astroTargets tool).
class AstroTargetCard : public QWidget {
 public:
  // Texts come from `texts`, the page that opens the card.
  AstroTargetCard(std::vector<std::string> savedOrder, std::function<void()> embed, const QWidget* texts,
                  QWidget* parent = nullptr);
  ~AstroTargetCard() override;
  // The entry ids in display order.
  std::vector<std::string> order() const;
  // Moves a section one place earlier, saves the order and rebuilds the body.
  void moveEarlier(const std::string& id);
  AstroTargetSectionList* body() const { return body_; }

 private:
  void rebuildBody();
  void onMapChanged();

  std::vector<AstroTargetSection> sections_;  // display order
  std::vector<std::string> keys_;             // one fresh key per section
  AstroTargetSectionList* body_ = nullptr;
  QScrollArea* scroll_;
  QWidget* chips_;
  std::function<void()> embed_;
  bool left_ = false;
  platform::ListenerHandle listener_;
};

// The saved section order ("ephem_astro_targets_order"); empty when none.
std::vector<std::string> savedAstroTargetOrder();
void saveAstroTargetOrder(const std::vector<std::string>& ids);

// Opens the card over `page` as a full-screen route; `embed` runs when a
// target went on the map.
void openAstroTargetCard(QWidget* page, std::function<void()> embed);

}  // namespace orvane::planning
