#pragma once

#include <QWidget>
#include <memory>

namespace orvane::platform::ui {
class Navigator;
}  // namespace orvane::platform::ui

namespace orvane::common::inline widgets {
class SnackBarMessenger;
}  // namespace orvane::common::widgets

namespace orvane::root {

// The root view of the application: the root navigator, filling it, on which
// the home page is pushed once the features that make it up exist; until then
// it is an empty surface. Snack messages of its pages show at the bottom of
// the navigator.
class AppRoot : public QWidget {
  Q_OBJECT

 public:
  explicit AppRoot(QWidget* parent = nullptr);
  ~AppRoot() override;

  platform::ui::Navigator& navigator() { return *navigator_; }

 private:
  platform::ui::Navigator* navigator_;
  std::unique_ptr<common::SnackBarMessenger> messenger_;
};

}  // namespace orvane::root
