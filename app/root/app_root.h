#pragma once

#include <QWidget>

namespace orvane::platform::ui {
class Navigator;
}  // namespace orvane::platform::ui

namespace orvane::root {

// The root view of the application: the root navigator, filling it, on which
// the home page is pushed once the features that make it up exist; until then
// it is an empty surface.
class AppRoot : public QWidget {
  Q_OBJECT

 public:
  explicit AppRoot(QWidget* parent = nullptr);

  platform::ui::Navigator& navigator() { return *navigator_; }

 private:
  platform::ui::Navigator* navigator_;
};

}  // namespace orvane::root
