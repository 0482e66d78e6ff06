#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listenable.h"
#include "platform/core/value_notifier.h"
#include "common/widgets/sheets/sectioned_sheet_header.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {

class DraggableSheet;

class CategoryChipRow;

// The chosen category of one kind of sectioned sheet, kept by its owner so
// that the choice survives closing and reopening the sheet.
using SelectedSheetCategory = platform::ValueNotifier<std::optional<std::string>>;

struct SectionedSheetParams {
  QString title{};
  std::vector<SectionSheetCategory> categories{};
  // The resizable sheet that holds this one (its extent is a fraction of the
  // screen height); may be set later with setSheet.
  QPointer<DraggableSheet> sheet{};
  double minExtent = 0.3;
  double maxExtent = 0.92;
  std::function<void()> onClose{};
  SelectedSheetCategory* selectedCategory = nullptr;  // required
  std::vector<QWidget*> headerExtras{};
};

// A resizable bottom sheet of settings grouped in categories. Its header (the
// grab bar, the title, the extras and, with two or more non-empty categories,
// the chips) takes the drags that resize or close the sheet; the body lists
// every non-empty category under its group header, or only the chosen one.
// Choosing a category writes it to the owner's notifier and scrolls the body
// back to the top; a chosen id without items counts as no choice.
class SectionedSheet : public QWidget {
 public:
  explicit SectionedSheet(SectionedSheetParams params, QWidget* parent = nullptr);
  ~SectionedSheet() override;

  void setSheet(QPointer<DraggableSheet> sheet);
  // Moves the sheet to another owner's choice (a rebuilt view with another
  // notifier).
  void setSelectedCategory(SelectedSheetCategory* selected);

  // The category shown alone, or none for all.
  std::optional<std::string> shownCategory() const;
  CategoryChipRow* chipRow() const { return chips_; }
  QScrollArea* scrollArea() const { return scroll_; }
  SheetHeaderDragArea* headerArea() const { return header_; }

 private:
  void rebuild();
  void categoryChanged();

  SectionedSheetParams params_;
  std::vector<SectionSheetCategory> nonEmpty_;
  platform::ListenerHandle selectedListener_;
  SheetHeaderDragArea* header_ = nullptr;
  QVBoxLayout* headerColumn_ = nullptr;
  CategoryChipRow* chips_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace orvane::common::widgets
