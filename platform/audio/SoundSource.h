#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/core/SceneComponent.h"

#include <memory>
#include <vector>

class AudioOutput;

/// Plays sound clips on a scene object: one main clip (Play, Stop, loop) and any number of one-shots
/// over it.
///
/// Playback advances at the start of every frame by the frame's unscaled time × `pitch`, so a pause
/// (time scale 0) does not stop sounds. A non-looping clip that has played out stops: `isPlaying`
/// turns false in the frame its end is passed and the position returns to 0. A looping clip wraps
/// around. A one-shot plays its clip once at the source's pitch and volume × its own scale, and
/// leaves the main clip alone; `Stop` ends both.
///
/// The source plays only while it is enabled on an active object: Play does nothing otherwise, and
/// disabling the source or deactivating its object stops it. With `playOnStart` the main clip starts
/// each time the source is enabled. `mute` silences without stopping (the position goes on).
class SoundSource : public SceneComponent {
    GARAGE_COMPONENT(SoundSource, SceneComponent);

public:
    SoundSource();
    ~SoundSource() override;

    /// The main clip; none plays nothing.
    std::shared_ptr<const SoundClip> clip;
    /// 0..1 is the normal range; larger values are kept as given (the output is clamped).
    float volume = 1.0f;
    /// Playback speed: 2 plays a clip out in half its length; 0 holds it.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    /// Start the main clip whenever the source is enabled.
    bool playOnStart = true;

    /// Plays the main clip from its beginning (restarting it when it plays already).
    void Play();
    /// Stops the main clip and every one-shot; the position returns to 0.
    void Stop();
    /// Plays `oneShot` once over whatever plays, at volume × volumeScale; a missing clip is ignored.
    void PlayOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale = 1.0f);

    /// True while the main clip or a one-shot plays.
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    /// Seconds into the main clip.
    float time() const { return time_; }
    /// Moves the main clip's position (clamped to the clip).
    void SetTime(float seconds);

    /// How loud the main clip is heard: 0 when muted or not playing, else volume × master volume,
    /// clamped to 0..1.
    float AudibleVolume() const;

    // What tests and scripts observe.
    /// How many times the main clip was started.
    int playCount() const { return playCount_; }
    /// How many one-shots were started.
    int oneShotCount() const { return oneShotCount_; }
    /// The clip of the last one-shot started, or none.
    const std::shared_ptr<const SoundClip>& lastOneShotClip() const { return lastOneShot_; }
    /// One-shots still playing.
    int playingOneShots() const { return static_cast<int>(oneShots_.size()); }
    /// The resource name of the last one-shot's clip, or "" when none was started.
    std::string lastOneShotName() const;

private:
    friend class AudioOutput;

    void OnEnable() override;
    void OnDisable() override;
    /// Moves playback on by `seconds` of unscaled time.
    void Advance(float seconds);

    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
    };

    bool playing_ = false;
    float time_ = 0.0f;
    std::vector<Voice> oneShots_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::shared_ptr<const SoundClip> lastOneShot_;
    AudioOutput* output_ = nullptr; // set while enabled
};
