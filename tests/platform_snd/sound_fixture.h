// Every sound test runs on a fresh fake audio front end and a reset mixer.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "audio/mixer.h"
#include "platform/backend.h"
#include "platform/win32.h"
#include "platform_snd/fake_audio.h"

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override { install(true); }
  void TearDown() override {
    PlaySoundA(nullptr, nullptr, SND_PURGE);
    platform::audio::Mixer::get().reset();
    platform::set_backend(nullptr);
  }
  // A new front end, with or without an audio device.
  void install(bool has_device) {
    platform::audio::Mixer::get().reset();
    auto fake = std::make_unique<testsupport::FakeAudio>(has_device);
    audio_ = fake.get();
    platform::set_backend(std::move(fake));
  }
  testsupport::FakeAudio& audio() { return *audio_; }

 private:
  testsupport::FakeAudio* audio_ = nullptr;
};
