#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// One setting of the camera page: it builds its own full-size view and
// gives a short value text for the compact strip.
class CameraSettingRow {
 public:
  virtual ~CameraSettingRow() = default;
  // The row's full-size view, owned by `parent`.
  virtual QWidget* buildView(QWidget* parent) const = 0;
  virtual std::string shortValueText() const = 0;
  // A row that reports itself inactive shows dimmed in the strip.
  virtual bool inactive() const = 0;
  // The choice texts of a choice row; none for other kinds of row.
  virtual const std::vector<std::string>* choiceTexts() const { return nullptr; }
};

// A setting with its list of choices: the interactive wheel when the camera
// can set it, it has at least two choices and the current value is one of
// them; else the read-only tile.
class CameraChoiceSettingRow final : public CameraSettingRow {
 public:
  // The page's interactive wheel for this setting.
  using WheelBuilder = std::function<QWidget*(QWidget* parent, const CameraChoiceSettingRow& row)>;

  struct Fields {
    std::string label;
    // The key the view carries ("ridizu_wheel_iso", "ridizu_video_fps").
    std::string key;
    std::vector<std::string> choices;
    std::optional<std::string> current;
    bool settable = false;
    WheelBuilder wheel;
  };
  explicit CameraChoiceSettingRow(Fields fields) : fields_(std::move(fields)) {}

  const Fields& fields() const { return fields_; }
  // Whether the interactive wheel is shown (see the class comment).
  bool usesWheel() const;

  QWidget* buildView(QWidget* parent) const override;
  // The current value, "—" when unknown.
  std::string shortValueText() const override;
  // Not settable.
  bool inactive() const override { return !fields_.settable; }
  const std::vector<std::string>* choiceTexts() const override { return &fields_.choices; }

 private:
  Fields fields_;
};

}  // namespace orvane::camera
