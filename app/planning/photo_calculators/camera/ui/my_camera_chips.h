#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <vector>

#include "common/settings/camera_sensor.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QLabel;

namespace orvane::planning {

// The small round remove button of the selected chip: a close mark in the
// accent-ink colour.
class ChipCloseButton : public QAbstractButton {
 public:
  explicit ChipCloseButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One my-camera chip: the camera's name (bold, at most two lines, at most
// 180 px wide) in a rounded box; selected, it is accent-filled with the
// accent-ink name and a remove button. Its colours move over 200 ms when the
// selection changes.
class MyCameraChip : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kLookChange{200};

  MyCameraChip(common::CameraSensor camera, bool selected, QWidget* parent = nullptr);
  const common::CameraSensor& camera() const { return camera_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // The remove button (shown only while selected).
  QWidget* removeButton() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void restyle();

  common::CameraSensor camera_;
  bool selected_;
  QLabel* name_ = nullptr;
  ChipCloseButton* remove_ = nullptr;
  platform::ui::Animation look_{platform::ui::Motion{kLookChange, platform::ui::curves::linear}};
  platform::ListenerHandle lookListener_;
};

// The quick switch between the my-camera shortcuts: a wrapping flow of chips
// in list order, the one that is the selected camera selected; the empty text
// while there are none. It rebuilds when the shortcut list changes. Tapping a
// chip makes its camera the selected one; the remove button of the selected
// chip drops it from the shortcuts (the selected camera stays).
class MyCameraChips : public QWidget {
 public:
  explicit MyCameraChips(common::CameraSensor selected, QWidget* parent = nullptr);
  ~MyCameraChips() override;

  // The page's camera changed: the chips follow it.
  void setCamera(const common::CameraSensor& selected);
  std::vector<MyCameraChip*> chips() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  int place(int width, bool apply) const;

  common::CameraSensor selected_;
  QLabel* empty_ = nullptr;
  std::vector<MyCameraChip*> chips_;
  platform::ListenerHandle shortcutsListener_;
  bool built_ = false;
};

}  // namespace orvane::planning
