# Sound: the software mixer, DirectSound, the wave player and the mixer
# control of the master volume.
target_sources(platform PRIVATE
  src/audio/mixer.cpp
  src/audio/wave_image.cpp
  src/audio/play_sound.cpp
  src/audio/mixer_control.cpp
  src/audio/dsound.cpp
)
