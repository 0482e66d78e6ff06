#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace orvane::map {

// Two toggle buttons, landscape then portrait (each at least 44 x 34,
// corners of 8); the one matching `portrait` is selected. Pressing one
// hands its orientation to `setPortrait`.
class CameraOrientationToggle : public QWidget {
 public:
  CameraOrientationToggle(bool portrait, std::function<void(bool portrait)> setPortrait, QWidget* parent = nullptr);

  void setPortraitShown(bool portrait);
  bool portraitShown() const { return portrait_; }
  QAbstractButton* landscapeButton() const { return landscape_; }
  QAbstractButton* portraitButton() const { return portraitButton_; }

 private:
  bool portrait_ = false;
  QAbstractButton* landscape_ = nullptr;
  QAbstractButton* portraitButton_ = nullptr;
};

}  // namespace orvane::map
