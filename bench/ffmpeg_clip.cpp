// The clips decoded with FFmpeg (libavformat, libavcodec, swscale with
// SWS_BILINEAR to RGB565LE, swresample), as the game decoded them before it
// had a decoder of its own: the reference the measurement programs compare
// the game's decoder with.
#include "ffmpeg_clip.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace morvel_bench {

namespace {

using platform::mci::AvClip;

std::string av_text(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(err, buf, sizeof buf);
  return buf;
}

// One demuxer with the decoder of one of its streams.
struct Stream {
  // Both pointers are owned and close() frees them, so a Stream must not be copied.
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  int index = -1;
  bool eof_read = false;   // no more packets
  bool eof_decoded = false;  // no more frames

  ~Stream() { close(); }
  void close() {
    // Both FFmpeg calls set the pointer back to null, so close() may run any number of times.
    if (dec) avcodec_free_context(&dec);
    if (fmt) avformat_close_input(&fmt);
    index = -1;
  }

  // Opens the file and the best stream of `type`; false when there is none
  // (`error` only set for a file that cannot be read at all).
  bool open(const std::string& path, AVMediaType type, std::string* error) {
    close();
    // Clearing both flags lets the same Stream be read again from the start after it has run out,
    // which FfClip::rewind relies on.
    eof_read = eof_decoded = false;
    int r = avformat_open_input(&fmt, path.c_str(), nullptr, nullptr);
    if (r < 0) {
      if (error) *error = av_text(r);
      fmt = nullptr;
      return false;
    }
    // On this failure the demuxer stays open until the destructor or the next open() closes it.
    if ((r = avformat_find_stream_info(fmt, nullptr)) < 0) {
      if (error) *error = av_text(r);
      return false;
    }
    const AVCodec* codec = nullptr;
    index = av_find_best_stream(fmt, type, -1, -1, &codec, 0);
    // `error` stays untouched here, which is how ffmpeg_clip_open tells a missing stream from an
    // unreadable file.
    if (index < 0 || !codec) {
      index = -1;
      return false;
    }
    // The demuxer drops the packets of the other streams, as this Stream has a decoder for one
    // only.
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
      if (static_cast<int>(i) != index) fmt->streams[i]->discard = AVDISCARD_ALL;
    dec = avcodec_alloc_context3(codec);
    if (!dec || avcodec_parameters_to_context(dec, fmt->streams[index]->codecpar) < 0 ||
        avcodec_open2(dec, codec, nullptr) < 0) {
      close();
      return false;
    }
    return true;
  }

  // The next decoded frame into `frame`; false at the end or on an error.
  bool next(AVFrame* frame) {
    // Frames are taken out before anything is fed in: a packet is read only when the decoder
    // answers EAGAIN, since one packet may give no frame or several.
    while (!eof_decoded) {
      int r = avcodec_receive_frame(dec, frame);
      if (r == 0) return true;
      if (r == AVERROR_EOF) {
        eof_decoded = true;
        return false;
      }
      // Any other decoding error ends the stream for good, as later calls see eof_decoded and
      // return at once.
      if (r != AVERROR(EAGAIN)) {
        eof_decoded = true;
        return false;
      }
      if (eof_read) {
        eof_decoded = true;
        return false;
      }
      AVPacket* pkt = av_packet_alloc();
      r = av_read_frame(fmt, pkt);
      // A read error counts as the end of the file. The null packet makes the decoder hand out the
      // frames it still holds back for reordering, which would otherwise be lost.
      if (r < 0) {
        eof_read = true;
        avcodec_send_packet(dec, nullptr);  // drain
      } else {
        if (pkt->stream_index == index) avcodec_send_packet(dec, pkt);
      }
      av_packet_free(&pkt);
    }
    return false;
  }

  // Milliseconds of a frame's time from the stream's start.
  double ms_of(const AVFrame* f) const {
    // The time is taken relative to the stream's own start. With a time base of 1/90000, a frame
    // 3600 ticks after the start is at 40 ms.
    const AVStream* s = fmt->streams[index];
    std::int64_t ts = f->best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = f->pts;
    // A frame without any timestamp gets time 0, so frame_at treats it as due at once.
    if (ts == AV_NOPTS_VALUE) return 0;
    const std::int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    return static_cast<double>(ts - start) * av_q2d(s->time_base) * 1000.0;
  }

  double duration_ms() const {
    const AVStream* s = fmt->streams[index];
    // The stream's own duration is preferred. The container's is the fallback and counts in
    // AV_TIME_BASE units (microseconds), so 2500000 gives 2500 ms.
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
      return static_cast<double>(s->duration) * av_q2d(s->time_base) * 1000.0;
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0)
      return static_cast<double>(fmt->duration) / AV_TIME_BASE * 1000.0;
    return 0;
  }
};

class FfClip final : public AvClip {
 public:
  FfClip() = default;
  ~FfClip() override {
    // These calls accept null, which matters because ffmpeg_clip_open can drop a clip before its
    // frames are allocated.
    av_frame_free(&pending);
    av_frame_free(&shown);
    sws_freeContext(sws);
  }

  bool has_video() const override { return has_video_; }
  bool has_audio() const override { return has_audio_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  std::uint32_t length_ms() const override { return length; }
  // This turns true in the frame_at call that tries to decode past the last frame.
  bool video_ended() const override { return !has_video_ || video.eof_decoded; }
  bool rewind() override;
  bool frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch) override;
  std::vector<std::int16_t> decode_audio(int rate) override;

  std::string path;
  Stream video;
  bool has_video_ = false;
  bool has_audio_ = false;
  int width_ = 0;
  int height_ = 0;
  double frame_ms = 40;
  double last_frame_ms = 0;  // time of the latest decoded frame
  std::uint32_t length = 0;
  AVFrame* pending = nullptr;  // decoded, not yet due
  AVFrame* shown = nullptr;    // the latest due frame
  // Set when a frame moves into `shown` and cleared once it is converted, so each frame is given
  // out once.
  bool shown_fresh = false;
  // The scaler is kept between calls and is built for an output of sws_w by sws_h.
  SwsContext* sws = nullptr;
  int sws_w = 0;
  int sws_h = 0;
};

}  // namespace

// The file is opened once for each kind of stream. The video demuxer stays with the clip, while
// the audio one only tells whether there is sound and how long it is, and closes on return.
std::unique_ptr<AvClip> ffmpeg_clip_open(const std::string& host_path, std::string* error) {
  // The reasons go to the caller; FFmpeg's own messages would only clutter
  // standard error.
  static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
  (void)quiet;
  auto c = std::make_unique<FfClip>();
  FfClip& m = *c;
  m.path = host_path;
  std::string why;
  m.has_video_ = m.video.open(host_path, AVMEDIA_TYPE_VIDEO, &why);
  // `why` is filled only when the file cannot be read; a file with sound alone leaves it empty and
  // goes on.
  if (!why.empty()) {
    if (error) *error = why;
    return nullptr;
  }
  Stream audio;
  m.has_audio_ = audio.open(host_path, AVMEDIA_TYPE_AUDIO, nullptr);
  if (!m.has_video_ && !m.has_audio_) {
    if (error) *error = "no stream that can be decoded";
    return nullptr;
  }
  double length = 0;
  if (m.has_video_) {
    m.width_ = m.video.dec->width;
    m.height_ = m.video.dec->height;
    if (m.width_ <= 0 || m.height_ <= 0 || m.width_ > 4096 || m.height_ > 4096) {
      if (error) *error = "bad picture size";
      return nullptr;
    }
    const AVRational rate = m.video.fmt->streams[m.video.index]->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0) m.frame_ms = 1000.0 / av_q2d(rate);
    length = m.video.duration_ms();
  }
  // The clip lasts as long as the longer of its two streams.
  if (m.has_audio_) length = std::max(length, audio.duration_ms());
  m.length = static_cast<std::uint32_t>(std::lround(length));
  m.pending = av_frame_alloc();
  m.shown = av_frame_alloc();
  return c;
}

// Reopens the file instead of seeking, so decoding starts again at the first frame. Sound needs
// nothing here, as decode_audio opens the file anew each time.
bool FfClip::rewind() {
  FfClip& m = *this;
  if (!m.has_video_) return true;
  av_frame_unref(m.pending);
  av_frame_unref(m.shown);
  m.shown_fresh = false;
  m.last_frame_ms = 0;
  return m.video.open(m.path, AVMEDIA_TYPE_VIDEO, nullptr);
}

// Decodes forward until a frame lies after `ms` and converts only the latest one due. With frames
// at 0, 40 and 80 ms, a call for 0 shows the first and holds the second; a call for 100 then
// passes over 40 and shows 80. False means no new frame, and `out` is left as it was. Going back
// in time needs rewind().
bool FfClip::frame_at(std::uint32_t ms, int w, int h, std::uint16_t* out, int pitch) {
  FfClip& m = *this;
  if (!m.has_video_ || w <= 0 || h <= 0 || !out) return false;
  for (;;) {
    // A null data[0] marks an empty frame. A pending one left by an earlier call is used before
    // another is decoded.
    if (!m.pending->data[0]) {
      if (!m.video.next(m.pending)) break;
      m.last_frame_ms = m.video.ms_of(m.pending);
    }
    if (m.last_frame_ms > ms) break;
    av_frame_unref(m.shown);
    // The move leaves `pending` blank, so the next pass decodes a new frame into it.
    av_frame_move_ref(m.shown, m.pending);
    m.shown_fresh = true;
  }
  if (!m.shown_fresh || !m.shown->data[0]) return false;
  m.shown_fresh = false;
  if (!m.sws || m.sws_w != w || m.sws_h != h) {
    sws_freeContext(m.sws);
    m.sws = sws_getContext(m.shown->width, m.shown->height, static_cast<AVPixelFormat>(m.shown->format), w, h,
                           AV_PIX_FMT_RGB565LE, SWS_BILINEAR, nullptr, nullptr, nullptr);
    m.sws_w = w;
    m.sws_h = h;
  }
  if (!m.sws) return false;
  std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(out), nullptr, nullptr, nullptr};
  // `pitch` counts pixels of two bytes, so 640 becomes a line of 1280 bytes.
  int lines[4] = {pitch * 2, 0, 0, 0};
  sws_scale(m.sws, m.shown->data, m.shown->linesize, 0, m.shown->height, dst, lines);
  return true;
}

// Returns the whole track from its start as interleaved stereo. Its own Stream keeps the picture's
// position undisturbed.
std::vector<std::int16_t> FfClip::decode_audio(int rate) {
  std::vector<std::int16_t> pcm;
  FfClip& m = *this;
  if (!m.has_audio_) return pcm;
  Stream s;
  if (!s.open(m.path, AVMEDIA_TYPE_AUDIO, nullptr)) return pcm;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  SwrContext* swr = nullptr;
  if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, rate, &s.dec->ch_layout, s.dec->sample_fmt,
                          s.dec->sample_rate, 0, nullptr) < 0 ||
      swr_init(swr) < 0) {
    swr_free(&swr);
    return pcm;
  }
  AVFrame* f = av_frame_alloc();
  // Bounded by ten minutes of sound, so a damaged file cannot fill memory.
  const std::size_t limit = static_cast<std::size_t>(rate) * 2 * 600;
  // At 44100 Hz the limit is 52920000 values. It is tested before a frame is converted, so the
  // last one may go a little past it.
  while (s.next(f) && pcm.size() < limit) {
    // An upper bound per channel, counting what the resampler already holds.
    const int room = swr_get_out_samples(swr, f->nb_samples);
    if (room <= 0) continue;
    const std::size_t at = pcm.size();
    pcm.resize(at + static_cast<std::size_t>(room) * 2);
    std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(pcm.data() + at);
    const int got = swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
    // Cuts the buffer to what was written: with room for 1200 and 1152 converted, 2304 of the 2400
    // added values stay. An error keeps none.
    pcm.resize(at + static_cast<std::size_t>(std::max(got, 0)) * 2);
    av_frame_unref(f);
  }
  // What the resampler still holds.
  for (;;) {
    const std::size_t at = pcm.size();
    pcm.resize(at + 4096 * 2);
    std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(pcm.data() + at);
    // Null input flushes the resampler, up to 4096 samples per channel a pass, until it gives
    // nothing more.
    const int got = swr_convert(swr, &dst, 4096, nullptr, 0);
    pcm.resize(at + static_cast<std::size_t>(std::max(got, 0)) * 2);
    if (got <= 0) break;
  }
  av_frame_free(&f);
  swr_free(&swr);
  return pcm;
}

}  // namespace morvel_bench

