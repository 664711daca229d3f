#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneComponent.h"

#include <memory>

class SoundSource;

/// A siren of five sounds on one source, played from the digit keys 1 to 5 of the main key row:
/// wail (1), yelp (2) and hi-lo (3) sound until another key replaces them (or a non-looping clip
/// ends), while manual (4) and air horn (5) sound only while their key is held. Releasing 4 or 5
/// stops the source, whatever it plays then.
///
/// Pressing the key of the clip that is playing changes nothing; pressing it once that clip has
/// ended plays it again from the start. Keys of one frame are taken in the order 1, 2, 3, 4
/// (pressed, then released), 5 (pressed, then released), so of two tones pressed together the
/// higher key's sounds, and 4 or 5 pressed and released within one frame sound nothing. A key
/// whose clip is not set switches the source to no clip. Without a source the keys do nothing.
class SirenController : public SceneComponent {
    GARAGE_COMPONENT(SirenController, SceneComponent);

public:
    /// The one source every siren sound plays on.
    Ref<SoundSource> audioSource;
    std::shared_ptr<const SoundClip> wailClip;
    std::shared_ptr<const SoundClip> yelpClip;
    std::shared_ptr<const SoundClip> hiloClip;
    /// Sounds while key 4 is held.
    std::shared_ptr<const SoundClip> manualClip;
    /// Sounds while key 5 is held.
    std::shared_ptr<const SoundClip> airhornClip;

private:
    void OnFrame() override;

    /// Switches the source to `clip` (stopping what it played) unless it holds that clip already,
    /// then plays it unless it is playing.
    void PlaySiren(const std::shared_ptr<const SoundClip>& clip);
    void StopSiren();
};
