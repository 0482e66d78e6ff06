#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_catalogue_search.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class CollapsibleContent;
class ExpandableSectionHeader;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

// The title of a result: the object's display title in bold over its row
// subtitle as a caption, each at most two lines with an ellipsis.
class DeepSkyResultTitle : public QWidget {
 public:
  explicit DeepSkyResultTitle(const common::DeepSkyObject& object, QWidget* parent = nullptr);
  QString title() const;
  QString subtitle() const;
};

// What a result row does: choose its object as the selected target (empty:
// the row body is not tappable) and expand or collapse it.
struct DeepSkyRowActions {
  std::function<void(const common::DeepSkyObject&)> onSelectTarget{};
  std::function<void(const common::DeepSkyObject&)> onToggleExpanded{};
};

// One result: the tappable body (thumbnail and title) with the details
// toggle at its end, the image-credit chip below, then the object card
// growing in and fading in while expanded (180 ms, from the top).
class DeepSkyResultRow : public QWidget {
 public:
  DeepSkyResultRow(const common::DeepSkyObject& object, bool expanded, DeepSkyRowActions actions,
                   QWidget* parent = nullptr);

  const common::DeepSkyObject& object() const { return object_; }
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // Whether the body chooses the object when tapped.
  bool isSelectable() const { return static_cast<bool>(actions_.onSelectTarget); }
  void setActions(DeepSkyRowActions actions);

  QWidget* body() const { return body_; }
  common::ExpandableSectionHeader* detailsToggle() const { return toggle_; }
  // The object card while expanded, else null.
  QWidget* card() const { return card_; }

 private:
  void fillCard();

  common::DeepSkyObject object_;
  bool expanded_;
  DeepSkyRowActions actions_;
  QWidget* body_ = nullptr;
  common::ExpandableSectionHeader* toggle_ = nullptr;
  QWidget* cardHolder_ = nullptr;
  QWidget* card_ = nullptr;
  common::CollapsibleContent* details_ = nullptr;
  platform::ui::Animation fade_;
  platform::ListenerHandle fadeListener_;
};

// The framed full-width box saying "deep_sky_no_matches".
class DeepSkyNoMatches : public QWidget {
 public:
  explicit DeepSkyNoMatches(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The first kDeepSkyListedResults results as rows, or DeepSkyNoMatches when
// there are none. A row of an object shown before is kept (so that its
// expansion animates); the others are made anew.
class DeepSkyResultList : public QWidget {
 public:
  explicit DeepSkyResultList(QWidget* parent = nullptr);
  void showResults(const std::vector<DeepSkySearchResult>& results, const std::optional<std::string>& expandedId,
            const DeepSkyRowActions& actions);
  const std::vector<DeepSkyResultRow*>& rows() const { return rows_; }
  // The no-matches box while shown, else null.
  DeepSkyNoMatches* noMatches() const { return noMatches_; }

 private:
  QVBoxLayout* column_;
  std::vector<DeepSkyResultRow*> rows_;
  DeepSkyNoMatches* noMatches_ = nullptr;
};

}  // namespace orvane::planning
