#pragma once

#include <QToolButton>
#include <functional>

namespace orvane::user_data {

// The square toggle between two linked fields: linked, a chain link in the
// accent colour on its soft fill with an accent border ("Linked"); unlinked,
// a broken link in the dim text colour on the background with the border
// colour ("Unlinked"). A tap calls back; the owner flips the flag.
class LinkToggleButton : public QToolButton {
 public:
  LinkToggleButton(bool linked, std::function<void()> onTap, QWidget* parent = nullptr);

  bool linked() const { return linked_; }
  void setLinked(bool linked);

 private:
  void applyLook();

  bool linked_;
  std::function<void()> onTap_;
};

}  // namespace orvane::user_data
