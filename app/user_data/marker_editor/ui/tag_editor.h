#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;

namespace orvane::user_data {

class TagEntryField;

// Loads the distinct tags of all the user's stored markers.
using KnownTagsLoader = std::function<QCoro::Task<std::vector<std::string>>()>;

// Edits a list of tags in place: the selected tags as TagChips (or the help
// text when there are none), the TagEntryField ("Add a tag") and up to 12
// TagSuggestionChips from the known tags, which follow the typing
// ("Suggestions") or, with an empty input, show the first unselected ones
// ("Recent tags"). The known tags load once when the editor is made; a
// failed load leaves them empty.
class TagEditor : public QWidget {
 public:
  TagEditor(std::vector<std::string>& tags, std::function<void()> onChanged, std::optional<QString> helpText,
            KnownTagsLoader loadKnownTags, QWidget* parent = nullptr);

  // Adds a tag typed or suggested; clears the input when one was given.
  void addTagText(const QString& text);
  void removeTagText(const std::string& tag);
  void setKnownTags(std::vector<std::string> known);
  const std::vector<std::string>& knownTags() const { return known_; }
  TagEntryField* input() const { return input_; }
  // The suggestions shown now, and their header's text.
  const std::vector<std::string>& suggestions() const { return shownSuggestions_; }
  QString suggestionsHeader() const;
  QWidget* chipArea() const { return chips_; }

 private:
  QCoro::Task<> loadTags(KnownTagsLoader loader);
  void rebuild();

  std::vector<std::string>& tags_;
  std::function<void()> onChanged_;
  std::optional<QString> helpText_;
  std::vector<std::string> known_;
  std::vector<std::string> shownSuggestions_;
  QWidget* chips_ = nullptr;
  QLabel* help_ = nullptr;
  TagEntryField* input_ = nullptr;
  QLabel* suggestionsHeader_ = nullptr;
  QWidget* suggestionChips_ = nullptr;
};

}  // namespace orvane::user_data
