#pragma once

#include <QWidget>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"

class QLabel;
class QPlainTextEdit;

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}

namespace orvane::aerospace {

// The full-screen page in which the user types or pastes the three-line
// element sets of satellites no catalogue lists: any number when adding, one
// when editing a stored set. It only validates: confirming valid text pops
// the page with the sets read (customTleListToJson), the back button pops it
// without a result.
class CustomTleEditor : public QWidget {
 public:
  explicit CustomTleEditor(std::optional<CustomTle> edited, QWidget* parent = nullptr);

  // The views below exist from the first show on.
  // Reads the text; on success pops the page with the sets, else shows the
  // fault under the field and stays.
  void confirmTleEditor();
  // Replaces the whole text with the clipboard's plain text (cursor at the
  // end) and clears the error; an empty clipboard changes nothing.
  void pasteIntoTleEditor();

  bool editing() const { return edited_.has_value(); }
  QPlainTextEdit* field() const { return field_; }
  // The fault shown under the field, or none.
  const std::optional<QString>& error() const { return error_; }
  common::ToolPageScaffold* scaffold() const { return scaffold_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void showError(std::optional<QString> error);

  std::optional<CustomTle> edited_;
  std::optional<QString> error_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QPlainTextEdit* field_ = nullptr;
  QLabel* errorLabel_ = nullptr;
};

// The editor's result as the page pops it: [{"name", "line1", "line2"}, ...].
nlohmann::json customTleListToJson(const std::vector<CustomTle>& sets);
// The sets of a popped result; null or anything unreadable gives none.
std::optional<std::vector<CustomTle>> customTleListFromJson(const nlohmann::json& result);

}  // namespace orvane::aerospace
