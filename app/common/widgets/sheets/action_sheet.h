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

class ActionTileStrip;

// The content of an item's action sheet: the title block (title, then
// subtitle), a 14-unit gap, the strip of action tiles and, when given, a
// further 14-unit gap and the section; padded 16 left and right and 20 at the
// bottom. Choosing a tile closes the sheet with its value.
class ActionSheet : public QWidget {
 public:
  ActionSheet(QString title, QString subtitle, std::vector<ActionSheetEntry> entries,
              const ActionSheetSection& section = {}, QWidget* parent = nullptr);

  // The tile of entry `index` (for tests and the path walks).
  QWidget* row(std::size_t index) const;
  std::size_t rowCount() const;
  ActionTileStrip* strip() const { return strip_; }
  QWidget* section() const { return section_; }

 private:
  ActionTileStrip* strip_ = nullptr;
  QWidget* section_ = nullptr;
};

// Shows the action sheet as a modal bottom sheet on the surface colour,
// scroll-controlled; completes with the chosen entry's value, or none when the
// sheet is dismissed.
QCoro::Task<std::optional<std::string>> showActionSheet(const QWidget* context, QString title, QString subtitle,
                                                        std::vector<ActionSheetEntry> entries,
                                                        ActionSheetSection section = {});

}  // namespace orvane::common::widgets
