/*
 * Builds the about page, the dialog on the translation engine, the licence page and the modal
 * about box from localized message keys and theme colours. The about page fills itself on its
 * first show, and its links then open the dialog or push the licence page on the app navigator.
 * The artwork licence has to be registered before the licence page is constructed, because that
 * constructor reads the entries once. The small label and link helpers at the top give these views
 * a common look.
 */
#include "map/overlays/settings_and_about/ui/about_page.h"

#include <QDate>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/overlays/settings_and_about/about_texts.h"
#include "map/overlays/settings_and_about/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr const char* kAppIcon = ":/images/app_logo.svg";
// The credit buttons' pages: the cloud service's product page and the
// offline engine's project page.
constexpr const char* kCloudTranslationPage = "https://cloud.google.com/translate";
constexpr const char* kOfflineEnginePage = "https://github.com/browsermt/bergamot-translator";

QString text(const QWidget* context, const char* key) { return common::viewMessage(context, key); }

// Plain text format stops Qt from guessing that a translated string is rich text, so markup
// characters appear as typed and newlines break the line. The parent owns the returned label.
QLabel* paragraph(const QString& body, QWidget* parent, const QColor& colour) {
  auto* label = new QLabel(body, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// Starts from paragraph(), so headings wrap and stay plain text too, then enlarges the font by a
// fifth: 10 pt becomes 12 pt.
QLabel* heading(const QString& title, QWidget* parent, const QColor& colour) {
  QLabel* label = paragraph(title, parent, colour);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  label->setFont(font);
  return label;
}

// A flat push button rather than a label with a link, so it keeps keyboard focus and the clicked
// signal. The colour is written with its alpha as #AARRGGBB, which Qt style sheets accept.
QPushButton* textLink(const QString& title, QWidget* parent, const QColor& colour) {
  auto* link = new QPushButton(title, parent);
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;text-align:left;padding:4px 0;}")
                          .arg(colour.name(QColor::HexArgb)));
  return link;
}

QLabel* appIcon(QWidget* parent, int size) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(QIcon(QString::fromLatin1(kAppIcon)).pixmap(size, size));
  // QIcon may return a smaller pixmap than requested; the fixed size keeps the label's place in
  // the layout the same.
  icon->setFixedSize(size, size);
  return icon;
}

void openInBrowser(const char* address) {
  const QUrl url(QString::fromLatin1(address));
  // Nothing is said when the address or the browser fails: the credit is a courtesy.
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace

AboutPage::AboutPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("aboutPage")); }

// Building waits for the first show, by which time a page created without a parent can have been
// placed in one; texts, theme and locale are looked up through the page. Later shows reuse the
// content.
void AboutPage::showEvent(QShowEvent* event) {
  if (!built_) build();
  QWidget::showEvent(event);
}

void AboutPage::build() {
  // Set before the work starts, so a show event that arrives during the build cannot begin a
  // second one.
  built_ = true;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* holder = new QWidget;
  // The scroll area stretches the holder to its viewport while the content stops at 640 px. A 1000
  // px viewport leaves 964 inside the side margins, so the column takes 640 and the remaining 324
  // is split equally left and right.
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(18, 12, 18, 28);
  auto* content = new QWidget(holder);
  content->setObjectName(QStringLiteral("aboutContent"));
  content->setMaximumWidth(640);
  auto* column = new QVBoxLayout(content);
  column->setSpacing(10);
  column->addWidget(paragraph(text(this, "message_about_design"), content, colors.text));
  // Pairs of title key and body key; the array order is the order on the page.
  const std::pair<const char*, const char*> sections[] = {
      {"help_section_home", "help_content_home"},
      {"help_section_maps", "help_content_maps"},
      {"help_section_datetime", "help_content_datetime"},
      {"help_section_ephemeris_pages", "help_content_ephemeris_pages"},
      {"help_section_vr", "help_content_vr"}};
  for (const auto& [title, body] : sections) {
    column->addWidget(heading(text(this, title), content, colors.text));
    column->addWidget(paragraph(text(this, body), content, colors.text));
  }
  column->addWidget(heading(text(this, "help_section_live_pro"), content, colors.text));
  auto* apps = new QHBoxLayout();
  // The stretches on both sides keep the two icons and the plus sign together in the middle.
  apps->addStretch(1);
  apps->addWidget(appIcon(content, 50));
  apps->addWidget(paragraph(QStringLiteral("+"), content, colors.text));
  apps->addWidget(appIcon(content, 50));
  apps->addStretch(1);
  column->addLayout(apps);
  column->addWidget(paragraph(text(this, "message_about_pro"), content, colors.text));
  column->addWidget(heading(text(this, "help_section_support"), content, colors.text));
  column->addWidget(paragraph(text(this, "help_content_feedback"), content, colors.text));

  QPushButton* translation = textLink(text(this, "community_translation_about"), content, colors.accent);
  translation->setObjectName(QStringLiteral("aboutCommunityTranslation"));
  connect(translation, &QPushButton::clicked, this, [this] {
    // The dialog is created without a parent, so it gets this page as the context for its texts
    // and theme. The builder holds a plain pointer, so the page must still exist when the builder
    // runs.
    const QWidget* context = this;
    common::PageBuilder builder = [context] { return new CommunityTranslationAboutDialog(context); };
    platform::runDetached(common::showAdaptiveDialog(std::move(builder), this));
  });
  column->addWidget(translation, 0, Qt::AlignLeft);

  // The region does not matter: "de_CH" gets the credit because German is on the community list,
  // while "iw" counts as "he", which is not, and gets none.
  if (isCommunityTranslatedLanguage(common::formatContextOf(this).localeName)) {
    QLabel* credit = paragraph(common::viewMessage(this, "help_content_translator_credit",
                                                   {{"language", text(this, "text_language").toStdString()}}),
                               content, colors.text);
    credit->setObjectName(QStringLiteral("aboutTranslatorCredit"));
    column->addWidget(credit);
  }

  QPushButton* licences = textLink(text(this, "about_licenses_link"), content, colors.accent);
  licences->setObjectName(QStringLiteral("aboutLicences"));
  connect(licences, &QPushButton::clicked, this, [this] {
    // Must come before the LicencePage below is created, or its constructor would miss the artwork
    // entry. Repeated clicks add no duplicates, because the registration runs once per process.
    registerArtworkLicenceOnce();
    if (platform::ui::Navigator* navigator = common::appNavigatorOf(this)) {
      // The page passed here is the context for texts and is not made the parent. Without a
      // navigator the click opens nothing.
      platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new LicencePage(this))));
    }
  });
  column->addWidget(licences, 0, Qt::AlignLeft);

  // The year comes from the device's clock at the moment the page is built.
  QLabel* copyright = paragraph(
      common::viewMessage(this, "text_copyright", {{"year", std::to_string(QDate::currentDate().year())}}), content,
      colors.dimText);
  copyright->setObjectName(QStringLiteral("aboutCopyright"));
  copyright->setAlignment(Qt::AlignHCenter);
  QFont small = copyright->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  copyright->setFont(small);
  column->addWidget(copyright);
  // Takes up spare height, so on a tall window the texts stay at the top instead of spreading out.
  column->addStretch(1);
  centre->addWidget(content, 1);
  scroll->setWidget(holder);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new common::ToolPageScaffold({.title = text(this, "menu_about"), .body = scroll}, this));
}

// The engine is read once, at construction, and that one answer decides the body text, the
// credit's title and the page the credit opens. Only the exact name "google" selects the cloud
// provider; an unset port or another name means the offline engine. Texts and theme come from the
// context because the parent may be null.
CommunityTranslationAboutDialog::CommunityTranslationAboutDialog(const QWidget* context, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("communityTranslationAbout"));
  const auto& provider = communityTranslationPort.get().providerName;
  usesCloudProvider_ = provider && provider() == "google";
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  // A plain child widget paints no background of its own; with auto-fill Qt fills it from the
  // palette's Window colour, set here to the theme's surface.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.surface);
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 16);
  column->addWidget(heading(text(context, "community_translation_about"), this, colors.text));
  // The cloud case joins two messages with a blank line, which shows as such because paragraph()
  // uses plain text. The offline case has a single message.
  const QString body = usesCloudProvider_ ? text(context, "community_translation_info") + QStringLiteral("\n\n") +
                                                text(context, "community_translation_disclaimer")
                                          : text(context, "community_translation_bergamot_info");
  QLabel* bodyLabel = paragraph(body, this, colors.text);
  bodyLabel->setObjectName(QStringLiteral("communityTranslationBody"));
  column->addWidget(bodyLabel);
  auto* buttons = new QHBoxLayout();
  QPushButton* credit = textLink(
      text(context, usesCloudProvider_ ? "community_translation_provider" : "community_translation_offline_credit"), this,
      colors.accent);
  credit->setObjectName(QStringLiteral("communityTranslationCredit"));
  // A local copy, so the click handler captures the flag by value and not the dialog.
  const bool cloud = usesCloudProvider_;
  connect(credit, &QPushButton::clicked, this,
          [cloud] { openInBrowser(cloud ? kCloudTranslationPage : kOfflineEnginePage); });
  QPushButton* close = textLink(text(context, "action_close"), this, colors.accent);
  connect(close, &QPushButton::clicked, this, [this] {
    // Closing goes through the navigator that holds the dialog; if none is found, the click does
    // nothing.
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  buttons->addWidget(credit);
  buttons->addStretch(1);
  buttons->addWidget(close);
  column->addLayout(buttons);
}

// Assembles one HTML document, the Qt entry first and the registered entries after it in
// registration order. The list is read here once, so entries registered later do not show in a
// page that is already open.
LicencePage::LicencePage(const QWidget* context, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("licencePage"));
  auto* browser = new QTextBrowser;
  // qVersion() reports the Qt library loaded at run time, which can differ from the one the
  // program was built against.
  QString html = QStringLiteral("<h3>Qt %1</h3><p>GNU Lesser General Public License v3</p>").arg(QString::fromLatin1(qVersion()));
  for (const LicenceEntry& entry : extraLicenceEntries()) {
    // Names and texts are escaped so that characters such as "<" show literally, and the pre
    // element keeps the licence's line breaks. The two-argument arg() fills both places in one
    // pass, so a "%2" inside a package name stays as it is.
    html += QStringLiteral("<h3>%1</h3><pre>%2</pre>")
                .arg(QString::fromStdString(entry.package).toHtmlEscaped(),
                     QString::fromStdString(entry.text).toHtmlEscaped());
  }
  browser->setHtml(html);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new common::ToolPageScaffold({.title = text(context, "about_licenses_link"), .body = browser}, this));
}

// Runs modally: exec() spins its own event loop and the function returns after the box is closed.
// The title and version are escaped because they are placed in rich text.
void showAboutAppDialog(QWidget* context, const std::string& versionText) {
  QMessageBox box(context);
  box.setWindowTitle(text(context, "menu_about"));
  box.setIconPixmap(QIcon(QString::fromLatin1(kAppIcon)).pixmap(48, 48));
  box.setText(QStringLiteral("<b>%1</b><br>%2").arg(text(context, "title").toHtmlEscaped(),
                                                   QString::fromStdString(versionText).toHtmlEscaped()));
  box.setInformativeText(text(context, "message_about_design"));
  box.exec();
}

}  // namespace orvane::map
