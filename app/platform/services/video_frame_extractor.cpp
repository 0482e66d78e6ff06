#include "platform/services/video_frame_extractor.h"

#ifdef ORVANE_HAVE_FFMPEG

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace orvane::platform {

namespace {

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

[[noreturn]] void fail(const std::string& path, const std::string& what, int code = 0) {
  std::string text = "video " + path + ": " + what;
  if (code != 0) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    text += " (" + std::string(reason) + ")";
  }
  throw VideoFrameError(text);
}

std::string encodeJpeg(const std::string& path, const AVFrame& frame, int maxWidth, int quality) {
  int width = frame.width;
  int height = frame.height;
  if (width <= 0 || height <= 0) fail(path, "a picture without size");
  if (width > maxWidth) {
    height = std::max(1, static_cast<int>(static_cast<long long>(height) * maxWidth / width));
    width = maxWidth;
  }
  std::unique_ptr<SwsContext, ScalerFreer> scaler(
      sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width, height,
                     AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
  if (!scaler) fail(path, "its pixel format cannot be converted");
  QImage image(width, height, QImage::Format_RGB888);
  uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
  int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
  sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", quality)) fail(path, "the picture could not be encoded as JPEG");
  return bytes.toStdString();
}

}  // namespace

bool videoFrameExtractorAvailable() { return true; }

std::optional<std::string> extractVideoFrameJpeg(const std::string& path, int timeMs, int maxWidth,
                                                 int quality) {
  // The libraries' own stderr lines would repeat what the error says.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  AVFormatContext* rawFormat = nullptr;
  if (int code = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); code < 0) {
    fail(path, "cannot be opened as a video", code);
  }
  std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
  if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
    fail(path, "its streams cannot be read", code);
  }
  const AVCodec* decoder = nullptr;
  const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (streamIndex < 0 || decoder == nullptr) fail(path, "holds no decodable video stream", streamIndex);
  AVStream* stream = format->streams[streamIndex];
  std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
  if (!codec) fail(path, "no memory for its decoder");
  if (int code = avcodec_parameters_to_context(codec.get(), stream->codecpar); code < 0) {
    fail(path, "its video parameters are unusable", code);
  }
  if (int code = avcodec_open2(codec.get(), decoder, nullptr); code < 0) {
    fail(path, "its decoder cannot be opened", code);
  }

  const int64_t target = av_rescale_q(timeMs, AVRational{1, 1000}, stream->time_base);
  const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  // Seek to the key frame at or before the moment, then decode forward: the
  // picture shown at the moment is the last one that starts at or before it.
  if (timeMs > 0) av_seek_frame(format.get(), streamIndex, start + target, AVSEEK_FLAG_BACKWARD);

  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  FramePtr decoded(av_frame_alloc());
  FramePtr shown;
  if (!packet || !decoded) fail(path, "no memory for decoding");
  bool draining = false;
  while (true) {
    int code = avcodec_receive_frame(codec.get(), decoded.get());
    if (code == 0) {
      const int64_t pts = decoded->best_effort_timestamp;
      if (shown && pts != AV_NOPTS_VALUE && pts - start > target) break;
      shown.reset(av_frame_clone(decoded.get()));
      av_frame_unref(decoded.get());
      if (pts != AV_NOPTS_VALUE && pts - start >= target) break;
      continue;
    }
    if (code == AVERROR_EOF) break;
    if (code != AVERROR(EAGAIN)) fail(path, "a picture cannot be decoded", code);
    if (draining) break;
    code = av_read_frame(format.get(), packet.get());
    if (code == AVERROR_EOF) {
      draining = true;
      avcodec_send_packet(codec.get(), nullptr);
      continue;
    }
    if (code < 0) fail(path, "its data cannot be read", code);
    if (packet->stream_index == streamIndex) {
      const int sent = avcodec_send_packet(codec.get(), packet.get());
      av_packet_unref(packet.get());
      if (sent < 0 && sent != AVERROR(EAGAIN)) fail(path, "a packet cannot be decoded", sent);
    } else {
      av_packet_unref(packet.get());
    }
  }
  if (!shown) return std::nullopt;
  return encodeJpeg(path, *shown, maxWidth, quality);
}

}  // namespace orvane::platform

#else

namespace orvane::platform {

bool videoFrameExtractorAvailable() { return false; }

std::optional<std::string> extractVideoFrameJpeg(const std::string& path, int, int, int) {
  throw VideoFrameError("video " + path + ": this build has no video-frame extractor");
}

}  // namespace orvane::platform

#endif
