// Writes the game's sounds into the program folder:
//   wave/   the music tracks and sound effects, synthesized here;
//   sound/  the voice clips, spoken by espeak-ng (Japanese voice) from the
//           readings of content/sound/voice.tsv.
// Every file is a canonical RIFF WAVE (44-byte header, PCM, 16-bit mono,
// 22,050 Hz), the layout the voice-clip joiner and the wave player read.
//
//   mksound <voice.tsv> <program folder> [espeak-ng command]
//
// Exits non-zero with a message when a clip cannot be spoken (espeak-ng
// missing or failing), so the build stops instead of shipping silence.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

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
  put32(f, kRate);
  put32(f, kRate * 2);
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

// Float samples (about -1..1) to 16 bits, scaled so the loudest peak is at
// `peak` of full scale.
std::vector<std::int16_t> to_pcm(const std::vector<float>& x, double peak = 0.8) {
  float top = 1e-6f;
  for (float v : x) top = std::max(top, std::fabs(v));
  const double k = peak * 32767.0 / top;
  std::vector<std::int16_t> out(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(x[i] * k, -32767.0, 32767.0)));
  return out;
}

// ---- a small synthesizer ---------------------------------------------------------

// A deterministic generator, so every build writes the same bytes.
struct Lcg {
  std::uint32_t s;
  std::uint32_t next() { return s = s * 1664525u + 1013904223u; }
  double unit() { return (next() >> 8) / 16777216.0; }
  int below(int n) { return static_cast<int>((next() >> 8) % static_cast<std::uint32_t>(n)); }
};

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Voice { Lead, Brass, Bass, Pad, Bell };

// One note added into `buf` at `start` seconds.
void note(std::vector<float>& buf, double start, double len, int midi, Voice v, double gain) {
  const double f = midi_hz(midi);
  const std::size_t a = static_cast<std::size_t>(start * kRate);
  const std::size_t n = static_cast<std::size_t>(len * kRate);
  if (buf.size() < a + n) buf.resize(a + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double ph = 2 * kPi * f * t;
    double s = 0;
    double env = 1;
    const double attack = v == Voice::Pad ? 0.15 : 0.01;
    const double release = std::min(0.08, len * 0.3);
    if (t < attack) env = t / attack;
    if (t > len - release) env *= std::max(0.0, (len - t) / release);
    switch (v) {
      case Voice::Lead:  // soft square: odd harmonics
        s = std::sin(ph) + std::sin(3 * ph) / 3 * 0.6 + std::sin(5 * ph) / 5 * 0.4;
        env *= 0.85 + 0.15 * std::exp(-t * 6);
        break;
      case Voice::Brass:  // bright saw-like with a swell
        s = std::sin(ph) + std::sin(2 * ph) * 0.5 + std::sin(3 * ph) * 0.33 + std::sin(4 * ph) * 0.2;
        env *= std::min(1.0, 0.6 + t * 4);
        break;
      case Voice::Bass:  // triangle-ish
        s = std::sin(ph) + std::sin(3 * ph) / 9;
        env *= std::exp(-t * 1.5);
        break;
      case Voice::Pad:
        s = std::sin(ph) + 0.5 * std::sin(ph * 1.005) + 0.3 * std::sin(2 * ph);
        break;
      case Voice::Bell:
        s = std::sin(ph) + 0.4 * std::sin(2.76 * ph) * std::exp(-t * 4);
        env *= std::exp(-t * 3);
        break;
    }
    buf[a + i] += static_cast<float>(s * env * gain);
  }
}

// Percussion: 0 kick, 1 snare, 2 hat, 3 timpani roll hit.
void drum(std::vector<float>& buf, double start, int kind, double gain, Lcg& rng) {
  const double len = kind == 2 ? 0.05 : kind == 3 ? 0.6 : 0.25;
  const std::size_t a = static_cast<std::size_t>(start * kRate);
  const std::size_t n = static_cast<std::size_t>(len * kRate);
  if (buf.size() < a + n) buf.resize(a + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = 0;
    switch (kind) {
      case 0: s = std::sin(2 * kPi * (50 + 90 * std::exp(-t * 30)) * t) * std::exp(-t * 12); break;
      case 1: s = (rng.unit() * 2 - 1) * std::exp(-t * 18) * 0.7 + std::sin(2 * kPi * 190 * t) * std::exp(-t * 25) * 0.4; break;
      case 2: s = (rng.unit() * 2 - 1) * std::exp(-t * 80) * 0.4; break;
      case 3: s = std::sin(2 * kPi * 90 * t) * std::exp(-t * 5) + (rng.unit() * 2 - 1) * 0.15 * std::exp(-t * 10); break;
    }
    buf[a + i] += static_cast<float>(s * gain);
  }
}

// A written line: "note:beats" items, note as MIDI number or "r" for rest.
void line(std::vector<float>& buf, double start, double beat, const std::vector<std::pair<int, double>>& notes,
          Voice v, double gain) {
  double t = start;
  for (auto [m, beats] : notes) {
    if (m > 0) note(buf, t, beat * beats * 0.95, m, v, gain);
    t += beat * beats;
  }
}

// An arranged track: a melody from its scale over a chord cycle, bass on the
// chord roots and a drum pattern by style.
struct Style {
  int tempo;                 // beats per minute
  int root;                  // MIDI note of the key's tonic (melody octave)
  std::vector<int> scale;    // semitone steps of the mode
  std::vector<int> chords;   // scale degrees of the chord roots, one per bar
  int bars;
  int drums;                 // 0 none, 1 march, 2 battle, 3 soft
  Voice lead;
  std::uint32_t seed;
};

const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kPhrygian{0, 1, 3, 5, 7, 8, 10};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};

int degree_note(const Style& s, int degree) {
  const int n = static_cast<int>(s.scale.size());
  int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  int d = degree - oct * n;
  return s.root + 12 * oct + s.scale[static_cast<std::size_t>(d)];
}

std::vector<float> arrange(const Style& s) {
  Lcg rng{s.seed};
  const double beat = 60.0 / s.tempo;
  std::vector<float> buf;
  // Rhythms of one bar (in beats), chosen bar by bar.
  const std::vector<std::vector<double>> rhythms{
      {1, 1, 1, 1}, {0.5, 0.5, 1, 1, 1}, {1.5, 0.5, 1, 1}, {1, 0.5, 0.5, 2}, {2, 1, 1}, {0.5, 0.5, 0.5, 0.5, 2}};
  int degree = 0;
  for (int bar = 0; bar < s.bars; ++bar) {
    const int chord = s.chords[static_cast<std::size_t>(bar) % s.chords.size()];
    const double t0 = bar * 4 * beat;
    // The second half repeats the first with a new ending, so a tune comes
    // back instead of wandering.
    Lcg bar_rng{s.seed * 31u + static_cast<std::uint32_t>(bar % (s.bars / 2)) * 7919u};
    const bool last = bar == s.bars - 1;
    const auto& rh = last ? rhythms[4] : rhythms[static_cast<std::size_t>(bar_rng.below(static_cast<int>(rhythms.size())))];
    double t = t0;
    for (std::size_t i = 0; i < rh.size(); ++i) {
      // Chord tones on the first beat, steps elsewhere, home at the end.
      if (i == 0) degree = chord + 2 * bar_rng.below(3);
      else degree += bar_rng.below(5) - 2;
      degree = std::clamp(degree, -2, 9);
      if (last && i + 1 == rh.size()) degree = 7;
      note(buf, t, rh[i] * beat * 0.9, degree_note(s, degree), s.lead, 0.5);
      t += rh[i] * beat;
    }
    // Bass: the root on beats 1 and 3, the fifth on 2 and 4.
    for (int b = 0; b < 4; ++b) {
      const int deg = chord + (b % 2 ? 4 : 0);
      note(buf, t0 + b * beat, beat * 0.9, degree_note(s, deg) - 24, Voice::Bass, 0.55);
    }
    // A soft chord under it.
    for (int k : {0, 2, 4}) note(buf, t0, 4 * beat, degree_note(s, chord + k) - 12, Voice::Pad, 0.12);
    for (int b = 0; b < 4; ++b) {
      const double tb = t0 + b * beat;
      switch (s.drums) {
        case 1:  // march: kick on 1 and 3, snare on 2 and 4 with a flam
          drum(buf, tb, b % 2 ? 1 : 0, 0.5, rng);
          if (b == 3) drum(buf, tb + beat / 2, 1, 0.3, rng);
          break;
        case 2:  // battle: driving eighths
          drum(buf, tb, b % 2 ? 1 : 0, 0.55, rng);
          drum(buf, tb + beat / 2, 2, 0.5, rng);
          if (b == 3) drum(buf, tb + beat / 2, 0, 0.4, rng);
          break;
        case 3:
          if (b == 0) drum(buf, tb, 3, 0.25, rng);
          drum(buf, tb, 2, 0.2, rng);
          break;
        default:
          break;
      }
    }
  }
  buf.resize(static_cast<std::size_t>(s.bars * 4 * beat * kRate), 0.0f);
  return buf;
}

// The victory fanfare: a rising brass call over a timpani roll, ending on a
// held major chord.
std::vector<float> victory() {
  std::vector<float> buf;
  Lcg rng{7};
  const double b = 60.0 / 104;
  const int C = 60;
  line(buf, 0, b, {{C, 0.5}, {C, 0.5}, {C, 0.5}, {C + 7, 1.5}, {C + 4, 0.5}, {C + 7, 0.5}, {C + 12, 2}}, Voice::Brass, 0.6);
  line(buf, 6 * b, b, {{C + 9, 0.5}, {C + 7, 0.5}, {C + 9, 0.5}, {C + 11, 0.5}, {C + 12, 4}}, Voice::Brass, 0.6);
  line(buf, 0, b, {{C - 12, 2}, {C - 5, 2}, {C - 12, 2}, {C - 5, 2}, {C - 12, 4}}, Voice::Bass, 0.5);
  for (int k : {0, 4, 7}) note(buf, 8 * b, 4 * b, C + k - 12, Voice::Pad, 0.2);
  for (int i = 0; i < 12; ++i) drum(buf, i * b, i % 4 == 0 ? 3 : 0, 0.4, rng);
  return buf;
}

// The defeat theme: a slow falling line in minor with a tolling bell.
std::vector<float> defeat() {
  std::vector<float> buf;
  Lcg rng{11};
  const double b = 60.0 / 66;
  const int A = 57;
  line(buf, 0, b, {{A + 12, 2}, {A + 10, 1}, {A + 8, 1}, {A + 7, 2}, {A + 5, 2}, {A + 3, 1}, {A + 2, 1}, {A, 4}}, Voice::Lead, 0.45);
  line(buf, 0, b, {{A - 12, 4}, {A - 16, 4}, {A - 19, 4}, {A - 12, 2}}, Voice::Bass, 0.5);
  for (int i = 0; i < 14; i += 2) note(buf, i * b, 2 * b, A, Voice::Bell, 0.25);
  for (int k : {0, 3, 7}) note(buf, 10 * b, 4 * b, A + k - 12, Voice::Pad, 0.2);
  drum(buf, 0, 3, 0.3, rng);
  drum(buf, 8 * b, 3, 0.3, rng);
  return buf;
}

// The march of the title: written out, 8 bars in C major.
std::vector<float> march() {
  std::vector<float> buf;
  Lcg rng{3};
  const double b = 60.0 / 116;
  const int C = 72;
  const std::vector<std::pair<int, double>> tune{
      {C, 1},      {C - 5, 0.5}, {C - 5, 0.5}, {C, 1},      {C + 4, 1},  {C + 7, 1.5}, {C + 4, 0.5}, {C, 2},
      {C + 2, 1},  {C + 4, 0.5}, {C + 5, 0.5}, {C + 7, 1},  {C + 2, 1},  {C + 4, 2},   {C, 2},
      {C + 9, 1},  {C + 7, 0.5}, {C + 5, 0.5}, {C + 4, 1},  {C + 2, 1},  {C, 1.5},     {C + 2, 0.5}, {C + 4, 2},
      {C + 7, 1},  {C + 5, 1},   {C + 4, 1},   {C + 2, 1},  {C, 4}};
  line(buf, 0, b, tune, Voice::Brass, 0.5);
  const int roots[8] = {48, 53, 55, 48, 53, 48, 55, 48};
  for (int bar = 0; bar < 8; ++bar) {
    for (int k = 0; k < 4; ++k) note(buf, (bar * 4 + k) * b, b * 0.8, roots[bar] + (k % 2 ? 7 : 0) - 12, Voice::Bass, 0.55);
    for (int k : {0, 4, 7}) note(buf, bar * 4 * b, 4 * b, roots[bar] + k, Voice::Pad, 0.1);
    for (int k = 0; k < 4; ++k) {
      drum(buf, (bar * 4 + k) * b, k % 2 ? 1 : 0, 0.5, rng);
      if (k == 3) drum(buf, (bar * 4 + k + 0.5) * b, 1, 0.3, rng);
    }
  }
  buf.resize(static_cast<std::size_t>(32 * b * kRate), 0.0f);
  return buf;
}

struct Track {
  const char* file;
  int kind;  // 0 arranged, 1 march, 2 victory, 3 defeat
  Style style;
};

std::vector<Track> tracks() {
  return {
      {"bgm01.wav", 1, {}},
      {"bgm02.wav", 0, {92, 65, kMajor, {0, 3, 4, 0, 5, 3, 4, 0}, 8, 3, Voice::Lead, 21}},
      {"bgm03.wav", 0, {132, 62, kMinor, {0, 5, 3, 4, 0, 5, 6, 0}, 8, 2, Voice::Lead, 33}},
      {"bgm04.wav", 0, {100, 67, kMajor, {0, 4, 5, 3, 0, 3, 4, 0}, 8, 3, Voice::Bell, 45}},
      {"bgm05.wav", 0, {108, 70, kMajor, {0, 3, 0, 4, 5, 3, 4, 0}, 8, 1, Voice::Brass, 57}},
      {"bgm06.wav", 0, {80, 69, kMinor, {0, 3, 4, 0, 5, 2, 4, 0}, 8, 3, Voice::Lead, 69}},
      {"bgm07.wav", 0, {116, 63, kMajor, {0, 4, 5, 3, 0, 4, 3, 0}, 8, 1, Voice::Brass, 81}},
      {"bgm08.wav", 0, {124, 64, kPhrygian, {0, 1, 0, 6, 0, 1, 3, 0}, 8, 2, Voice::Lead, 93}},
      {"Abtl_jpn.wav", 0, {150, 60, kMinor, {0, 5, 6, 0, 3, 5, 4, 0}, 8, 2, Voice::Brass, 105}},
      {"Abtl_usa.wav", 0, {150, 64, kMinor, {0, 6, 5, 4, 0, 3, 4, 0}, 8, 2, Voice::Lead, 117}},
      {"Lbtl_jpn.wav", 0, {138, 62, kDorian, {0, 3, 0, 4, 0, 3, 6, 0}, 8, 2, Voice::Brass, 129}},
      {"Lbtl_usa.wav", 0, {138, 67, kDorian, {0, 6, 3, 4, 0, 6, 4, 0}, 8, 2, Voice::Lead, 141}},
      {"Sbtl_jpn.wav", 0, {126, 58, kMinor, {0, 5, 3, 6, 0, 5, 4, 0}, 8, 2, Voice::Brass, 153}},
      {"Sbtl_usa.wav", 0, {126, 61, kMinor, {0, 3, 5, 4, 0, 6, 4, 0}, 8, 2, Voice::Lead, 165}},
      {"Losebgm.wav", 3, {}},
      {"Winbgm.wav", 2, {}},
      {"Narabgm.wav", 0, {72, 65, kMajor, {0, 5, 3, 4, 0, 3, 4, 0}, 8, 0, Voice::Pad, 177}},
  };
}

// ---- effects ----------------------------------------------------------------------

std::vector<float> effect(int n) {
  Lcg rng{static_cast<std::uint32_t>(1000 + n)};
  std::vector<float> buf;
  auto tone = [&](double start, double len, double f0, double f1, double gain) {
    const std::size_t a = static_cast<std::size_t>(start * kRate);
    const std::size_t m = static_cast<std::size_t>(len * kRate);
    if (buf.size() < a + m) buf.resize(a + m, 0.0f);
    double ph = 0;
    for (std::size_t i = 0; i < m; ++i) {
      const double t = static_cast<double>(i) / m;
      ph += 2 * kPi * (f0 + (f1 - f0) * t) / kRate;
      const double env = std::min(1.0, i / (0.005 * kRate)) * (1 - t);
      buf[a + i] += static_cast<float>(std::sin(ph) * env * gain);
    }
  };
  auto noise = [&](double start, double len, double decay, double smooth, double gain) {
    const std::size_t a = static_cast<std::size_t>(start * kRate);
    const std::size_t m = static_cast<std::size_t>(len * kRate);
    if (buf.size() < a + m) buf.resize(a + m, 0.0f);
    double lp = 0;
    for (std::size_t i = 0; i < m; ++i) {
      const double t = static_cast<double>(i) / kRate;
      lp += (rng.unit() * 2 - 1 - lp) * smooth;  // low-pass: smaller is darker
      buf[a + i] += static_cast<float>(lp * std::exp(-t * decay) * gain);
    }
  };
  switch (n) {
    case 1: tone(0, 0.06, 1200, 1200, 0.8); break;                          // click
    case 2: tone(0, 0.08, 660, 660, 0.7); tone(0.08, 0.12, 990, 990, 0.7); break;  // select
    case 3: tone(0, 0.08, 880, 880, 0.7); tone(0.08, 0.14, 440, 440, 0.7); break;  // cancel
    case 4: noise(0, 0.7, 7, 0.15, 1.0); tone(0, 0.3, 90, 40, 0.8); break;     // gunfire
    case 5: for (int i = 0; i < 6; ++i) noise(i * 0.07, 0.06, 40, 0.5, 0.9); break;  // machine gun
    case 6: noise(0, 1.4, 3, 0.05, 1.0); tone(0, 0.6, 60, 30, 0.9); break;      // explosion
    case 7: {                                                                // aircraft engine
      const std::size_t m = static_cast<std::size_t>(1.6 * kRate);
      buf.resize(m);
      for (std::size_t i = 0; i < m; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 95 + 6 * std::sin(2 * kPi * 3 * t);
        double s = 0;
        for (int h = 1; h < 8; ++h) s += std::sin(2 * kPi * f * h * t) / h;
        buf[i] = static_cast<float>(s * std::min(1.0, t * 4) * std::min(1.0, (1.6 - t) * 4) * 0.6);
      }
      break;
    }
    case 8: tone(0, 1.0, 1800, 500, 0.5); noise(1.0, 1.0, 3.5, 0.06, 1.0); break;  // bomb: whistle and blast
    case 9: noise(0, 0.5, 6, 0.4, 0.7); noise(0.1, 1.2, 2.5, 0.05, 1.0); break;    // torpedo hit: splash and boom
    case 10: noise(0, 0.9, 4, 0.6, 0.8); break;                                    // splash
    case 11: for (int i = 0; i < 3; ++i) tone(i * 0.5, 0.5, 600, 900, 0.6); break; // alarm
    default: break;
  }
  return buf;
}

const char* const kEffects[11] = {"mv4_se01.wav", "mv4_se02.wav", "mv4_se03.wav", "mv4_se04.wav",
                                  "mv4_se05.wav", "mv4_se06.wav", "mv4_se07.wav", "mv4_seb01.wav",
                                  "mv4_seb02.wav", "mv4_seb03.wav", "mv4_seb04.wav"};

// ---- voice ------------------------------------------------------------------------

struct Clip {
  std::string name;
  std::string reading;
};

// A WAVE file's PCM as 16-bit mono at kRate (espeak-ng writes exactly that;
// other layouts are mixed down and resampled). Empty on a malformed file.
std::vector<std::int16_t> read_wave(const fs::path& path, std::string& why) {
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
      std::vector<double> mono(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        double s = 0;
        for (unsigned c = 0; c < channels; ++c) s += static_cast<std::int16_t>(u16(body + (i * channels + c) * 2));
        mono[i] = s / channels;
      }
      std::vector<std::int16_t> out;
      const std::size_t n = rate == kRate ? frames : static_cast<std::size_t>(frames * static_cast<double>(kRate) / rate);
      out.reserve(n);
      for (std::size_t i = 0; i < n; ++i) {
        const double src = rate == kRate ? static_cast<double>(i) : i * static_cast<double>(rate) / kRate;
        const std::size_t k = static_cast<std::size_t>(src);
        const double fr = src - static_cast<double>(k);
        const double a = mono[std::min(k, frames - 1)];
        const double b = mono[std::min(k + 1, frames - 1)];
        out.push_back(static_cast<std::int16_t>(std::lround(a + (b - a) * fr)));
      }
      return out;
    }
    pos = body + size + (size & 1);
  }
  why = "no data chunk";
  return {};
}

// Leading and trailing silence cut to 50 ms, so joined clips run on.
std::vector<std::int16_t> trim(const std::vector<std::int16_t>& s) {
  const int quiet = 300;
  std::size_t a = 0, b = s.size();
  while (a < b && std::abs(s[a]) < quiet) ++a;
  while (b > a && std::abs(s[b - 1]) < quiet) --b;
  const std::size_t pad = kRate / 20;
  a = a > pad ? a - pad : 0;
  b = std::min(s.size(), b + pad);
  return std::vector<std::int16_t>(s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(b));
}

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
    execlp(espeak.c_str(), espeak.c_str(), "-v", "ja", "-s", "150", "-w", path.c_str(), text.c_str(),
           static_cast<char*>(nullptr));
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mksound <voice.tsv> <program folder> [espeak-ng]\n");
    return 2;
  }
  const fs::path table = argv[1];
  const fs::path game = argv[2];
  const std::string espeak = argc > 3 ? argv[3] : "espeak-ng";

  for (const Track& t : tracks()) {
    std::vector<float> x = t.kind == 1 ? march() : t.kind == 2 ? victory() : t.kind == 3 ? defeat() : arrange(t.style);
    if (!write_wave(game / "wave" / t.file, to_pcm(x))) {
      std::fprintf(stderr, "mksound: cannot write %s\n", t.file);
      return 1;
    }
  }
  for (int i = 0; i < 11; ++i)
    if (!write_wave(game / "wave" / kEffects[i], to_pcm(effect(i + 1), 0.9))) {
      std::fprintf(stderr, "mksound: cannot write %s\n", kEffects[i]);
      return 1;
    }

  const std::vector<Clip> clips = read_table(table);
  if (clips.empty()) {
    std::fprintf(stderr, "mksound: no clips in %s\n", table.c_str());
    return 1;
  }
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
      std::vector<std::int16_t> pcm;
      if (speak(espeak, c.reading, raw, why)) pcm = read_wave(raw, why);
      if (pcm.empty() || !write_wave(game / "sound" / (c.name + ".wav"), trim(pcm))) {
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
  std::printf("mksound: %zu music tracks and effects, %zu voice clips\n", tracks().size() + 11, clips.size());
  return 0;
}
