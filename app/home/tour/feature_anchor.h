#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

namespace orvane::home {

// Ties a control to a tour anchor id for as long as the control lives: it is
// registered at once and unregistered when the control goes (or when this
// object is deleted). A control whose id changes moves its registration with
// setId. Without an activator, a button is activated by clicking it; any
// other control then has no activator. Child of the control.
class FeatureAnchor : public QObject {
 public:
  FeatureAnchor(QWidget* control, std::string id, std::function<void()> activator = {});
  ~FeatureAnchor() override;

  const std::string& id() const { return id_; }
  // Moves the registration to `id`.
  void setId(std::string id);

 private:
  void registerControl();

  QPointer<QWidget> control_;
  std::string id_;
  std::function<void()> activator_;
};

}  // namespace orvane::home
