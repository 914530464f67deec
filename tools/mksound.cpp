// Writes the game's sounds into the program folder, in three steps the build
// runs apart (the music tracks in parallel):
//
//   mksound music <rendered.wav> <score.mid> <out.wav>
//       A track the sound font rendered from its score: mixed to mono, the
//       ringing after the score's last beat folded back onto its start so the
//       track loops without a seam, brought to the music's loudness.
//   mksound effects <effects.txt> <kit.wav> <wave folder>
//       The effect sounds of effects.txt, layered from filtered noise, tones,
//       engine pulses and the sound font's percussion and sound effects
//       (rendered from kit.abc into kit.wav), each brought to the effects'
//       loudness.
//   mksound voice <voice.tsv> <program folder> [espeak-ng command]
//       The voice clips: every reading of voice.tsv spoken by espeak-ng's
//       Japanese voice into sound/, trimmed and brought to the voice loudness.
//
// Every file is a canonical RIFF WAVE (44-byte header, PCM, 16-bit mono),
// the layout the voice-clip joiner and the wave player read: the music and
// effects at 44,100 Hz, the voice clips at 22,050 Hz.
// Loudness is the integrated loudness of tools/common/loudness.h; peaks are
// held under kCeiling by a limiter, so no sample reaches full scale.
//
// Exits non-zero with a message on anything it cannot read, speak or write,
// so the build stops instead of shipping silence.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loudness.h"

namespace fs = std::filesystem;

namespace {

// The music and the effects are written at the mixer's own rate, so that
// nothing is lost above 11 kHz and the mixer need not resample them; the
// voice clips at 22,050 Hz, the rate every clip of a joined message has.
constexpr int kMusicRate = 44100;
constexpr int kVoiceRate = 22050;
int g_rate = kMusicRate;  // the rate of the files this run writes
constexpr double kPi = 3.14159265358979323846;

// The loudness every sound is brought to (LUFS), and the highest peak. The
// mixer adds the music, the two sounds of an exchange of fire and a voice
// together, so each leaves room for the others: music and voice at -18
// LUFS, the effects (short and sharp, heard as louder than they measure)
// at -24 LUFS.
constexpr double kMusicLufs = -18.0;
constexpr double kEffectLufs = -24.0;
constexpr double kVoiceLufs = -18.0;
constexpr double kCeiling = 0.89;  // -1 dBFS

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "mksound: %s\n", what.c_str());
  std::exit(1);
}

// ---- wave files ----------------------------------------------------------------

void put16(std::string& o, unsigned v) {
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& o, std::uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}

bool write_wave(const fs::path& path, const std::vector<std::int16_t>& samples) {
  std::string f;
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  f += "RIFF";
  put32(f, 36 + data);
  f += "WAVEfmt ";
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, g_rate);
  put32(f, g_rate * 2);
  put16(f, 2);
  put16(f, 16);
  f += "data";
  put32(f, data);
  for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
  fs::create_directories(path.parent_path());
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out.write(f.data(), static_cast<std::streamsize>(f.size()));
    if (!out) return false;
  }
  fs::rename(tmp, path);
  return true;
}

std::vector<std::int16_t> to_pcm(const std::vector<float>& x) {
  std::vector<std::int16_t> out(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(x[i] * 32767.0, -32767.0, 32767.0)));
  return out;
}

// A WAVE file's PCM as mono samples in -1..1 at g_rate (channels averaged,
// other rates resampled). Empty with the reason on a malformed file.
std::vector<float> read_wave(const fs::path& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  std::string f((std::istreambuf_iterator<char>(in)), {});
  auto u16 = [&](std::size_t o) { return static_cast<unsigned>(static_cast<std::uint8_t>(f[o]) | static_cast<std::uint8_t>(f[o + 1]) << 8); };
  auto u32 = [&](std::size_t o) { return static_cast<std::uint32_t>(u16(o) | u16(o + 2) << 16); };
  if (f.size() < 12 || f.compare(0, 4, "RIFF") != 0 || f.compare(8, 4, "WAVE") != 0) {
    why = "not a RIFF WAVE file";
    return {};
  }
  unsigned channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t pos = 12;
  while (pos + 8 <= f.size()) {
    const std::string id = f.substr(pos, 4);
    std::uint32_t size = u32(pos + 4);
    const std::size_t body = pos + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= f.size()) {
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
    } else if (id == "data") {
      // A writer that could not seek back leaves the size open: take what is there.
      if (body + size > f.size()) size = static_cast<std::uint32_t>(f.size() - body);
      if (bits != 16 || channels < 1 || rate == 0) {
        why = "not 16-bit PCM";
        return {};
      }
      const std::size_t frames = size / (2 * channels);
      if (frames == 0) {
        why = "no samples";
        return {};
      }
      std::vector<double> mono(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        double s = 0;
        for (unsigned c = 0; c < channels; ++c) s += static_cast<std::int16_t>(u16(body + (i * channels + c) * 2));
        mono[i] = s / channels / 32768.0;
      }
      const std::size_t n = rate == static_cast<std::uint32_t>(g_rate) ? frames : static_cast<std::size_t>(frames * static_cast<double>(g_rate) / rate);
      std::vector<float> out;
      out.reserve(n);
      for (std::size_t i = 0; i < n; ++i) {
        const double src = rate == static_cast<std::uint32_t>(g_rate) ? static_cast<double>(i) : i * static_cast<double>(rate) / g_rate;
        const std::size_t k = static_cast<std::size_t>(src);
        const double fr = src - static_cast<double>(k);
        const double a = mono[std::min(k, frames - 1)];
        const double b = mono[std::min(k + 1, frames - 1)];
        out.push_back(static_cast<float>(a + (b - a) * fr));
      }
      return out;
    }
    pos = body + size + (size & 1);
  }
  why = "no data chunk";
  return {};
}

// ---- levels ---------------------------------------------------------------------

// Holds every peak under kCeiling: the gain each sample needs, its minimum
// over 5 ms on either side, smoothed over 5 ms (so it is already down when
// the peak comes and never above what a sample needs), then let back up over
// about 80 ms. `circular` treats the end as running on into the start, for a
// track that loops.
void limit(std::vector<float>& x, bool circular) {
  const std::size_t n = x.size();
  if (n == 0) return;
  std::vector<float> need(n);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const float a = std::fabs(x[i]);
    need[i] = a > kCeiling ? static_cast<float>(kCeiling / a) : 1.0f;
    any = any || need[i] < 1.0f;
  }
  if (!any) return;
  const std::ptrdiff_t w = g_rate / 200;
  const std::ptrdiff_t nn = static_cast<std::ptrdiff_t>(n);
  auto at = [&](const std::vector<float>& v, std::ptrdiff_t i) -> float {
    if (circular) return v[static_cast<std::size_t>(((i % nn) + nn) % nn)];
    return i < 0 || i >= nn ? 1.0f : v[static_cast<std::size_t>(i)];
  };
  // Minimum over [i - w, i + w] with a monotone queue.
  std::vector<float> low(n);
  std::deque<std::pair<std::ptrdiff_t, float>> q;
  for (std::ptrdiff_t i = -w; i < nn + w; ++i) {
    const float v = at(need, i + w);
    while (!q.empty() && q.back().second >= v) q.pop_back();
    q.emplace_back(i + w, v);
    while (q.front().first < i - w) q.pop_front();
    if (i >= 0 && i < nn) low[static_cast<std::size_t>(i)] = q.front().second;
  }
  // Release: the gain rises back slowly; falls at once (the window above
  // already leads the peak).
  std::vector<float> env(n);
  const float up = static_cast<float>(1.0 - std::exp(-1.0 / (0.08 * g_rate)));
  float g = 1.0f;
  for (int pass = 0; pass < (circular ? 2 : 1); ++pass)
    for (std::size_t i = 0; i < n; ++i) {
      g = std::min(low[i], g + (1.0f - g) * up);
      env[i] = g;
    }
  // The box average of minima that each cover the sample stays under its need.
  const std::ptrdiff_t h = w / 2;
  double run = 0;
  for (std::ptrdiff_t i = -h; i <= h; ++i) run += at(env, i);
  for (std::ptrdiff_t i = 0; i < nn; ++i) {
    x[static_cast<std::size_t>(i)] *= static_cast<float>(run / static_cast<double>(2 * h + 1));
    run += at(env, i + h + 1) - at(env, i - h);
  }
  for (float& v : x) v = std::clamp(v, static_cast<float>(-kCeiling), static_cast<float>(kCeiling));
}

// Brings x to `target` LUFS with its peaks under the ceiling: the limiter
// takes a little loudness away, so the gain is found again a few times.
void normalise(std::vector<float>& x, double target, bool circular, const std::string& what) {
  for (int round = 0; round < 6; ++round) {
    const double now = sound::integrated_lufs(x, g_rate);
    if (!std::isfinite(now)) fail(what + ": silent");
    const double gain = std::pow(10.0, (target - now) / 20.0);
    for (float& v : x) v = static_cast<float>(v * gain);
    limit(x, circular);
    if (std::fabs(sound::integrated_lufs(x, g_rate) - target) < 0.2) return;
  }
  fail(what + ": cannot reach " + std::to_string(target) + " LUFS under the peak ceiling");
}

// Fades of `in` and `out` seconds at the two ends (raised cosine).
void fade(std::vector<float>& x, double in, double out) {
  const std::size_t a = std::min(x.size(), static_cast<std::size_t>(in * g_rate));
  const std::size_t b = std::min(x.size(), static_cast<std::size_t>(out * g_rate));
  for (std::size_t i = 0; i < a; ++i) x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / a));
  for (std::size_t i = 0; i < b; ++i) x[x.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / b));
}

// ---- music ----------------------------------------------------------------------

// The time in seconds at which a standard MIDI file's last track ends,
// through its tempo changes; negative with the reason on a malformed file.
double midi_length(const fs::path& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::string f((std::istreambuf_iterator<char>(in)), {});
  auto u8 = [&](std::size_t o) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(f[o])); };
  auto be16 = [&](std::size_t o) { return u8(o) << 8 | u8(o + 1); };
  auto be32 = [&](std::size_t o) { return be16(o) << 16 | be16(o + 2); };
  if (f.size() < 14 || f.compare(0, 4, "MThd") != 0) {
    why = "not a MIDI file";
    return -1;
  }
  const std::uint32_t division = be16(12);
  if (division == 0 || (division & 0x8000)) {
    why = "no ticks per beat";
    return -1;
  }
  std::map<std::uint64_t, std::uint32_t> tempo{{0, 500000}};  // tick -> microseconds per beat
  std::uint64_t last = 0;
  std::size_t pos = 8 + be32(4);
  while (pos + 8 <= f.size()) {
    const std::size_t len = be32(pos + 4);
    const std::size_t end = std::min(f.size(), pos + 8 + len);
    if (f.compare(pos, 4, "MTrk") == 0) {
      std::size_t p = pos + 8;
      std::uint64_t tick = 0;
      std::uint32_t status = 0;
      auto var = [&]() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && p < end; ++i) {
          const std::uint32_t b = u8(p++);
          v = v << 7 | (b & 0x7F);
          if (!(b & 0x80)) break;
        }
        return v;
      };
      while (p < end) {
        tick += var();
        if (p >= end) break;
        std::uint32_t b = u8(p);
        if (b & 0x80) {
          status = b;
          ++p;
        }
        if (status == 0xFF) {
          if (p >= end) break;
          const std::uint32_t type = u8(p++);
          const std::uint32_t n = var();
          if (type == 0x51 && n == 3 && p + 3 <= end) tempo[tick] = u8(p) << 16 | u8(p + 1) << 8 | u8(p + 2);
          p += n;
          if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
          p += var();
        } else {
          const std::uint32_t kind = status & 0xF0;
          p += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        }
      }
      last = std::max(last, tick);
    }
    pos = end;
  }
  double seconds = 0;
  std::uint64_t at = 0;
  std::uint32_t us = 500000;
  for (auto [t, v] : tempo) {
    if (t >= last) break;
    seconds += static_cast<double>(t - at) * us / 1e6 / division;
    at = t;
    us = v;
  }
  seconds += static_cast<double>(last - at) * us / 1e6 / division;
  return seconds;
}

int music(const fs::path& rendered, const fs::path& score, const fs::path& out) {
  std::string why;
  std::vector<float> x = read_wave(rendered, why);
  if (x.empty()) fail(rendered.string() + ": " + why);
  const double seconds = midi_length(score, why);
  if (seconds <= 0) fail(score.string() + ": " + (why.empty() ? "empty score" : why));
  // The loop is the score's own length: the sound after its last beat (the
  // last chord dying away, the hall's echo) belongs to the start of the next
  // time round, where it is added in; the seam then runs on as the music
  // does.
  const std::size_t loop = static_cast<std::size_t>(std::lround(seconds * g_rate));
  std::vector<float> y(loop, 0.0f);
  for (std::size_t i = 0; i < x.size(); ++i) y[i % loop] += x[i];
  double mean = 0;
  for (float v : y) mean += v;
  mean /= static_cast<double>(y.size());
  for (float& v : y) v = static_cast<float>(v - mean);
  normalise(y, kMusicLufs, true, out.filename().string());
  if (!write_wave(out, to_pcm(y))) fail("cannot write " + out.string());
  return 0;
}

// ---- effects --------------------------------------------------------------------

// A deterministic generator, so every build writes the same bytes.
struct Lcg {
  std::uint32_t s;
  std::uint32_t next() { return s = s * 1664525u + 1013904223u; }
  double unit() { return (next() >> 8) / 16777216.0; }
  double signed_unit() { return unit() * 2 - 1; }
};

// Two-pole state-variable filter: low-pass and high-pass outputs at a
// cutoff that may move from sample to sample. It runs twice a sample, which
// keeps it stable up to a third of the rate.
struct Svf {
  double low = 0, band = 0;
  void run(double x, double cutoff, double q, double& lp, double& hp) {
    const double f = 2 * std::sin(kPi * std::clamp(cutoff, 10.0, g_rate / 3.0) / (2.0 * g_rate));
    double high = 0;
    for (int i = 0; i < 2; ++i) {
      low += f * band;
      high = x - low - band / q;
      band += f * high;
    }
    lp = low;
    hp = high;
  }
};

// One line of effects.txt: a layer and its settings ("key=value").
struct Layer {
  std::string kind;
  std::map<std::string, double> v;
  double get(const std::string& k, double d) const {
    auto it = v.find(k);
    return it == v.end() ? d : it->second;
  }
};

struct Effect {
  std::string file;
  double limit = 0;
  std::vector<Layer> layers;
};

// The envelope every layer shares: rises over `attack`, holds for `hold`,
// then falls away exponentially with time constant `decay`, cut at `len`.
double envelope(const Layer& l, double t) {
  const double attack = l.get("attack", 0.002), hold = l.get("hold", 0), decay = l.get("decay", 0.2);
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1;
  return std::exp(-(t - attack - hold) / decay);
}

// A value that moves exponentially from `key` to `key`1 over the layer.
double glide(const Layer& l, const std::string& key, double d, double frac) {
  const double a = l.get(key, d), b = l.get(key + "1", a);
  return a * std::pow(b / a, frac);
}

// The sound of one layer, from its start (one of its repeats).
std::vector<float> render_layer(const Layer& l, const std::vector<float>& kit, Lcg& rng) {
  const double len = l.get("len", 0.5);
  const std::size_t n = static_cast<std::size_t>(len * g_rate);
  std::vector<float> out(n, 0.0f);
  const double gain = l.get("gain", 1.0);
  if (l.kind == "noise") {
    // White noise through a low-pass and a high-pass that may glide (the
    // dark roar of a blast, the hiss of spray); `grain` > 0 makes it
    // crackle: the noise passes in random bursts of that many per second.
    Svf a, b;
    const double q = l.get("q", 0.7), grain = l.get("grain", 0);
    const double settle = 1 - std::exp(-1 / (0.023 * g_rate));  // a burst dies in about 23 ms
    double crackle = 1;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / g_rate, frac = t / len;
      double lp, hp, lp2, hp2;
      a.run(rng.signed_unit(), glide(l, "lp", 8000, frac), q, lp, hp);
      b.run(lp, glide(l, "hp", 20, frac), q, lp2, hp2);
      if (grain > 0 && rng.unit() < grain / g_rate) crackle = 0.3 + 2.5 * rng.unit();
      if (grain > 0) crackle += (1 - crackle) * settle;
      out[i] = static_cast<float>(hp2 * envelope(l, t) * gain * crackle);
    }
  } else if (l.kind == "tone") {
    // A sine that glides in pitch: the body of a heavy blast, the whistle of
    // a falling bomb; `wobble` adds a slow vibrato in Hz.
    double ph = 0;
    const double wobble = l.get("wobble", 0);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / g_rate, frac = t / len;
      ph += 2 * kPi * (glide(l, "f", 100, frac) + wobble * std::sin(2 * kPi * 5.5 * t)) / g_rate;
      out[i] = static_cast<float>(std::sin(ph) * envelope(l, t) * gain);
    }
  } else if (l.kind == "engine") {
    // A piston engine: the firing pulses of its cylinders at `f` Hz (gliding
    // for the pitch of a passing or diving aeroplane), each pulse a short
    // decaying burst of low noise and a buzz of harmonics, with the
    // irregularity of a real engine, through a low-pass.
    Svf flt;
    double ph = 0, pulse = 0;
    const double rough = l.get("rough", 0.15);
    const double ring = std::exp(-1 / (0.0057 * g_rate));  // a pulse dies in about 6 ms
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / g_rate, frac = t / len;
      ph += glide(l, "f", 90, frac) / g_rate;
      if (ph >= 1) {
        ph -= 1;
        pulse = 1 - rough + rough * 2 * rng.unit();
      }
      pulse *= ring;
      const double s = pulse * (0.6 * rng.signed_unit() + std::sin(2 * kPi * ph) + 0.5 * std::sin(4 * kPi * ph));
      double lp, hp;
      flt.run(s, glide(l, "lp", 1500, frac), 0.8, lp, hp);
      out[i] = static_cast<float>(lp * envelope(l, t) * gain);
    }
  } else if (l.kind == "kit") {
    // A sound of the sound font (kit.abc puts one every two seconds): slot
    // `slot`, played at `speed` times its pitch (below 1 is deeper and
    // longer), through the layer's envelope.
    const double speed = l.get("speed", 1.0);
    const double from = l.get("slot", 0) * 2.0 * g_rate;
    for (std::size_t i = 0; i < n; ++i) {
      const double src = from + static_cast<double>(i) * speed;
      const std::size_t k = static_cast<std::size_t>(src);
      if (k + 1 >= kit.size() || src >= from + 2.0 * g_rate) break;
      const double fr = src - static_cast<double>(k);
      const double s = kit[k] + (kit[k + 1] - kit[k]) * fr;
      out[i] = static_cast<float>(s * envelope(l, static_cast<double>(i) / g_rate) * gain * 4.0);
    }
  } else {
    fail("unknown layer kind " + l.kind);
  }
  // A layer cut off while it still sounds would click: its last 15 ms fade.
  const std::size_t tail = std::min(out.size(), static_cast<std::size_t>(0.015 * g_rate));
  for (std::size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
  return out;
}

std::vector<Effect> read_effects(const fs::path& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path.string());
  std::vector<Effect> effects;
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    const std::string where = path.filename().string() + ":" + std::to_string(no);
    if (kind == "effect") {
      Effect e;
      if (!(words >> e.file >> e.limit) || e.limit <= 0) fail(where + ": effect <file> <length limit in s>");
      effects.push_back(e);
      continue;
    }
    if (effects.empty()) fail(where + ": a layer before the first effect");
    Layer l;
    l.kind = kind;
    for (std::string kv; words >> kv;) {
      const std::size_t eq = kv.find('=');
      char* end = nullptr;
      const double v = eq == std::string::npos ? 0 : std::strtod(kv.c_str() + eq + 1, &end);
      if (eq == std::string::npos || !end || *end) fail(where + ": " + kv + " is not key=number");
      l.v[kv.substr(0, eq)] = v;
    }
    effects.back().layers.push_back(l);
  }
  return effects;
}

int effects(const fs::path& recipes, const fs::path& kit_wave, const fs::path& folder) {
  std::string why;
  const std::vector<float> kit = read_wave(kit_wave, why);
  if (kit.empty()) fail(kit_wave.string() + ": " + why);
  const std::vector<Effect> list = read_effects(recipes);
  if (list.empty()) fail("no effects in " + recipes.string());
  for (const Effect& e : list) {
    Lcg rng{0x5EED};
    for (char c : e.file) rng.s = rng.s * 31u + static_cast<std::uint8_t>(c);
    std::vector<float> mix;
    for (const Layer& l : e.layers) {
      // `at` is the start; `count` repeats `every` seconds apart (a burst
      // of gunfire), each `fall` times the one before, `jitter` seconds
      // early or late.
      const int count = std::max(1, static_cast<int>(l.get("count", 1)));
      double g = 1;
      for (int r = 0; r < count; ++r, g *= l.get("fall", 1.0)) {
        const double at = l.get("at", 0) + r * l.get("every", 0) + l.get("jitter", 0) * rng.signed_unit();
        const std::vector<float> s = render_layer(l, kit, rng);
        const std::size_t a = static_cast<std::size_t>(std::max(0.0, at) * g_rate);
        if (mix.size() < a + s.size()) mix.resize(a + s.size(), 0.0f);
        for (std::size_t i = 0; i < s.size(); ++i) mix[a + i] += static_cast<float>(s[i] * g);
      }
    }
    if (mix.size() > static_cast<std::size_t>(e.limit * g_rate))
      fail(e.file + ": " + std::to_string(static_cast<double>(mix.size()) / g_rate) + " s, over its limit of " +
           std::to_string(e.limit) + " s");
    // Begins and ends at rest, so nothing clicks when it starts or stops.
    fade(mix, 0.001, 0.03);
    normalise(mix, kEffectLufs, false, e.file);
    if (!write_wave(folder / e.file, to_pcm(mix))) fail("cannot write " + e.file);
  }
  std::printf("mksound: %zu effects\n", list.size());
  return 0;
}

// ---- voice ------------------------------------------------------------------------

struct Clip {
  std::string name;
  std::string reading;
};

// Leading and trailing silence cut to 50 ms, so joined clips run on.
std::vector<float> trim(const std::vector<float>& s) {
  const float quiet = 0.01f;
  std::size_t a = 0, b = s.size();
  while (a < b && std::fabs(s[a]) < quiet) ++a;
  while (b > a && std::fabs(s[b - 1]) < quiet) --b;
  const std::size_t pad = g_rate / 20;
  a = a > pad ? a - pad : 0;
  b = std::min(s.size(), b + pad);
  return std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(b));
}

// The Japanese voice a little slower than its default and a little lower,
// where its kana come out clearest.
const char* const kVoiceArgs[] = {"-v", "ja", "-s", "140", "-p", "45"};

// Runs espeak-ng without a shell (the reading is one argument, never
// parsed), writing `out`. False with the reason when it could not run.
bool speak(const std::string& espeak, const std::string& text, const fs::path& out, std::string& why) {
  const pid_t pid = fork();
  if (pid < 0) {
    why = "fork failed";
    return false;
  }
  if (pid == 0) {
    std::FILE* null = std::freopen("/dev/null", "w", stdout);
    (void)null;
    const std::string path = out.string();
    execlp(espeak.c_str(), espeak.c_str(), kVoiceArgs[0], kVoiceArgs[1], kVoiceArgs[2], kVoiceArgs[3],
           kVoiceArgs[4], kVoiceArgs[5], "-w", path.c_str(), text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? espeak + " could not be started (install espeak-ng: scripts/setup-deps)"
                                                           : espeak + " failed";
    return false;
  }
  return true;
}

std::vector<Clip> read_table(const fs::path& path) {
  std::vector<Clip> clips;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) {
    if (l.empty() || l[0] == '#') continue;
    std::istringstream cols(l);
    Clip c;
    std::getline(cols, c.name, '\t');
    std::getline(cols, c.reading, '\t');
    if (!c.name.empty() && !c.reading.empty()) clips.push_back(c);
  }
  return clips;
}

int voice(const fs::path& table, const fs::path& game, const std::string& espeak) {
  const std::vector<Clip> clips = read_table(table);
  if (clips.empty()) fail("no clips in " + table.string());
  const fs::path tmp = game / "sound" / ".speak";
  fs::create_directories(tmp);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex err;
  auto work = [&] {
    for (std::size_t i; !failed && (i = next++) < clips.size();) {
      const Clip& c = clips[i];
      const fs::path raw = tmp / (c.name + ".wav");
      std::string why;
      std::vector<float> pcm;
      if (speak(espeak, c.reading, raw, why)) pcm = read_wave(raw, why);
      if (!pcm.empty()) {
        pcm = trim(pcm);
        // Joined clips must meet without a click: each starts and ends at rest.
        fade(pcm, 0.005, 0.02);
        for (int round = 0; round < 6; ++round) {
          const double now = sound::integrated_lufs(pcm, g_rate);
          if (!std::isfinite(now)) break;
          const double gain = std::pow(10.0, (kVoiceLufs - now) / 20.0);
          for (float& v : pcm) v = static_cast<float>(v * gain);
          limit(pcm, false);
          if (std::fabs(sound::integrated_lufs(pcm, g_rate) - kVoiceLufs) < 0.2) break;
        }
      }
      if (pcm.empty() || !write_wave(game / "sound" / (c.name + ".wav"), to_pcm(pcm))) {
        std::lock_guard<std::mutex> lock(err);
        std::fprintf(stderr, "mksound: voice clip %s: %s\n", c.name.c_str(), why.empty() ? "cannot write" : why.c_str());
        failed = true;
      }
      fs::remove(raw);
    }
  };
  const unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  std::error_code ec;
  fs::remove_all(tmp, ec);
  if (failed) return 1;
  std::printf("mksound: %zu voice clips\n", clips.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "music" && argc == 5) return music(argv[2], argv[3], argv[4]);
  if (mode == "effects" && argc == 5) return effects(argv[2], argv[3], argv[4]);
  if (mode == "voice" && (argc == 4 || argc == 5)) {
    g_rate = kVoiceRate;
    return voice(argv[2], argv[3], argc == 5 ? argv[4] : "espeak-ng");
  }
  std::fprintf(stderr,
               "usage: mksound music <rendered.wav> <score.mid> <out.wav>\n"
               "       mksound effects <effects.txt> <kit.wav> <wave folder>\n"
               "       mksound voice <voice.tsv> <program folder> [espeak-ng]\n");
  return 2;
}
