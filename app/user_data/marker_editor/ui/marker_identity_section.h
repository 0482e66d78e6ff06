#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/text_controller.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_record.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace orvane::user_data {

// The identity card (open at first): the marker's name field with a clear
// button, and the icon picker: a group selector over the icon groups, opened
// on the group of the marker's icon, and that group's icons; a picked icon
// becomes the marker's and `onIconChanged` runs.
class MarkerIdentitySection : public MarkerEditorSection {
 public:
  MarkerIdentitySection(MarkerRecord& marker, std::shared_ptr<platform::ui::TextController> name,
                        std::function<void()> onIconChanged, QWidget* parent = nullptr);

  QLineEdit* nameEdit() const { return name_; }
  QComboBox* groupSelector() const { return groups_; }
  void pickIcon(int iconId);

 private:
  void showGroup(int index);

  MarkerRecord& marker_;
  std::function<void()> onIconChanged_;
  QLineEdit* name_ = nullptr;
  QComboBox* groups_ = nullptr;
  QVBoxLayout* iconArea_ = nullptr;
  QWidget* icons_ = nullptr;
};

}  // namespace orvane::user_data
