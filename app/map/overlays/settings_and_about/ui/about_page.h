#pragma once

#include <QDialog>
#include <QWidget>
#include <string>

class QLabel;

namespace orvane::map {

// The about page of the home menu, which doubles as a short user guide:
// headings and paragraphs, the companion apps, the community translation
// link, the translator credit in the community languages, the licences link
// and the copyright line.
class AboutPage : public QWidget {
 public:
  explicit AboutPage(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  bool built_ = false;
};

// The dialog that explains and credits the engine translating what the
// community has not: the cloud provider or the offline engine.
class CommunityTranslationAboutDialog : public QWidget {
 public:
  explicit CommunityTranslationAboutDialog(const QWidget* context, QWidget* parent = nullptr);
  bool usesCloudProvider() const { return usesCloudProvider_; }

 private:
  bool usesCloudProvider_ = false;
};

// The licence page: the toolkit's licence and the registered extra entries.
class LicencePage : public QWidget {
 public:
  explicit LicencePage(const QWidget* context, QWidget* parent = nullptr);
};

// The small about dialog of the desktop menu's About command: name, version,
// icon at 48 x 48 and the design paragraph.
void showAboutAppDialog(QWidget* context, const std::string& versionText);

}  // namespace orvane::map
