#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::common::inline widgets {

// One entry of an action sheet: the value the sheet closes with when it is
// chosen; destructive entries are drawn in the destructive colour.
struct ActionSheetEntry {
  QString label;
  std::string icon;
  std::string value;
  bool destructive = false;
};

// Builds a further section under the entries; it gets the sheet and the
// function that closes the sheet with a value.
using ActionSheetSection = std::function<QWidget*(QWidget* sheet, std::function<void(std::string)> close)>;

// The content of an action sheet: the header (title, then subtitle), a
// 14-unit gap, one row per entry and, when given, a further 14-unit gap and
// the section; padded 16 left and right and 20 at the bottom.
class ActionSheet : public QWidget {
 public:
  static constexpr int kRowHeight = 48;

  ActionSheet(QString title, QString subtitle, std::vector<ActionSheetEntry> entries,
              const ActionSheetSection& section = {}, QWidget* parent = nullptr);

  // The row of entry `index` (for tests and the path walks).
  QWidget* row(std::size_t index) const { return rows_.at(index); }
  std::size_t rowCount() const { return rows_.size(); }
  QWidget* section() const { return section_; }

 private:
  std::vector<QWidget*> rows_;
  QWidget* section_ = nullptr;
};

// Shows the action sheet as a modal bottom sheet on the surface colour,
// scroll-controlled; completes with the chosen entry's value, or none when the
// sheet is dismissed.
QCoro::Task<std::optional<std::string>> showActionSheet(const QWidget* context, QString title, QString subtitle,
                                                        std::vector<ActionSheetEntry> entries,
                                                        ActionSheetSection section = {});

}  // namespace orvane::common::widgets
