#pragma once

#include <functional>

#include <QPushButton>
#include <QString>

namespace orvane::user_data {

// The chip a list page shows while an explicit sort is chosen: a sort icon
// in the accent colour before the label, no border; pressing it runs the
// action (none: it does nothing). The page places it at the start of its row.
class SortResetChip : public QPushButton {
 public:
  SortResetChip(QString label, std::function<void()> action, QString tooltip, QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
