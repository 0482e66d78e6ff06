#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

namespace orvane::aerospace {

// The publish and remove buttons of the server trajectory panel. Publish is
// enabled only with an action and shows a progress circle while busy; remove
// is shown only with an action.
class ServerTrajectoryButtons : public QWidget {
 public:
  ServerTrajectoryButtons(bool busy, std::function<void()> onPublish, std::function<void()> onRemove,
                          QWidget* parent = nullptr);
  QAbstractButton* publishButton() const { return publish_; }
  // Null when there is no remove action.
  QAbstractButton* removeButton() const { return remove_; }
  QWidget* progressCircle() const { return progress_; }

 private:
  QAbstractButton* publish_;
  QAbstractButton* remove_ = nullptr;
  QWidget* progress_ = nullptr;
};

}  // namespace orvane::aerospace
