#pragma once

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace orvane::common::inline widgets {

// A rounded menu button: its text with an expand icon, tinted with the accent
// while highlighted. Its menu lists the entries with a check mark beside the
// checked ones (an empty space of the same width beside the others);
// choosing one calls the callback with its index. The button keeps no value
// of its own: the owner rebuilds it with new content.
class ChoiceMenuButton : public QAbstractButton {
 public:
  struct Entry {
    QString text;
    bool checked = false;
  };
  struct Content {
    QString text{};
    bool highlighted = false;
    std::vector<Entry> entries{};
    std::function<void(int)> onChosen{};
  };
  explicit ChoiceMenuButton(Content content, QWidget* parent = nullptr);

  bool isHighlighted() const { return content_.highlighted; }
  const std::vector<Entry>& entries() const { return content_.entries; }
  // The menu while it is open, else null.
  QMenu* openMenu() const { return menu_; }
  // Chooses the entry as a click on it in the menu would.
  void chooseEntry(int index);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showMenu();

  Content content_;
  QPointer<QMenu> menu_;
};

// The labelled single-choice form: the button reads the label, ": " and the
// current value's text (the value's text alone without a label) and is
// highlighted while the current value is not the default one; the current
// value carries the check mark.
struct LabelledChoice {
  QString label{};
  std::vector<QString> valueTexts{};
  int current = 0;
  int defaultIndex = 0;
  std::function<void(int)> onChanged{};
};
ChoiceMenuButton* buildLabelledChoiceMenu(LabelledChoice choice, QWidget* parent = nullptr);

}  // namespace orvane::common::widgets
