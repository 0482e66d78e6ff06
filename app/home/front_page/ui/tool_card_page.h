#pragma once

#include <QWidget>
#include <string>

namespace orvane::common::inline widgets {
class CardShareButton;
class ToolPageScaffold;
}

namespace orvane::home {

struct ToolCardEntry;

// The page a tool card opens: its title, with the card's share button, over
// the entry's page, in a column at most 520 px wide that scrolls. Built when first shown, in the view tree
// where its messages are found; the title follows a change of those messages.
class ToolCardPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 520;

  explicit ToolCardPage(const ToolCardEntry& entry, QWidget* parent = nullptr);

  const std::string& cardId() const;
  // The entry's page once built, else nullptr.
  QWidget* body() const { return body_; }
  // The title bar's share button of the card once built, else nullptr.
  common::CardShareButton* shareButton() const { return shareButton_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();

  const ToolCardEntry& entry_;
  QWidget* body_ = nullptr;
  common::ToolPageScaffold* scaffold_ = nullptr;
  common::CardShareButton* shareButton_ = nullptr;
};

}  // namespace orvane::home
