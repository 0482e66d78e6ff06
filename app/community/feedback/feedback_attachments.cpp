#include "community/feedback/feedback_attachments.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/text_trim.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/dialogs/image_picker.h"
#include "community/feedback/core/attachment_file_names.h"
#include "community/feedback/core/plan_file_name.h"
#include "community/feedback/current_plan.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::community {
namespace {

constexpr int kPickedImageQuality = 80;
constexpr int kPickedImageMaxDimension = 2000;
constexpr int kShrunkImageQuality = 85;

// The JPEG form of `bytes`, transparency on white; none when they do not decode.
std::optional<std::string> jpegOf(const std::string& bytes) {
  QImage image = QImage::fromData(QByteArray::fromStdString(bytes));
  if (image.isNull()) return std::nullopt;
  if (image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    image = std::move(flat);
  }
  QByteArray encoded;
  QBuffer out(&encoded);
  out.open(QIODevice::WriteOnly);
  if (!image.save(&out, "JPEG", kShrunkImageQuality)) return std::nullopt;
  return encoded.toStdString();
}

bool wantsShrinking(const ImageAttachment& attachment) {
  const std::size_t size = attachment.bytes ? attachment.bytes->size() : 0;
  const std::string& type = attachment.mediaType;
  return size > kFeedbackShrinkThreshold && type.starts_with("image/") && type != "image/jpeg" && type != "image/gif";
}

}  // namespace

QCoro::Task<ImageAttachment> shrinkFeedbackImage(ImageAttachment attachment) {
  if (!wantsShrinking(attachment)) co_return attachment;
  std::optional<std::string> jpeg = co_await platform::runInBackground([bytes = *attachment.bytes] { return jpegOf(bytes); });
  if (!jpeg) {
    platform::logLine("feedback: " + attachment.name + " does not decode as an image; attached as it is");
    co_return attachment;
  }
  if (jpeg->size() >= attachment.bytes->size()) co_return attachment;
  co_return ImageAttachment{.name = withJpgExtension(attachment.name),
                            .url = {},
                            .bytes = std::move(*jpeg),
                            .mediaType = "image/jpeg"};
}

QCoro::Task<std::vector<ImageAttachment>> pickFeedbackImages(const QWidget* context, int limit) {
  std::vector<common::PickedImageFile> picked =
      co_await common::imagePicker().pickImages(context, limit, kPickedImageMaxDimension, kPickedImageQuality);
  if (picked.size() > static_cast<std::size_t>(std::max(limit, 0))) picked.resize(static_cast<std::size_t>(std::max(limit, 0)));
  std::vector<ImageAttachment> attachments;
  for (common::PickedImageFile& file : picked) {
    // The picker reports no type of its own: the name decides.
    std::string type = feedbackMimeType(file.baseName);
    ImageAttachment attachment{.name = std::move(file.baseName), .url = {}, .bytes = std::move(file.bytes),
                               .mediaType = std::move(type)};
    attachments.push_back(co_await shrinkFeedbackImage(std::move(attachment)));
  }
  co_return attachments;
}

QCoro::Task<std::vector<ImageAttachment>> pickFeedbackFiles(const QWidget* context, int limit) {
  std::vector<std::string> paths = co_await common::filePanels().chooseFiles(context, {}, true);
  if (paths.size() > static_cast<std::size_t>(std::max(limit, 0))) paths.resize(static_cast<std::size_t>(std::max(limit, 0)));
  std::vector<ImageAttachment> attachments;
  for (const std::string& path : paths) {
    const QString qPath = QString::fromStdString(path);
    const std::string name = QFileInfo(qPath).fileName().toStdString();
    QFile file(qPath);
    if (!file.open(QIODevice::ReadOnly)) {
      throw std::runtime_error("Selected file has no readable data: " + name);
    }
    attachments.push_back(ImageAttachment{.name = name, .url = {}, .bytes = file.readAll().toStdString(),
                                          .mediaType = feedbackMimeType(name)});
  }
  co_return attachments;
}

QCoro::Task<> openFeedbackAttachment(FeedbackAttachment stored) {
  const std::string address(base::trimmedText(stored.url));
  if (address.empty()) co_return;
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) co_return;
  if (platform::services::openExternalUrl(url.toString(QUrl::FullyEncoded).toStdString(), "_blank") !=
      platform::services::UrlOpening::opened) {
    platform::logLine("feedback: the attachment " + stored.name + " could not be opened");
  }
}

QCoro::Task<std::optional<ImageAttachment>> currentPlanAttachment() {
  const std::optional<user_data::UserDataItem> item = co_await loadCurrentPlanRecord();
  if (!item) co_return std::nullopt;
  co_return planAttachment(item->title, item->data);
}

}  // namespace orvane::community
