#pragma once

#include <QWidget>

namespace orvane::root {

// The root view of the application. It holds the home page once the features
// that make it up exist; until then it is an empty surface.
class AppRoot : public QWidget {
  Q_OBJECT

 public:
  explicit AppRoot(QWidget* parent = nullptr);
};

}  // namespace orvane::root
