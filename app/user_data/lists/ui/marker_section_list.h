#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QString>

#include "user_data/lists/ui/user_marker_sections.h"

namespace orvane::user_data {

// What one marker row shows.
struct MarkerRowView {
  QString title;
  QString subtitle;
  QString distance;  // empty without a badge
  bool untitled = false;
  bool hasPictures = false;
  QColor accent;
};

// The sections of the marker list as one scrolling list: a header line per
// labelled section (label at 0.85 of the body size, weight 600, its count and
// its action at the end, greyed without an action), a gap before an
// unlabelled one, then its rows. Sections without rows are left out. Rows are
// painted, not built as widgets, so thousands of them scroll freely.
class MarkerSectionList : public QListView {
 public:
  struct Callbacks {
    std::function<MarkerRowView(const UserDataListRow&)> viewOf{};
    std::function<void(const UserDataListRow&)> onOpen{};
    std::function<void(const UserDataListRow&)> onToggle{};
    std::function<void(const UserDataListRow&, QPoint globalPosition)> onActions{};
  };

  MarkerSectionList(Callbacks callbacks, QWidget* parent = nullptr);

  void setSections(const std::vector<MarkerListSection>& sections);
  // Repaints the rows with the selection marks.
  void setMarked(const std::set<std::string>& selection, bool selecting);

  // The entries in order: a header's label (with count) or a row's title.
  int entryCount() const;
  std::optional<QString> headerAt(int index) const;
  const UserDataListRow* rowAt(int index) const;
  // Runs the action of the header at `index`; false when it has none.
  bool triggerHeaderAction(int index);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class Model;
  class Delegate;
  Callbacks callbacks_;
  Model* model_ = nullptr;
};

}  // namespace orvane::user_data
