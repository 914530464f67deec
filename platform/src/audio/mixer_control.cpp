// The mixer calls: device 0 has one destination line, the speakers, with one
// volume control, the layer's master volume.

#include <cstring>
#include <memory>

#include "audio/mixer.h"
#include "platform/handle_table.h"
#include "platform/win_mm.h"

using platform::audio::Mixer;

namespace {

// fill_line reports this ID, and the line and control queries accept no other, so a caller has to
// hand it back unchanged.
constexpr DWORD kSpeakerLineId = 0xFFFF0000u;
constexpr DWORD kVolumeControlId = 1;

// What counts about an open mixer is its presence in the handle table: object_ok and mixerClose
// look the handle up there by its value.
struct MixerHandle {
  UINT device = 0;
};

platform::HandleTable<MixerHandle>& handles() {
  static platform::HandleTable<MixerHandle> t(platform::HandleKind::Other);
  return t;
}

// The object a call names: an open handle or the device number 0.
bool object_ok(HMIXEROBJ object, DWORD flags) {
  // The top four bits of the flags tell how to read the object. With MIXER_OBJECTF_HMIXER it is
  // looked up as a handle; with MIXER_OBJECTF_MIXER, which is zero, it is a device number, so an
  // open handle passed without its flag is refused.
  if ((flags & 0xF0000000u) == MIXER_OBJECTF_HMIXER)
    return handles().get(reinterpret_cast<std::uintptr_t>(object)) != nullptr;
  if ((flags & 0xF0000000u) == MIXER_OBJECTF_MIXER) return reinterpret_cast<std::uintptr_t>(object) == 0;
  return false;
}

// Clearing the whole field first ends the text with a zero and leaves no stale bytes behind it; a
// longer text is cut to size - 1 characters. The size must be at least 1. "Master" in a 16-byte
// field gives 6 letters and 10 zeros.
void copy_name(char* dst, std::size_t size, const char* src) {
  std::memset(dst, 0, size);
  std::strncpy(dst, src, size - 1);
}

// Leaves cbStruct alone, since mixerGetLineInfoA has already checked it. The counts must agree
// with the queries: no connections, as the source query is refused, and one control, the count
// mixerGetLineControlsA asks for.
void fill_line(MIXERLINEA& line) {
  line.dwDestination = 0;
  line.dwSource = 0;
  line.dwLineID = kSpeakerLineId;
  line.fdwLine = MIXERLINE_LINEF_ACTIVE;
  line.dwUser = 0;
  line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  line.cChannels = 2;
  line.cConnections = 0;
  line.cControls = 1;
  copy_name(line.szShortName, sizeof line.szShortName, "Master");
  copy_name(line.szName, sizeof line.szName, "Master Volume");
  line.Target.dwType = MIXERLINE_TARGETTYPE_WAVEOUT;
  line.Target.dwDeviceID = 0;
  line.Target.wMid = 0;
  line.Target.wPid = 0;
  line.Target.vDriverVersion = 0x0100;
  copy_name(line.Target.szPname, sizeof line.Target.szPname, "Morvel Output");
}

void fill_control(MIXERCONTROLA& c) {
  std::memset(&c, 0, sizeof c);
  c.cbStruct = sizeof c;
  c.dwControlID = kVolumeControlId;
  c.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  // Uniform means one value for all channels, which is why mixerSetControlDetails reads just the
  // first.
  c.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM;
  c.cMultipleItems = 0;
  copy_name(c.szShortName, sizeof c.szShortName, "Volume");
  copy_name(c.szName, sizeof c.szName, "Master Volume");
  c.Bounds.dwMinimum = 0;
  // The same range as the mixer's master volume, so values pass between the two without scaling; 0
  // to 65535 makes 65536 steps.
  c.Bounds.dwMaximum = platform::audio::kMasterMax;
  c.Metrics.cSteps = platform::audio::kMasterMax + 1;
}

// The details block of the volume control: one or two unsigned values.
bool details_ok(const MIXERCONTROLDETAILS* d) {
  // The null test has to come first, as the rest reads the record. cbDetails is the size of one
  // value, not of the array: with two channels it stays 4 while paDetails must have room for 8
  // bytes.
  return d && d->cbStruct == sizeof(MIXERCONTROLDETAILS) && d->dwControlID == kVolumeControlId &&
         (d->cChannels == 1 || d->cChannels == 2) && d->cMultipleItems == 0 &&
         d->cbDetails == sizeof(MIXERCONTROLDETAILS_UNSIGNED) && d->paDetails;
}

// The checks the two control-details calls make before they touch the
// volume, in their order: the mixer, the query kind (only the value query
// is known), the control, the record.
MMRESULT details_call_check(HMIXEROBJ mixer, const MIXERCONTROLDETAILS* details, DWORD flags, bool value_query) {
  if (!object_ok(mixer, flags)) return MMSYSERR_INVALHANDLE;
  if (!value_query) return MMSYSERR_INVALFLAG;
  // The control ID is judged only in a record of the right size. ID 2 in such a record gives
  // MIXERR_INVALCONTROL; in a record of another size it gives MMSYSERR_INVALPARAM from the check
  // below.
  if (details && details->cbStruct == sizeof(MIXERCONTROLDETAILS) && details->dwControlID != kVolumeControlId)
    return MIXERR_INVALCONTROL;
  if (!details_ok(details)) return MMSYSERR_INVALPARAM;
  return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT mixerOpen(LPHMIXER mixer, UINT device, DWORD_PTR, DWORD_PTR, DWORD flags) {
  if (!mixer) return MMSYSERR_INVALPARAM;
  if (flags != 0) return MMSYSERR_INVALFLAG;  // no callbacks
  if (device != 0) return MMSYSERR_BADDEVICEID;
  auto h = std::make_unique<MixerHandle>();
  // The table takes ownership of the object. Zero means it gave no handle, and the caller's
  // variable is then left unwritten.
  std::uintptr_t value = handles().add(std::move(h));
  if (!value) return MMSYSERR_NOMEM;
  *mixer = reinterpret_cast<HMIXER>(value);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER mixer) {
  return handles().remove(reinterpret_cast<std::uintptr_t>(mixer)) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT mixerGetLineInfoA(HMIXEROBJ mixer, LPMIXERLINEA line, DWORD flags) {
  if (!object_ok(mixer, flags)) return MMSYSERR_INVALHANDLE;
  if (!line || line->cbStruct != sizeof(MIXERLINEA)) return MMSYSERR_INVALPARAM;
  // The record is both question and answer: each query kind reads its one identifying field here,
  // before fill_line overwrites them.
  switch (flags & MIXER_GETLINEINFOF_QUERYMASK) {
    case MIXER_GETLINEINFOF_DESTINATION:
      if (line->dwDestination != 0) return MMSYSERR_INVALPARAM;
      break;
    case MIXER_GETLINEINFOF_LINEID:
      if (line->dwLineID != kSpeakerLineId) return MIXERR_INVALLINE;
      break;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
      if (line->dwComponentType != MIXERLINE_COMPONENTTYPE_DST_SPEAKERS) return MIXERR_INVALLINE;
      break;
    case MIXER_GETLINEINFOF_SOURCE:
      return MIXERR_INVALLINE;  // the speakers have no source lines
    default:
      return MMSYSERR_INVALFLAG;
  }
  fill_line(*line);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControlsA(HMIXEROBJ mixer, LPMIXERLINECONTROLSA controls, DWORD flags) {
  if (!object_ok(mixer, flags)) return MMSYSERR_INVALHANDLE;
  // cbmxctrl is the size of one element of the caller's array, which must hold at least the one
  // record written below.
  if (!controls || controls->cbStruct != sizeof(MIXERLINECONTROLSA) || !controls->pamxctrl ||
      controls->cbmxctrl < sizeof(MIXERCONTROLA))
    return MMSYSERR_INVALPARAM;
  switch (flags & MIXER_GETLINECONTROLSF_QUERYMASK) {
    case MIXER_GETLINECONTROLSF_ALL:
      if (controls->dwLineID != kSpeakerLineId) return MIXERR_INVALLINE;
      if (controls->cControls != 1) return MMSYSERR_INVALPARAM;
      break;
    case MIXER_GETLINECONTROLSF_ONEBYID:
      if (controls->dwControlID != kVolumeControlId) return MIXERR_INVALCONTROL;
      // A caller asking by control ID need not know the line, so the line is written back as part
      // of the answer.
      controls->dwLineID = kSpeakerLineId;
      break;
    case MIXER_GETLINECONTROLSF_ONEBYTYPE:
      if (controls->dwLineID != kSpeakerLineId) return MIXERR_INVALLINE;
      if (controls->dwControlType != MIXERCONTROL_CONTROLTYPE_VOLUME) return MIXERR_INVALCONTROL;
      break;
    default:
      return MMSYSERR_INVALFLAG;
  }
  fill_control(*controls->pamxctrl);
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetControlDetailsA(HMIXEROBJ mixer, LPMIXERCONTROLDETAILS details, DWORD flags) {
  const bool value_query = (flags & MIXER_GETCONTROLDETAILSF_QUERYMASK) == MIXER_GETCONTROLDETAILSF_VALUE;
  if (MMRESULT r = details_call_check(mixer, details, flags, value_query); r != MMSYSERR_NOERROR) return r;
  DWORD value;
  {
    // The guard covers only the read, so the audio callback is not held off while the caller's
    // memory is written.
    Mixer::Guard guard;
    value = Mixer::get().master_volume();
  }
  auto* values = static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails);
  for (DWORD i = 0; i < details->cChannels; ++i) values[i].dwValue = value;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerSetControlDetails(HMIXEROBJ mixer, LPMIXERCONTROLDETAILS details, DWORD flags) {
  const bool value_query = (flags & MIXER_SETCONTROLDETAILSF_QUERYMASK) == MIXER_SETCONTROLDETAILSF_VALUE;
  if (MMRESULT r = details_call_check(mixer, details, flags, value_query); r != MMSYSERR_NOERROR) return r;
  // The control is uniform: both channels take the first value. A value
  // above the maximum is taken as the maximum.
  const auto* values = static_cast<const MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails);
  // Taken after the checks, so a refused call never holds up the audio, and kept until the return.
  Mixer::Guard guard;
  Mixer::get().set_master_volume(values[0].dwValue);
  return MMSYSERR_NOERROR;
}
