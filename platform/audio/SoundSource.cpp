/*
 * Tracks playback as positions in seconds, without producing samples. Enabling puts the source on
 * the AudioOutput's list, and the output then calls Advance once per frame to move the main clip
 * and the one-shots by the same step. Play, PlayOneShot and AudibleVolume use output_ as the sign
 * of being enabled, so they have no effect or give 0 while it is null.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

// The clip's length, or 0 without a clip.
float LengthOf(const std::shared_ptr<const SoundClip>& clip) { return clip ? std::max(clip->length, 0.0f) : 0.0f; }

// True when a position has left the clip at either end (a negative pitch plays backwards).
bool PlayedOut(float time, float length) { return time >= length || time < 0.0f; }

} // namespace

SoundSource::SoundSource() = default;

// The output keeps a raw pointer, so a source destroyed while still enabled must leave the list
// here.
SoundSource::~SoundSource() {
    if (output_ != nullptr) {
        output_->Remove(*this);
    }
}

void SoundSource::OnEnable() {
    output_ = &Runtime::Current().Service<AudioOutput>();
    output_->Add(*this);
    if (playOnStart) {
        Play();
    }
}

void SoundSource::OnDisable() {
    Stop();
    if (output_ != nullptr) {
        output_->Remove(*this);
        output_ = nullptr;
    }
}

void SoundSource::Play() {
    if (!clip || output_ == nullptr) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void SoundSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void SoundSource::PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale) {
    if (!oneShot || output_ == nullptr) {
        return;
    }
    ++oneShotCount_;
    // Copied before the next line moves the pointer away.
    lastOneShot_ = oneShot;
    oneShots_.push_back({std::move(oneShot), volumeScale, 0.0f});
}

// Without a clip the upper bound is 0, so the position becomes 0.
void SoundSource::SetTime(float seconds) { time_ = std::clamp(seconds, 0.0f, LengthOf(clip)); }

float SoundSource::AudibleVolume() const {
    if (mute || !playing_ || output_ == nullptr) {
        return 0.0f;
    }
    // The product is clamped, not the volume: 1.5 at master volume 0.5 gives 0.75.
    return std::clamp(volume * output_->masterVolume(), 0.0f, 1.0f);
}

void SoundSource::Advance(float seconds) {
    const float step = seconds * pitch;
    if (playing_) {
        const float length = LengthOf(clip);
        time_ += step;
        if (loop) {
            // floor wraps in both directions: with length 2, time 5 becomes 1 and -0.5 becomes
            // 1.5. A zero length must not reach the division.
            time_ = length > 0.0f ? time_ - length * std::floor(time_ / length) : 0.0f;
        } else if (PlayedOut(time_, length)) {
            playing_ = false;
            time_ = 0.0f;
        }
    }
    for (Voice& voice : oneShots_) {
        voice.time += step;
    }
    // The voice owns its clip, so changing the main clip does not cut a one-shot short. One with
    // zero length goes at the first pass.
    std::erase_if(oneShots_, [](const Voice& voice) { return PlayedOut(voice.time, LengthOf(voice.clip)); });
}

void SoundSource::Describe(TypeBuilder<SoundSource>& type) {
    type.Field("clip", &SoundSource::clip)
        .Field("volume", &SoundSource::volume)
        .Field("pitch", &SoundSource::pitch)
        .Field("loop", &SoundSource::loop)
        .Field("mute", &SoundSource::mute)
        .Field("playOnStart", &SoundSource::playOnStart)
        .Operation("Play", &SoundSource::Play)
        .Operation("Stop", &SoundSource::Stop)
        .State("isPlaying", &SoundSource::isPlaying)
        .State("time", &SoundSource::time)
        .State("audibleVolume", &SoundSource::AudibleVolume)
        .State("playCount", &SoundSource::playCount)
        .State("oneShotCount", &SoundSource::oneShotCount)
        .State("playingOneShots", &SoundSource::playingOneShots)
        .State("lastOneShot", &SoundSource::lastOneShotName);
}

std::string SoundSource::lastOneShotName() const { return lastOneShot_ ? lastOneShot_->name : std::string(); }

GARAGE_REGISTER_COMPONENT(SoundSource)
