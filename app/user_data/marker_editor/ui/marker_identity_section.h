#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/text_controller.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_icon_groups.h"
#include "user_data/markers/core/marker_record.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvane::user_data {

// The marker's map icon in a square of `size` logical pixels: the map marker
// image of the id when the marker icons give one, else a disc of the id's
// colour filling the box.
class MarkerIconPreview : public QWidget {
 public:
  MarkerIconPreview(int iconId, int size, QWidget* parent = nullptr);
  bool hasImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int iconId_;
  QPixmap image_;
};

// One category tab: the label (bold when selected, one line, shrunk to fit)
// over a thin bar; selected, both in the category's colour, otherwise the
// label in dimText and the bar in border at 40 %. A tap anywhere calls `onTap`.
class IconCategoryTab : public QAbstractButton {
 public:
  IconCategoryTab(const MarkerIconGroup& category, bool selected, std::function<void()> onTap,
                  QWidget* parent = nullptr);
  bool isSelected() const { return selected_; }
  MarkerIconCategory category() const { return category_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MarkerIconCategory category_;
  QColor colour_;
  bool selected_;
};

// A round icon tile of the strip: selected, filled with surfaceAlt and
// ringed in accent, otherwise transparent; the icon image tinted in the id's
// colour, or a smaller disc of that colour without an image.
class MarkerIconChoice : public QAbstractButton {
 public:
  static constexpr int kSize = 44;
  MarkerIconChoice(int iconId, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  int iconId() const { return iconId_; }
  bool isSelected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int iconId_;
  bool selected_;
  QPixmap image_;
};

// The identity card (id "identity", open at first, "Name & category", the
// trimmed name as subtitle): the icon preview (34 px) beside the name field
// (label "Name", a clear button while it holds text), the category tabs,
// the icon's caption and the horizontally scrolling strip of the chosen
// category's icons. A tab sets the marker's icon to its category's first
// id, a tile to its id, each in place before `onIconChanged` runs.
class MarkerIdentitySection : public MarkerEditorSection {
 public:
  static constexpr int kPreviewSize = 34;
  MarkerIdentitySection(MarkerRecord& marker, std::shared_ptr<platform::ui::TextController> name,
                        std::function<void()> onIconChanged, QWidget* parent = nullptr);

  QLineEdit* nameEdit() const { return name_; }
  void pickIcon(int iconId);
  void pickCategory(const MarkerIconGroup& category);
  const std::vector<IconCategoryTab*>& tabs() const { return tabs_; }
  const std::vector<MarkerIconChoice*>& iconTiles() const { return tiles_; }
  QLabel* captionLabel() const { return caption_; }
  MarkerIconPreview* preview() const { return preview_; }

 private:
  void rebuildIcons();

  MarkerRecord& marker_;
  std::shared_ptr<platform::ui::TextController> nameController_;
  std::function<void()> onIconChanged_;
  platform::ListenerHandle nameListener_;
  QLineEdit* name_ = nullptr;
  QWidget* previewSlot_ = nullptr;
  MarkerIconPreview* preview_ = nullptr;
  QWidget* tabRow_ = nullptr;
  QLabel* caption_ = nullptr;
  QScrollArea* stripArea_ = nullptr;
  std::vector<IconCategoryTab*> tabs_;
  std::vector<MarkerIconChoice*> tiles_;
};

}  // namespace orvane::user_data
