#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QPushButton;
class QStackedLayout;

namespace orvane::map {

// Numbered tabs over a set of pages: a wrapping row of chips ("1. Title",
// each after the first led by an arrow), a divider, and the pages in one
// stack of which only the selected is shown; the others keep their state.
// Starts on the first tab.
class GuideStepTabs : public QWidget {
 public:
  // `contents` has one page per title; the tabs take them over.
  GuideStepTabs(std::vector<QString> titles, std::vector<QWidget*> contents, QWidget* parent = nullptr);

  int selectedIndex() const { return selectedIndex_; }
  void select(int index);
  const std::vector<QPushButton*>& chips() const { return chips_; }
  QWidget* content(int index) const { return contents_.at(static_cast<std::size_t>(index)); }

 private:
  void refresh();

  std::vector<QString> titles_;
  std::vector<QWidget*> contents_;
  std::vector<QPushButton*> chips_;
  QStackedLayout* stack_ = nullptr;
  int selectedIndex_ = 0;
};

}  // namespace orvane::map
