#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "user_data/views/core/feature_guide.h"

namespace orvane::common::inline widgets {
class CategoryChip;
}  // namespace orvane::common::widgets

namespace orvane::user_data {

using common::CategoryChip;

// The section chips of the feature finder, scrolling sideways: the All chip
// (section none, selected while no section is) and one chip per section in
// the given order; a tap gives the chip's section.
class FeatureFinderCategoryChips : public QWidget {
 public:
  FeatureFinderCategoryChips(const std::vector<std::string>& sections, const std::optional<std::string>& selected,
                             const QString& allLabel, std::function<void(std::optional<std::string>)> onSelect,
                             QWidget* parent = nullptr);
  const std::vector<CategoryChip*>& chips() const { return chips_; }

 private:
  std::vector<CategoryChip*> chips_;
};

// One labelled line of an entry card: the label in a 72-pixel column (small,
// secondary colour) so that the values of both lines start together, then
// the value (emphasised: bold in the accent colour).
class FeatureFinderPathLine : public QWidget {
 public:
  static constexpr int kLabelWidth = 72;
  FeatureFinderPathLine(const QString& label, const QString& value, bool emphasised, QWidget* parent = nullptr);
  QLabel* valueLabel() const { return value_; }

 private:
  QLabel* value_;
};

// A text centred in the space it is given, in the secondary text colour: the
// empty and error states of the feature finder.
class CenteredMessageText : public QLabel {
 public:
  explicit CenteredMessageText(const QString& text, QWidget* parent = nullptr);
};

// The small outlined button with the near-me symbol, labelled "action_open",
// that opens a feature through the feature locator.
class FeatureOpenButton : public QPushButton {
 public:
  FeatureOpenButton(std::string featureId, QWidget* parent = nullptr);
};

// The symbol of a section in the accent colour (the "VR" text in heavy type
// for a VR section), for the tinted square of a card header.
QWidget* featureFinderSectionIcon(const QWidget* context, const std::string& sectionTitle, QWidget* parent = nullptr);

// The "Open It Here" text of an entry: the feature's place in the feature
// index when the entry names a feature it holds, else the entry's new path.
std::string openHerePathText(const QWidget* context, const FeatureFinderEntry& entry);

// One bordered card of the guide: a header with the section symbol, the
// title (bold) over the section, the old place, the "Open It Here" place
// (emphasised), the note when there is one, and the open button when the
// entry's feature can be opened.
class FeatureFinderEntryCard : public QFrame {
 public:
  FeatureFinderEntryCard(const FeatureFinderEntry& entry, const QString& oldLabel, const QString& newLabel,
                         QWidget* parent = nullptr);
  FeatureOpenButton* openButton() const { return open_; }
  QLabel* noteLabel() const { return note_; }
  FeatureFinderPathLine* newLine() const { return newLine_; }

 private:
  FeatureOpenButton* open_ = nullptr;
  QLabel* note_ = nullptr;
  FeatureFinderPathLine* newLine_ = nullptr;
};

}  // namespace orvane::user_data
