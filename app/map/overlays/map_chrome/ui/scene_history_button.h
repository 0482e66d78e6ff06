#pragma once

#include <QAbstractButton>
#include <QColor>

#include "platform/core/listener_handle.h"
#include "user_data/scene_history/scene_history.h"

namespace orvane::map {

// The undo or the redo button of the planning history: dimmed while there
// is nothing to undo (redo), its tooltip naming the step a tap would undo
// (redo). A tap on a dimmed button keeps the history controls up a while
// longer. UI thread.
class SceneHistoryButton : public QAbstractButton {
 public:
  SceneHistoryButton(bool undo, QColor iconColour, QWidget* parent = nullptr,
                     user_data::SceneHistory& history = user_data::sceneHistory());
  QSize sizeHint() const override { return {42, 42}; }
  bool undo() const { return undo_; }
  // Whether there is a step to undo (redo).
  bool available() const;
  // The tooltip in the view's language: the step a tap would undo (redo).
  QString toolTipText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();
  void onTap();

  bool undo_;
  QColor iconColour_;
  user_data::SceneHistory& history_;
  platform::ListenerHandle historyListener_;
};

}  // namespace orvane::map
