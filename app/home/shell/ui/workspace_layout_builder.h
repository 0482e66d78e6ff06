#pragma once

#include <QWidget>
#include <functional>

namespace orvane::home {

// Holds the home workspace view so that its layout is solved for the space
// this widget is actually given, not for the window: every change of its
// size calls `layOut` with the new size, and the single child fills it.
class WorkspaceLayoutBuilder : public QWidget {
 public:
  explicit WorkspaceLayoutBuilder(std::function<void(QSize available)> layOut, QWidget* parent = nullptr);

  // The child that fills the builder (the workspace view), owned by it.
  void setChild(QWidget* child);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void(QSize)> layOut_;
  QWidget* child_ = nullptr;
};

}  // namespace orvane::home
