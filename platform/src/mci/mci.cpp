// The media control facade: devices opened on movie and sound files,
// decoded by AvClip, the picture drawn into the device's window through the
// GDI and the sound mixed as one voice of the layer's mixer. A thread timer
// moves playback on by the layer's clock.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "mci/av_clip.h"
#include "platform/host.h"
#include "platform/mci_host.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_mci.h"
#include "platform/win_user.h"

namespace platform {

namespace {

// Period of the timer and of the sleep in a play that waits. The position comes from the clock,
// not from counting ticks, so a late tick skips pictures and the clip keeps its speed.
constexpr UINT kTickMs = 20;
constexpr std::size_t kLogLimit = 512;

// One opened clip and its playback, with positions in milliseconds. do_play records where and when
// playback starts, and advance derives the position from the clock until it reaches `to`. There is
// no destructor: the timer, the mixer's hold on the voice and the bitmap are given up by
// stop_playing and close_device, so a device has to leave through close_device.
struct Device {
  MCIDEVICEID id = 0;
  std::string alias;
  std::string type;  // "mpegvideo" or "waveaudio"
  std::unique_ptr<mci::AvClip> clip;
  HWND parent = nullptr;
  HWND window = nullptr;
  RECT dest{0, 0, 0, 0};  // left, top, width, height in the window's client area
  bool playing = false;
  std::uint32_t started = 0;  // clock when play began
  std::uint32_t from = 0;     // position at that moment
  std::uint32_t position = 0;
  std::uint32_t to = 0;       // end of this play
  UINT_PTR timer = 0;
  HWND notify = nullptr;      // pending completion notice
  // Makes the next step land on `to`, whatever the clock says.
  bool finish = false;
  // New pictures converted since the clip last went back to its start.
  int frames = 0;
  // A start position below this needs a rewind, because the clip decodes forward only.
  std::uint32_t decoded_to = 0;  // the furthest position decoded
  std::vector<std::int16_t> sound;
  // Kept apart from `sound`, since a decode may also give an empty track.
  bool sound_decoded = false;
  std::shared_ptr<audio::Voice> voice;
  HBITMAP section = nullptr;
  // Points into the memory of `section` and is invalid once that bitmap is deleted.
  std::uint16_t* bits = nullptr;
  int sec_w = 0;
  int sec_h = 0;
  // Row length in pixels, padding included.
  int sec_pitch = 0;
};

// What the calls and the timer procedure share. No lock guards it, so both have to run on the same
// thread.
struct State {
  std::vector<std::unique_ptr<Device>> devices;
  // Counts up and is not set back by mci_reset, so a stale id does not find a newer device.
  // Starting at 1 leaves 0 free for "no device".
  MCIDEVICEID next_id = 1;
  std::vector<std::string> log;
  UINT fail_message = 0;
  MCIERROR fail_error = 0;
};

State& st() {
  static State s;
  return s;
}

// Keeps the log bounded: the line that would be the 513th first drops the oldest 256, which leaves
// 257 lines.
void log_line(std::string line) {
  auto& log = st().log;
  if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
  log.push_back(std::move(line));
}

// The pointer stays good while other devices are opened, because the list holds owning pointers
// and not the devices themselves; it ends with close_device.
Device* find(MCIDEVICEID id) {
  for (auto& d : st().devices)
    if (d->id == id) return d.get();
  return nullptr;
}

bool iequal(const std::string& a, const char* b) { return cp932_iequal(a, b ? b : ""); }

// Posted, not sent: the window handles the notice later from its message loop, never in the middle
// of a command here. A null window means nobody asked.
void notify(HWND window, UINT flag, MCIDEVICEID id) {
  if (window) PostMessageA(window, MM_MCINOTIFY, flag, static_cast<LPARAM>(id));
}

// Each MCI parameter block begins with dwCallback, so the generic block reads it whatever the
// command was.
HWND callback_window(DWORD_PTR param) {
  return param ? reinterpret_cast<HWND>(reinterpret_cast<const MCI_GENERIC_PARMS*>(param)->dwCallback) : nullptr;
}

// Takes the voice out of the mixer under its guard. Without a voice it does nothing, so it can be
// called at any stop.
void stop_sound(Device& d) {
  if (!d.voice) return;
  audio::Mixer::Guard guard;
  d.voice->playing = false;
  audio::Mixer::get().remove_voice(d.voice.get());
  d.voice.reset();
}

// Replaces the device's voice by one that starts at `from_ms`. The track is decoded whole at the
// first play and kept, so later plays only copy the part they need.
void start_sound(Device& d, std::uint32_t from_ms) {
  stop_sound(d);
  if (!d.clip->has_audio()) return;
  if (!d.sound_decoded) {
    d.sound = d.clip->decode_audio(audio::kOutputRate);
    d.sound_decoded = true;
  }
  // Index of the first sample to play. The doubling for stereo comes last, which keeps the index
  // even and so on a left sample: at 44100 Hz, 1500 ms would be frame 66150 and index 132300.
  const std::size_t skip = static_cast<std::size_t>(from_ms) * audio::kOutputRate / 1000 * 2;
  // Past the end of the sound, or with no output device, the picture plays on silently, as the
  // clock and not the voice drives playback.
  if (skip >= d.sound.size() || !audio::Mixer::get().open_device()) return;
  auto v = std::make_shared<audio::Voice>();
  v->format = audio::PcmFormat{2, 16, static_cast<DWORD>(audio::kOutputRate)};
  v->frequency = static_cast<DWORD>(audio::kOutputRate);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.sound.data() + skip);
  // Two bytes for each 16-bit sample; the voice gets its own copy.
  v->data.assign(bytes, bytes + (d.sound.size() - skip) * 2);
  v->playing = true;
  v->update_gains();
  // Taken only now, so that decoding and copying do not hold up the mixer.
  audio::Mixer::Guard guard;
  audio::Mixer::get().add_voice(v);
  d.voice = std::move(v);
}

// The picture of the current position into the window's destination.
void draw_frame(Device& d) {
  if (!d.clip->has_video()) return;
  const HWND w = d.window ? d.window : d.parent;
  const int dw = d.dest.right > 0 ? d.dest.right : d.clip->width();
  const int dh = d.dest.bottom > 0 ? d.dest.bottom : d.clip->height();
  // The bitmap has the size of the destination, because frame_at scales while it converts. It is
  // made at the first drawing and again when the size changes; after a failure `section` is null
  // and the next drawing tries again.
  if (!d.section || d.sec_w != dw || d.sec_h != dh) {
    if (d.section) DeleteObject(d.section);
    // BITMAPINFO has room for one colour entry, but BI_BITFIELDS needs three masks behind the
    // header.
    BITMAPINFO* bi = static_cast<BITMAPINFO*>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD)));
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = dw;
    // A negative height makes the rows run from the top down, the order in which frame_at writes
    // them.
    bi->bmiHeader.biHeight = -dh;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 16;
    bi->bmiHeader.biCompression = BI_BITFIELDS;
    DWORD* masks = reinterpret_cast<DWORD*>(reinterpret_cast<std::uint8_t*>(bi) + sizeof(BITMAPINFOHEADER));
    // Red, green and blue of RGB565. Without masks a 16-bit bitmap would be read as 5-5-5.
    masks[0] = 0xF800;
    masks[1] = 0x07E0;
    masks[2] = 0x001F;
    void* bits = nullptr;
    d.section = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::free(bi);
    d.bits = static_cast<std::uint16_t*>(bits);
    d.sec_w = dw;
    d.sec_h = dh;
    // DIB rows are padded to 4 bytes: a width of 321 takes 642 bytes, padded to 644, so the pitch
    // is 322 pixels.
    d.sec_pitch = ((dw * 2 + 3) & ~3) / 2;
  }
  if (!d.section || !d.bits) return;
  d.decoded_to = std::max(d.decoded_to, d.position);
  // False means the same frame as before, which needs no new drawing.
  if (!d.clip->frame_at(d.position, dw, dh, d.bits, d.sec_pitch)) return;
  if (++d.frames == 1) log_line("frame " + std::to_string(d.position));
  // The frame has been decoded and counted by now, so a missing or destroyed window does not hold
  // playback up.
  if (!w || !IsWindow(w)) return;
  HDC to = GetDC(w);
  HDC from = CreateCompatibleDC(to);
  HGDIOBJ old = SelectObject(from, d.section);
  BitBlt(to, d.dest.left, d.dest.top, dw, dh, from, 0, 0, SRCCOPY);
  // The section must leave the DC before the DC goes, or a later DeleteObject on it could fail.
  SelectObject(from, old);
  DeleteDC(from);
  ReleaseDC(w, to);
}

// Ends timer, sound and the playing state, but leaves the position and a pending notice to the
// caller, which knows whether the play succeeded or was aborted.
void stop_playing(Device& d) {
  if (d.timer) KillTimer(nullptr, d.timer);
  d.timer = 0;
  d.playing = false;
  stop_sound(d);
}

// One step of playback; the clip's end sends the notice.
void advance(Device& d) {
  if (!d.playing) return;
  const std::uint32_t now = clock_now();
  // Unsigned subtraction stays right when the clock wraps. With `from` 1000, `started` 5000 and
  // the clock at 5040, the position is 1040.
  std::uint32_t pos = d.from + (now - d.started);
  if (d.finish) pos = d.to;
  d.position = std::min(pos, d.to);
  // Drawn before the test for the end, so that the last picture is shown too.
  draw_frame(d);
  if (d.position < d.to) return;
  log_line("end frames=" + std::to_string(d.frames));
  // Stopped before the notice goes out, and the pending window is cleared, so one play reports its
  // end once.
  stop_playing(d);
  HWND n = d.notify;
  d.notify = nullptr;
  notify(n, MCI_NOTIFY_SUCCESSFUL, d.id);
}

// Finds the device by its timer. A stopped device has timer 0 and is passed over.
void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD) {
  for (auto& d : st().devices)
    if (d->timer == id) {
      advance(*d);
      return;
    }
}

// Removes one device; an unknown id is ignored. Playback stops before the erase, which destroys
// the clip, and `d` must not be used after it.
void close_device(MCIDEVICEID id, bool send_notices) {
  auto& v = st().devices;
  for (auto it = v.begin(); it != v.end(); ++it) {
    Device& d = **it;
    if (d.id != id) continue;
    stop_playing(d);
    if (send_notices) notify(d.notify, MCI_NOTIFY_ABORTED, d.id);
    if (d.section) DeleteObject(d.section);
    log_line("close " + d.alias);
    v.erase(it);
    return;
  }
}

std::string type_of(const char* type, const std::string& element) {
  std::string t = type ? type : "";
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (t == "waveaudio" || t == "mpegvideo") return t;
  if (t == "avivideo" || t == "digitalvideo") return "mpegvideo";
  if (!t.empty()) return "";
  // No type: by the element's extension.
  std::string ext = element.substr(element.find_last_of('.') == std::string::npos ? element.size()
                                                                                    : element.find_last_of('.'));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (ext == ".wav") return "waveaudio";
  if (ext == ".mpg" || ext == ".mpeg" || ext == ".avi" || ext == ".dat") return "mpegvideo";
  return "";
}

// Checks the parameters, type, alias and path before the costly opening of the clip. The device
// joins the list as the last step, so a refused open leaves no device behind.
MCIERROR do_open(DWORD_PTR flags, DWORD_PTR param) {
  if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
  auto* p = reinterpret_cast<MCI_OPEN_PARMSA*>(param);
  if (!(flags & MCI_OPEN_ELEMENT) || !p->lpstrElementName) return MCIERR_MISSING_PARAMETER;
  const std::string element = p->lpstrElementName;
  const std::string type = type_of((flags & MCI_OPEN_TYPE) ? p->lpstrDeviceType : nullptr, element);
  if (type.empty()) return (flags & MCI_OPEN_TYPE) ? MCIERR_INVALID_DEVICE_NAME : MCIERR_DEVICE_TYPE_REQUIRED;
  // Without an alias the device goes by its element name, so opening the same name twice is a
  // duplicate.
  std::string alias = (flags & MCI_OPEN_ALIAS) && p->lpstrAlias ? p->lpstrAlias : element;
  for (auto& d : st().devices)
    if (cp932_iequal(d->alias, alias)) return MCIERR_DUPLICATE_ALIAS;
  ResolvedPath rp = resolve_path(element.c_str());
  if (!rp.exists) return MCIERR_FILE_NOT_FOUND;
  std::string why;
  auto clip = mci::AvClip::open(rp.host, &why);
  if (!clip) {
    OutputDebugStringA(("MCI: " + element + ": " + why + "\n").c_str());
    return MCIERR_INVALID_FILE;
  }
  if (type == "waveaudio" && clip->has_video()) return MCIERR_INVALID_FILE;
  auto d = std::make_unique<Device>();
  d->id = st().next_id++;
  d->alias = alias;
  d->type = type;
  // The larger parameter block may be read only when this flag says that the caller passed one.
  if (flags & MCI_DGV_OPEN_PARENT) d->parent = reinterpret_cast<MCI_DGV_OPEN_PARMSA*>(param)->hWndParent;
  // The whole picture at its own size, until MCI_PUT changes it.
  d->dest = RECT{0, 0, clip->width(), clip->height()};
  d->to = clip->length_ms();
  d->clip = std::move(clip);
  p->wDeviceID = d->id;
  char size[32];
  std::snprintf(size, sizeof size, " %dx%d", d->clip->width(), d->clip->height());
  log_line("open " + alias + " " + type + (d->clip->has_video() ? size : ""));
  st().devices.push_back(std::move(d));
  return 0;
}

// Starts a play, with every check ahead of the first change, so a refused one leaves a running
// play alone. The first picture is drawn at once instead of at the first tick.
MCIERROR do_play(Device& d, DWORD_PTR flags, DWORD_PTR param) {
  const auto* p = reinterpret_cast<const MCI_PLAY_PARMS*>(param);
  if ((flags & (MCI_FROM | MCI_TO)) && !p) return MCIERR_NULL_PARAMETER_BLOCK;
  const std::uint32_t length = d.clip->length_ms();
  // Without MCI_FROM the play goes on from the current position. After a clip has run out that is
  // its end, so such a play finishes at its first step; starting over takes MCI_FROM or a seek.
  std::uint32_t from = (flags & MCI_FROM) ? p->dwFrom : d.position;
  std::uint32_t to = (flags & MCI_TO) ? p->dwTo : length;
  if (from > length || to > length || from > to) return MCIERR_OUTOFRANGE;
  // A play that is already waiting for its end is superseded.
  if (d.notify) notify(d.notify, MCI_NOTIFY_SUPERSEDED, d.id);
  d.notify = nullptr;
  // Having decoded to 2000 ms, a play from 500 goes back to the first frame and decodes up to 500
  // again. A start at or after 2000 just decodes on.
  if (from < d.decoded_to) {
    d.clip->rewind();
    d.decoded_to = 0;
    d.frames = 0;
  }
  d.from = from;
  d.position = from;
  d.to = to;
  d.started = clock_now();
  d.finish = false;
  d.playing = true;
  if (flags & MCI_NOTIFY) d.notify = callback_window(param);
  log_line(std::string("play") + ((flags & MCI_NOTIFY) ? " notify" : ""));
  start_sound(d, from);
  draw_frame(d);
  if (flags & MCI_WAIT) {
    // Plays through here, by the layer's clock, without a message loop.
    while (d.playing) {
      // No timer is set on this path, so advance is called from here; it also posts the notice and
      // clears `playing`, which ends the loop.
      clock_sleep(kTickMs);
      advance(d);
    }
    return 0;
  }
  d.timer = SetTimer(nullptr, 0, kTickMs, tick);
  return 0;
}

// Carries out a command on an open device. The notice for commands that finish at once is posted
// by mciSendCommandA, not here.
MCIERROR do_command(Device& d, UINT message, DWORD_PTR flags, DWORD_PTR param) {
  switch (message) {
    case MCI_PLAY:
      return do_play(d, flags, param);
    case MCI_STOP:
    case MCI_PAUSE:
      if (d.playing) {
        // Stopped where the clock stands; a pending notice is aborted even
        // when the clip's time ran out meanwhile.
        d.position = std::min(d.to, d.from + (clock_now() - d.started));
        stop_playing(d);
      }
      if (d.notify) notify(d.notify, MCI_NOTIFY_ABORTED, d.id);
      d.notify = nullptr;
      log_line(message == MCI_STOP ? "stop" : "pause");
      return 0;
    case MCI_RESUME:
      // The flags are cut down to MCI_NOTIFY, so a resume starts at the held position and takes no
      // range from the block. While playing there is nothing to do.
      return d.playing ? 0 : do_play(d, flags & MCI_NOTIFY, param);
    case MCI_SEEK: {
      if (d.playing) stop_playing(d);
      if (flags & MCI_SEEK_TO_START) {
        d.position = 0;
      } else if (flags & MCI_SEEK_TO_END) {
        d.position = d.clip->length_ms();
      } else if (flags & MCI_TO) {
        if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
        const DWORD to = reinterpret_cast<const MCI_SEEK_PARMS*>(param)->dwTo;
        if (to > d.clip->length_ms()) return MCIERR_OUTOFRANGE;
        d.position = to;
      } else {
        return MCIERR_MISSING_PARAMETER;
      }
      // The rewind happens here already, and do_play then finds `decoded_to` at 0 and does not
      // repeat it.
      if (d.position < d.decoded_to) {
        d.clip->rewind();
        d.decoded_to = 0;
        d.frames = 0;
      }
      return 0;
    }
    case MCI_STATUS: {
      if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
      auto* p = reinterpret_cast<MCI_STATUS_PARMS*>(param);
      if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
      // Brings the position up to the clock first, so a program that polls without handling
      // messages still sees the clip move. This step can also end the play, and the mode then
      // reads as stopped.
      if (d.playing) advance(d);
      switch (p->dwItem) {
        case MCI_STATUS_LENGTH: p->dwReturn = d.clip->length_ms(); return 0;
        case MCI_STATUS_POSITION: p->dwReturn = d.position; return 0;
        case MCI_STATUS_MODE: p->dwReturn = d.playing ? MCI_MODE_PLAY : MCI_MODE_STOP; return 0;
        default: return MCIERR_UNSUPPORTED_FUNCTION;
      }
    }
    case MCI_WHERE: {
      if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
      if (!d.clip->has_video()) return MCIERR_UNSUPPORTED_FUNCTION;
      auto* p = reinterpret_cast<MCI_DGV_RECT_PARMS*>(param);
      // The destination is in the window, as left, top, width and height; otherwise the answer is
      // the clip's own size.
      if (flags & MCI_DGV_WHERE_DESTINATION) p->rc = d.dest;
      else p->rc = RECT{0, 0, d.clip->width(), d.clip->height()};
      return 0;
    }
    case MCI_PUT: {
      if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
      if (!d.clip->has_video()) return MCIERR_UNSUPPORTED_FUNCTION;
      if (!(flags & MCI_DGV_RECT)) return MCIERR_MISSING_PARAMETER;
      const RECT r = reinterpret_cast<const MCI_DGV_RECT_PARMS*>(param)->rc;
      if (flags & MCI_DGV_PUT_DESTINATION) {
        // Right and bottom are a width and a height here, so they must be positive whatever left
        // and top are. The new size reaches the bitmap at the next drawing.
        if (r.right <= 0 || r.bottom <= 0 || r.right > 4096 || r.bottom > 4096) return MCIERR_OUTOFRANGE;
        d.dest = r;
        char line[64];
        std::snprintf(line, sizeof line, "put %d,%d,%d,%d", static_cast<int>(r.left), static_cast<int>(r.top),
                      static_cast<int>(r.right), static_cast<int>(r.bottom));
        log_line(line);
      }
      return 0;
    }
    case MCI_WINDOW: {
      if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
      if (!d.clip->has_video()) return MCIERR_UNSUPPORTED_FUNCTION;
      if (flags & MCI_DGV_WINDOW_HWND) {
        HWND w = reinterpret_cast<const MCI_DGV_WINDOW_PARMSA*>(param)->hWnd;
        // A null handle is accepted and sends the picture back to the parent window.
        if (w && !IsWindow(w)) return MCIERR_NO_WINDOW;
        d.window = w;
        log_line("window");
      }
      return 0;
    }
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

}  // namespace

// Only marks the devices that are playing; each one ends, with its notice, at its next step.
void mci_finish_playing() {
  for (auto& d : st().devices)
    if (d->playing) d->finish = true;
}

int mci_open_count() { return static_cast<int>(st().devices.size()); }

// Arms one failure: the next command with this message returns `error` and has no other effect. An
// error of 0 arms nothing.
void mci_fail_next(UINT message, MCIERROR error) {
  st().fail_message = message;
  st().fail_error = error;
}

void mci_clear_faults() {
  st().fail_message = 0;
  st().fail_error = 0;
}

const std::vector<std::string>& mci_log() { return st().log; }
void mci_log_clear() { st().log.clear(); }

// Closes without posting notices to windows. The log is cleared after the closing, which writes
// lines of its own.
void mci_reset() {
  while (!st().devices.empty()) close_device(st().devices.front()->id, false);
  st().log.clear();
  mci_clear_faults();
}

}  // namespace platform

using namespace platform;

// Handles open and close itself, as they change the device list, and passes the rest to
// do_command.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR param) {
  State& s = st();
  if (s.fail_message == message && s.fail_error) {
    const MCIERROR e = s.fail_error;
    mci_clear_faults();
    return e;
  }
  MCIERROR result = 0;
  if (message == MCI_OPEN) {
    result = do_open(flags, param);
    if (result == 0 && (flags & MCI_NOTIFY)) {
      // do_open has just written the new id into this block.
      const auto* p = reinterpret_cast<const MCI_OPEN_PARMSA*>(param);
      notify(callback_window(param), MCI_NOTIFY_SUCCESSFUL, p->wDeviceID);
    }
    return result;
  }
  if (message == MCI_CLOSE) {
    if (device == MCI_ALL_DEVICE_ID) {
      while (!s.devices.empty()) close_device(s.devices.front()->id, true);
    } else {
      // Asked first, because close_device says nothing about an unknown id.
      if (!find(device)) return MCIERR_INVALID_DEVICE_ID;
      close_device(device, true);
    }
    if (flags & MCI_NOTIFY) notify(callback_window(param), MCI_NOTIFY_SUCCESSFUL, device);
    return 0;
  }
  Device* d = find(device);
  if (!d) return MCIERR_INVALID_DEVICE_ID;
  // Worked out before the command, which changes `playing`. A play posts its notice at its end,
  // but a resume of a device already playing is done at once.
  const bool waits_for_end = message == MCI_PLAY || (message == MCI_RESUME && !d->playing);
  result = do_command(*d, message, flags, param);
  if (result == 0 && (flags & MCI_NOTIFY) && !waits_for_end) notify(callback_window(param), MCI_NOTIFY_SUCCESSFUL, device);
  return result;
}

// Returns the id of the device with this alias, letter case ignored, or 0 if there is none.
MCIDEVICEID mciGetDeviceIDA(LPCSTR alias) {
  if (!alias) return 0;
  for (auto& d : st().devices)
    if (iequal(d->alias, alias)) return d->id;
  return 0;
}

namespace {

struct ErrorText {
  MCIERROR code;
  const char* text;
};
const ErrorText kErrorTexts[] = {
    {MCIERR_INVALID_DEVICE_ID, "無効な MCI デバイス ID です。"},
    {MCIERR_UNRECOGNIZED_COMMAND, "指定されたコマンドは認識できません。"},
    {MCIERR_HARDWARE, "メディア デバイスにハードウェアのエラーがあります。"},
    {MCIERR_INVALID_DEVICE_NAME, "指定されたデバイスは開かれていないか、MCI で認識されません。"},
    {MCIERR_OUT_OF_MEMORY, "この操作を行うためのメモリが足りません。"},
    {MCIERR_DEVICE_OPEN, "デバイス名は既にこのアプリケーションで別名として使われています。"},
    {MCIERR_CANNOT_LOAD_DRIVER, "指定されたデバイス ドライバを読み込めません。"},
    {MCIERR_MISSING_PARAMETER, "指定されたコマンドにはパラメータが必要です。"},
    {MCIERR_UNSUPPORTED_FUNCTION, "この MCI デバイスは指定されたコマンドをサポートしていません。"},
    {MCIERR_FILE_NOT_FOUND, "指定されたファイルが見つかりません。"},
    {MCIERR_DEVICE_NOT_READY, "デバイスの準備ができていません。"},
    {MCIERR_INTERNAL, "MCI で問題が発生しました。"},
    {MCIERR_OUTOFRANGE, "指定されたパラメータの値が範囲外です。"},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "指定されたパラメータは同時に使用できません。"},
    {MCIERR_DEVICE_TYPE_REQUIRED, "デバイスの種類を特定できません。"},
    {MCIERR_DUPLICATE_ALIAS, "指定された別名は既に使われています。"},
    {MCIERR_INVALID_FILE, "ファイルの形式を認識できないか、ファイルが壊れています。"},
    {MCIERR_NULL_PARAMETER_BLOCK, "パラメータ ブロックがありません。"},
    {MCIERR_NO_WINDOW, "表示するウィンドウがありません。"},
};

}  // namespace

// An unknown code still yields a general text, but the result is FALSE.
BOOL mciGetErrorStringA(MCIERROR error, LPSTR text, UINT length) {
  const char* t = "不明なエラーです。";
  BOOL known = FALSE;
  for (const ErrorText& e : kErrorTexts)
    if (e.code == error) {
      t = e.text;
      known = TRUE;
    }
  if (text && length > 0) {
    // Leaves the last byte for the terminator, which strncpy does not write when the text is cut.
    std::strncpy(text, t, length - 1);
    text[length - 1] = '\0';
  }
  return known;
}
