#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QString>

#include "common/widgets/controls/swipe_action_group.h"
#include "user_data/lists/ui/marker_list_row.h"
#include "user_data/lists/ui/user_marker_sections.h"

namespace orvane::user_data {

// The sections of the marker list as one scrolling list: a header line per
// labelled section (label at 0.85 of the body size, weight 600, its count and
// its action at the end, greyed without an action), a gap before an
// unlabelled one, then its rows. Sections without rows are left out. Only the
// rows in view (and a few around them) are built as MarkerListRow widgets,
// so thousands of them scroll freely; one row's swipe actions are open at a
// time.
class MarkerSectionList : public QListView {
 public:
  struct Callbacks {
    // What the row of a marker shows and reports, with the selection state.
    std::function<MarkerListRow::Inputs(const UserDataListRow&, bool selecting, bool selected)> rowOf{};
  };

  MarkerSectionList(Callbacks callbacks, QWidget* parent = nullptr);

  void setSections(const std::vector<MarkerListSection>& sections);
  // Repaints the rows with the selection marks.
  void setMarked(const std::set<std::string>& selection, bool selecting);

  // The entries in order: a header's label (with count) or a row's title.
  int entryCount() const;
  std::optional<QString> headerAt(int index) const;
  const UserDataListRow* rowAt(int index) const;
  // The built row widget of the entry, none when it is out of view.
  MarkerListRow* rowWidgetAt(int index) const;
  // Runs the action of the header at `index`; false when it has none.
  bool triggerHeaderAction(int index);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  class Model;
  class Delegate;
  // Builds the row widgets in view and drops those far out of it; `rebuild`
  // builds the ones in view anew (after a selection change).
  void syncRowWidgets(bool rebuild = false);
  MarkerListRow* makeRow(int index);

  Callbacks callbacks_;
  Model* model_ = nullptr;
  std::set<int> built_;
  // One row open at a time.
  common::SwipeActionGroup* swipeGroup_ = nullptr;
  bool syncQueued_ = false;
};

}  // namespace orvane::user_data
