// The mixer calls behind the master speaker volume.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32.h"
#include "platform_snd/fake_audio.h"
#include "platform_snd/sound_fixture.h"

namespace {

// The calls start-up makes: open device 0, find the speakers' volume
// control, read it.
struct Master {
  // Keeps its value after mixerClose, which lets a test use the stale handle on purpose.
  HMIXER mixer = nullptr;
  // Filled by open(). Its dwControlID addresses the later reads and writes, and its Bounds give
  // the range of the volume.
  MIXERCONTROLA control{};

  // Each step supplies the key for the next: the handle finds the line, the line's ID finds the
  // control, and the control's ID is what details() needs. The first failing step ends the chain
  // and its code is returned, so open() must succeed before get() or set() is used.
  MMRESULT open() {
    MMRESULT r = mixerOpen(&mixer, 0, 0, 0, 0);
    if (r != MMSYSERR_NOERROR) return r;
    MIXERLINEA line{};
    // The mixer structures carry their own size, and a wrong one is refused with
    // MMSYSERR_INVALPARAM.
    line.cbStruct = sizeof line;
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    r = mixerGetLineInfoA(reinterpret_cast<HMIXEROBJ>(mixer), &line,
                          MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE);
    if (r != MMSYSERR_NOERROR) return r;
    MIXERLINECONTROLSA lc{};
    lc.cbStruct = sizeof lc;
    lc.dwLineID = line.dwLineID;
    lc.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
    // One control is asked for by type, so the result array is the single member and cbmxctrl is
    // the size of one element.
    lc.cControls = 1;
    lc.cbmxctrl = sizeof control;
    lc.pamxctrl = &control;
    return mixerGetLineControlsA(reinterpret_cast<HMIXEROBJ>(mixer), &lc,
                                 MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE);
  }
  // Reads or writes the volume through `value`, which is input and output at once: on a read it
  // receives the current volume, and if the call fails without writing, it keeps what it held. The
  // handle goes in with MIXER_OBJECTF_HMIXER, which tells the call that it is a handle and not a
  // device number.
  MMRESULT details(DWORD* value, bool set, DWORD channels = 1) {
    // Room for two channels, so `channels` may be at most 2. Both start with the same value, and
    // the first one is reported back.
    MIXERCONTROLDETAILS_UNSIGNED v[2] = {{*value}, {*value}};
    MIXERCONTROLDETAILS d{};
    d.cbStruct = sizeof d;
    d.dwControlID = control.dwControlID;
    d.cChannels = channels;
    // The size of one element, not of the array; the number of elements follows from cChannels.
    d.cbDetails = sizeof v[0];
    d.paDetails = v;
    MMRESULT r = set ? mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(mixer), &d, MIXER_OBJECTF_HMIXER)
                     : mixerGetControlDetailsA(reinterpret_cast<HMIXEROBJ>(mixer), &d, MIXER_OBJECTF_HMIXER);
    *value = v[0].dwValue;
    return r;
  }
  // A failed read is recorded by EXPECT but does not stop the test.
  DWORD get() {
    DWORD v = 0;
    EXPECT_EQ(details(&v, false), MMSYSERR_NOERROR);
    return v;
  }
  void set(DWORD v) { EXPECT_EQ(details(&v, true), MMSYSERR_NOERROR); }
};

}  // namespace

TEST_F(SoundTest, MasterVolumeIsSetFromAPercentAndRestored) {
  Master m;
  ASSERT_EQ(m.open(), MMSYSERR_NOERROR);
  EXPECT_EQ(m.control.dwControlType, MIXERCONTROL_CONTROLTYPE_VOLUME);
  EXPECT_EQ(m.control.Bounds.dwMinimum, 0u);
  EXPECT_EQ(m.control.Bounds.dwMaximum, 65535u);
  // After the fixture's reset the master stands at its maximum, so sounds play at their own level
  // unless a test lowers it.
  EXPECT_EQ(m.get(), 65535u);

  m.set(40000);
  const DWORD saved = m.get();
  EXPECT_EQ(saved, 40000u);
  const int percent = 50;
  // The percentage is taken of the saved volume, not of the full range: 50 * 0.01 * 40000 + 0 =
  // 20000. The minimum is added to shift the result into the control's bounds.
  m.set(static_cast<DWORD>(percent * 0.01 * saved) + m.control.Bounds.dwMinimum);
  EXPECT_EQ(m.get(), 20000u);
  // Restoring works from the saved number, since 20000 alone does not tell what the volume was
  // before.
  m.set(saved);
  EXPECT_EQ(m.get(), 40000u);
  EXPECT_EQ(mixerClose(m.mixer), MMSYSERR_NOERROR);
  // A closed handle is refused.
  DWORD v = 0;
  // The handle still has its old value, so the refusal must come from the mixer having forgotten
  // it; closing it twice fails in the same way.
  EXPECT_EQ(m.details(&v, false), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(mixerClose(m.mixer), MMSYSERR_INVALHANDLE);
}

TEST_F(SoundTest, MasterVolumeScalesTheMix) {
  Master m;
  ASSERT_EQ(m.open(), MMSYSERR_NOERROR);
  struct Case {
    DWORD master;
    int out;
  } cases[] = {{65535, 20000}, {32768, 10000}, {0, 0}, {70000, 20000}};
  std::string wave = testsupport::level_wave(20000, 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.master);
    m.set(c.master);
    // A new sound replaces the one still playing from the case before. Otherwise the waves would
    // add up and hide the scaling.
    ASSERT_TRUE(sndPlaySoundA(wave.data(), SND_MEMORY | SND_ASYNC));
    std::vector<int> left = audio().pull_side(1, 0);
    EXPECT_NEAR(left[0], c.out, 1);
  }
  mixerClose(m.mixer);
}

TEST_F(SoundTest, MixerCallsRefuseWhatDevice0DoesNotHave) {
  HMIXER h = nullptr;
  EXPECT_EQ(mixerOpen(&h, 1, 0, 0, 0), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(mixerOpen(nullptr, 0, 0, 0, 0), MMSYSERR_INVALPARAM);
  // A valid handle from here on, so that the failures below come from the one field that is wrong
  // in each call.
  ASSERT_EQ(mixerOpen(&h, 0, 0, 0, 0), MMSYSERR_NOERROR);
  // HMIXEROBJ stands for either a handle or a device number, and the MIXER_OBJECTF flag of the
  // call says which.
  HMIXEROBJ obj = reinterpret_cast<HMIXEROBJ>(h);

  MIXERLINEA line{};
  line.cbStruct = sizeof line;
  line.dwComponentType = 0x1003;  // a source line, which the speakers do not have
  EXPECT_EQ(mixerGetLineInfoA(obj, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE),
            MIXERR_INVALLINE);
  // The query changes to the destination line as well, so the source type left in the structure
  // cannot be the cause of the failure.
  line.cbStruct = 4;
  EXPECT_EQ(mixerGetLineInfoA(obj, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_DESTINATION),
            MMSYSERR_INVALPARAM);
  // Device number 0 works without a handle.
  line = MIXERLINEA{};
  line.cbStruct = sizeof line;
  EXPECT_EQ(mixerGetLineInfoA(nullptr, &line, MIXER_OBJECTF_MIXER | MIXER_GETLINEINFOF_DESTINATION),
            MMSYSERR_NOERROR);
  EXPECT_EQ(line.dwComponentType, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
  // The speakers' line has one control, the volume, which is why the search for another type below
  // fails.
  EXPECT_EQ(line.cControls, 1u);

  MIXERCONTROLA c{};
  MIXERLINECONTROLSA lc{};
  lc.cbStruct = sizeof lc;
  lc.dwLineID = line.dwLineID;
  lc.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME + 1;  // mute is not there
  lc.cControls = 1;
  lc.cbmxctrl = sizeof c;
  lc.pamxctrl = &c;
  EXPECT_EQ(mixerGetLineControlsA(obj, &lc, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE),
            MIXERR_INVALCONTROL);
  // The type is put back to volume as well, leaving the unknown line as the sole error.
  lc.dwLineID = 12345;
  lc.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  EXPECT_EQ(mixerGetLineControlsA(obj, &lc, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE),
            MIXERR_INVALLINE);

  MIXERCONTROLDETAILS_UNSIGNED v{};
  MIXERCONTROLDETAILS d{};
  d.cbStruct = sizeof d;
  // An ID that belongs to no control; size, channel count and buffer are valid.
  d.dwControlID = 77;
  d.cChannels = 1;
  d.cbDetails = sizeof v;
  d.paDetails = &v;
  EXPECT_EQ(mixerGetControlDetailsA(obj, &d, MIXER_OBJECTF_HMIXER), MIXERR_INVALCONTROL);
  EXPECT_EQ(mixerClose(h), MMSYSERR_NOERROR);
}
