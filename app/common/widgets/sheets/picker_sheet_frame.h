#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {

class SheetTitleBar;

// The body of a picker sheet: an entry form and a list of items, arranged by
// the height it is given. Above kFixedFormAbove the form stays at the top and
// the items scroll below it; at that height or less the form and the items
// scroll together as one list, so that a short sheet still reaches them all.
class PickerSheetBody : public QWidget {
 public:
  static constexpr int kFixedFormAbove = 340;

  PickerSheetBody(QWidget* form, std::vector<QWidget*> items, QWidget* parent = nullptr);

  // Whether the form stays at the top while the items scroll.
  bool formFixed() const { return formFixed_; }
  QWidget* form() const { return form_; }
  // The list that scrolls: the items alone, or the form and the items.
  QScrollArea* list() const { return list_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(bool formFixed);

  QWidget* form_;
  QVBoxLayout* top_ = nullptr;
  QVBoxLayout* listColumn_ = nullptr;
  QScrollArea* list_ = nullptr;
  bool formFixed_ = false;
};

// The picker body under a dimmer: while disabled it takes no input (mouse,
// wheel, keys) and is drawn at 40 % opacity; otherwise it is drawn as it is.
class DisabledDimmer : public QWidget {
 public:
  static constexpr double kDisabledOpacity = 0.4;

  DisabledDimmer(bool disabled, QWidget* form, std::vector<QWidget*> items, QWidget* parent = nullptr);

  bool disabled() const { return disabled_; }
  PickerSheetBody* body() const { return body_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool disabled_;
  PickerSheetBody* body_;
};

// The header of the focal-length picker: the title "Focal Length" (bold, 20)
// taking the free width and a close button, with the usual close tooltip,
// that calls `onClose`.
SheetTitleBar* buildPickerSheetHeader(std::function<void()> onClose, QWidget* parent = nullptr);

// The frame of a picker sheet, filling the sheet's height: the header, the
// note when given (8 below the header), then 12 below them the body taking
// the remaining height.
class PickerSheetFrame : public QWidget {
 public:
  static constexpr int kNoteGap = 8;
  static constexpr int kBodyGap = 12;

  PickerSheetFrame(QWidget* header, QWidget* note, DisabledDimmer* body, QWidget* parent = nullptr);
};

}  // namespace orvane::common::widgets
