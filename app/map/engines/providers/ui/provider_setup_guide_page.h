#pragma once

#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

class QPushButton;

namespace orvane::map {

struct GuideStep;
struct ProviderSetupGuide;
class GuideStepTabs;

// A caution note: the text in the caution colour, 10 above it.
QWidget* providerCautionNote(const QString& text, QWidget* parent);

// The Google 3D Tiles notes: the coverage note, then the EEA note on a
// device in the European Economic Area.
QWidget* googleThreeDTilesNotes(QWidget* parent);

// One page of the Google tabs: the link into Google's own set-up flow at
// `pageName`, then `items`.
QWidget* buildGoogleSetupTabPage(std::string_view pageName, const std::vector<QWidget*>& items, QWidget* parent);

// The Google guide's four stages: account and billing, the APIs, the key,
// and the verification.
class GoogleSetupTabs : public QWidget {
 public:
  GoogleSetupTabs(const ProviderSetupGuide& guide, QWidget* parent = nullptr);
  GuideStepTabs* tabs() const { return tabs_; }

 private:
  GuideStepTabs* tabs_;
};

// The guide's account steps, numbered, under a header that unfolds them
// (folded at first).
class ManualSetupSection : public QWidget {
 public:
  ManualSetupSection(const ProviderSetupGuide& guide, QWidget* parent = nullptr);
  bool expanded() const;
  QPushButton* header() const { return header_; }

 private:
  QPushButton* header_;
  QWidget* steps_;
};

// The verification panel that fits the guide: Google's, the single
// provider's for a guide with a target provider, else nothing.
class GuideVerifySection : public QWidget {
 public:
  GuideVerifySection(const ProviderSetupGuide& guide, QWidget* parent = nullptr);
  // The panel, null when the guide has none.
  QWidget* panel() const { return panel_; }

 private:
  QWidget* panel_ = nullptr;
};

// What a guide page shows: the summary, the Google notes and tabs or the
// numbered steps, the manual set-up and the verification.
class ProviderSetupGuideBody : public QWidget {
 public:
  ProviderSetupGuideBody(const ProviderSetupGuide& guide, QWidget* parent = nullptr);
};

// The page of one setup guide, titled with the guide's title.
class ProviderSetupGuidePage : public QWidget {
 public:
  explicit ProviderSetupGuidePage(const ProviderSetupGuide& guide, QWidget* parent = nullptr);
  const ProviderSetupGuide& guide() const { return guide_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();

  const ProviderSetupGuide& guide_;
  bool built_ = false;
};

}  // namespace orvane::map
