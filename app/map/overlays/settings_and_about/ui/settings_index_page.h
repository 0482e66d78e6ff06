#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One row of the settings index: an icon (a Material symbol name, or a ready
// view in its place), title, subtitle, the tap, and the feature-locator id.
struct SettingsEntry {
  std::string icon;
  std::function<QWidget*()> iconView{};
  QString title;
  QString subtitle;
  std::function<void(QWidget* context)> onTap{};
  std::optional<std::string> anchorId{};
};

struct SettingsIndexSection {
  QString title;
  std::vector<SettingsEntry> entries;
};

// A section: its bold title over one card of its entries with thin lines
// between neighbours; nothing for a section without entries.
QWidget* buildSettingsSectionView(const SettingsIndexSection& section, QWidget* parent);

// The row of an entry: the icon in a small framed tile, title above the
// smaller subtitle, a chevron; the whole row is one tap target.
class SettingsEntryRow : public QWidget {
 public:
  SettingsEntryRow(SettingsEntry entry, QWidget* parent = nullptr);
  const SettingsEntry& entry() const { return entry_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void activate();

  SettingsEntry entry_;
  bool hovered_ = false;
};

// The settings page ("action_settings"): four sections of entries leading to
// the settings pages. The caller gives the actions of the pages that belong
// to the menu and the camera and credentials texts.
class SettingsIndexPage : public QWidget {
 public:
  struct Params {
    std::function<void(QWidget*)> onMap;
    std::function<void(QWidget*)> onCamera;
    std::function<void(QWidget*)> onDrone;
    std::function<void(QWidget*)> onCredentials;
    std::function<void(QWidget*)> onAirplaneSources{};  // the entry exists only with it
    // The texts, read from the page's messages once it is shown.
    std::function<QString(const QWidget* context)> cameraTitle;
    std::function<QString(const QWidget* context)> cameraSubtitle;
    std::function<QString(const QWidget* context)> credentialsTitle;
    std::function<QString(const QWidget* context)> credentialsSubtitle;
  };

  explicit SettingsIndexPage(Params params, QWidget* parent = nullptr);

  // The sections in the order shown (texts read from the view's messages).
  std::vector<SettingsIndexSection> sections() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // A new language builds the shown page again in it.
  void changeEvent(QEvent* event) override;

 private:
  void build();

  Params params_;
  bool built_ = false;
  QWidget* scaffold_ = nullptr;
};

// Opens a settings page by its route name inside the enclosing workspace
// pane when there is one, else as a pushed page.
void openSettingsPage(QWidget* context, const char* routeName);

}  // namespace orvane::map
