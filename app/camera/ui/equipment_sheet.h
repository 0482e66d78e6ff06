#pragma once

#include <QWidget>
#include <functional>

namespace orvane::camera {

// The camera page's way to the mount and focuser pages: two entries, each
// running its action (which closes the sheet and opens its page). Texts are
// those of `textContext`, else of `parent`.
class EquipmentSheet final : public QWidget {
 public:
  EquipmentSheet(std::function<void()> onMount, std::function<void()> onFocusers, QWidget* parent = nullptr,
                 const QObject* textContext = nullptr);
};

// Opens the equipment sheet as a bottom sheet over `context`'s page; an entry
// closes it, then runs its action.
void showEquipmentSheet(QWidget* context, std::function<void()> onMount, std::function<void()> onFocusers);

}  // namespace orvane::camera
