// AudioEngine: one background music stream and any number of sound effects, over SDL_mixer.
//
// The device opens on the first call that needs it. Without a device (or without MP3
// support) every call still works and simply plays nothing; so does a missing or broken
// file, which is logged the first time it fails. Effects get an id that is never 0, even
// when nothing could be played, so callers never have to check. Every request is also
// written to a log that tests read (what the game asked for, not what was audible).
//
// Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct AudioRequest {
    // "playMusic", "pauseMusic", "resumeMusic", "stopMusic", "playEffect", "stopEffect",
    // "stopAllEffects", "stopAllEffectsExcept" (id: the one kept), "pauseAllEffects", "resumeAllEffects", "musicVolume", "effectsVolume"
    std::string kind;
    std::string path;     // as the caller gave it (play requests)
    unsigned id = 0;      // the effect id (playEffect, stopEffect)
    bool loop = false;    // play requests
    float volume = 0.0f;  // the new level (volume requests), the gain (playEffect), the music volume (playMusic)
};

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // --- background music ---
    void playBackgroundMusic(const std::string& path, bool loop = true);  // replaces any music
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    // Music is loaded and running (not paused).
    bool isBackgroundMusicPlaying() const;

    // --- effects ---
    // pan: -1 (left) .. 1 (right); gain scales the effects volume for this effect.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Every effect but `keepId` stops (a loop that should go on while one-shots are cut).
    void stopAllEffectsExcept(unsigned keepId);
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // clamped to 0..1, applies to playing effects too
    float getEffectsVolume() const { return m_effectsVolume; }
    // The effect with this id is still sounding (false for ids that never played).
    bool isEffectPlaying(unsigned id) const;
    // Decoded effects that no channel is playing (or holding paused) are freed; the next
    // play decodes the file again. For screen changes: a screen's effects are its own.
    void releaseIdleEffects();
    // Bytes of the decoded effects held now (for the memory benchmarks).
    size_t getEffectBytes() const;

    // --- for tests ---
    // In order; only the most recent tens of thousands are kept.
    const std::vector<AudioRequest>& getRequests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // True once the device is open (false before first use and when there is none).
    bool isDeviceOpen() const { return m_state == State::Open; }

    // Stops everything, frees the cached sounds and closes the device; volumes go back to
    // 1 and files that failed may be reported again. The next call opens the device again.
    // The request log is kept. Runs at exit too.
    void shutdown();

    ~AudioEngine();

private:
    AudioEngine() = default;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    enum class State { Closed, Open, Unavailable };
    bool ensureDevice();
    Mix_Chunk* chunkFor(const std::string& path);
    void reportFailure(const std::string& path, const char* reason);
    void record(const char* kind, const std::string& path = {}, unsigned id = 0, bool loop = false,
                float volume = 0.0f);
    void applyEffectVolume(int channel);

    State m_state = State::Closed;
    bool m_ownsSdlAudio = false;
    bool m_mixInitDone = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;  // by full path
    std::set<std::string> m_failed;              // full paths already reported
    // Which effect id a mixer channel was last given, and that effect's gain. A channel that
    // finished may be handed to a newer effect, so stopping an old id checks this first.
    std::vector<unsigned> m_channelIds;
    std::vector<float> m_channelGains;
    unsigned m_nextId = 1;
    bool m_reportedNoChannel = false;
    std::vector<AudioRequest> m_requests;
};

}  // namespace engine
