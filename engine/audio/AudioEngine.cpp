/*
 * Plays one music track and up to 32 overlapping effects through SDL_mixer. Play calls log the
 * request first, then have ensureDevice open the device, resolve the path and hand it to the
 * mixer; the other controls touch the mixer only if the device is already open. Decoded effects
 * stay cached by full path until releaseIdleEffects or shutdown, while music is loaded anew for
 * each play. Two arrays indexed by mixer channel remember which effect id and gain a channel last
 * got, and stopping, querying and volume changes work through them. A path that fails goes into a
 * shared set and is not tried again before shutdown.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr int kChannels = 32;  // effects that can sound at once
// A long session asks for many sounds; past this the oldest requests are dropped in a block.
constexpr size_t kMaxRequests = 50000;
constexpr size_t kDroppedRequests = 10000;
// The game's effects are clips of a few seconds (tens of kilobytes); a file far larger is
// no effect, and each is decoded whole into memory.
constexpr long long kMostEffectBytes = 2 << 20;

// The negated test sends NaN to 0, because every comparison with NaN is false; a plain v < 0 would
// let it through to lround.
float clampUnit(float v) {
    if (!(v >= 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

// Maps 0..1 onto SDL_mixer's 0..128 scale, rounding to nearest: 0.5 gives 64, and 0.3 gives 38.4,
// so 38.
int mixerLevel(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() { shutdown(); }

// Both outcomes are remembered. After a failure the state stays Unavailable, so later plays return
// at once instead of probing for hardware each time; only shutdown sets it back to Closed and
// allows another try.
bool AudioEngine::ensureDevice() {
    if (m_state == State::Open) return true;
    if (m_state == State::Unavailable) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio device (%s), sound is off", SDL_GetError());
        m_state = State::Unavailable;
        return false;
    }
    m_ownsSdlAudio = true;
    // Without the MP3 decoder the device still opens: other formats play, MP3s fail per file.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("AudioEngine: no MP3 decoder (%s)", Mix_GetError());
    m_mixInitDone = true;
    // The buffer of 1024 sample frames at 44100 Hz adds about 23 ms before a sound is heard. If
    // opening fails, the steps above are undone in reverse order and their flags cleared, so
    // shutdown won't undo them a second time.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s), sound is off", Mix_GetError());
        Mix_Quit();
        m_mixInitDone = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSdlAudio = false;
        m_state = State::Unavailable;
        return false;
    }
    int channels = Mix_AllocateChannels(kChannels);
    // Sized by what the mixer really allocated, not by kChannels, so every index into these arrays
    // is a real channel. Id 0 means no effect, as playEffect never hands it out.
    m_channelIds.assign(static_cast<size_t>(std::max(channels, 0)), 0u);
    m_channelGains.assign(m_channelIds.size(), 1.0f);
    Mix_VolumeMusic(mixerLevel(m_musicVolume));
    m_state = State::Open;
    return true;
}

void AudioEngine::shutdown() {
    // Playback is halted before music and chunks are freed, and both are freed before the device
    // closes, since the mixer must not read freed samples. Music and chunks exist only in the Open
    // state, so the other states have nothing to free here.
    if (m_state == State::Open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [path, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    m_music = nullptr;
    m_chunks.clear();
    if (m_mixInitDone) Mix_Quit();
    m_mixInitDone = false;
    if (m_ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_ownsSdlAudio = false;
    // Closed rather than Unavailable, so the next play tries the hardware again. With the flags
    // cleared as well, a second shutdown, such as the destructor's, does nothing to SDL.
    m_state = State::Closed;
    m_failed.clear();
    m_channelIds.clear();
    m_channelGains.clear();
    m_reportedNoChannel = false;
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
    // m_nextId goes on, so an id from before never names a later effect.
}

// At 50000 entries the oldest 10000 go at once, leaving 40001 after the push. Erasing from the
// front of a vector moves all the rest, so doing it in blocks keeps that cost off most calls.
void AudioEngine::record(const char* kind, const std::string& path, unsigned id, bool loop, float volume) {
    if (m_requests.size() >= kMaxRequests)
        m_requests.erase(m_requests.begin(), m_requests.begin() + kDroppedRequests);
    m_requests.push_back(AudioRequest{kind, path, id, loop, volume});
}

void AudioEngine::reportFailure(const std::string& path, const char* reason) {
    // The insert reports whether the path is new, so each failing file is logged once. The same
    // set is what chunkFor and playBackgroundMusic look in to skip the file.
    if (m_failed.insert(path).second) log("AudioEngine: cannot play %s: %s", path.c_str(), reason);
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    // A file that failed once is not decoded again until shutdown (rubbing a tool asks for
    // the same sound many times a second).
    if (m_failed.count(path)) return nullptr;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        reportFailure(path, "no such file");
        return nullptr;
    }
    // An effect is decoded whole into memory (a gigabyte file would be read whole first):
    // only a regular file of effect size, and never a FIFO, which would be waited on.
    std::string why;
    int fd = FileUtils::openForReading(path, why);
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > kMostEffectBytes) {
        why = "larger than " + std::to_string(kMostEffectBytes) + " bytes, too long for an effect";
        ::close(fd);
        fd = -1;
    }
    // Ownership passes from descriptor to FILE to SDL_RWops, and each later holder closes the
    // earlier one. When a step fails, only the last holder that was made is closed, so nothing is
    // leaked or closed twice.
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !f) ::close(fd);
    SDL_RWops* rw = f ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;
    if (f && !rw) std::fclose(f);
    if (!rw) {
        reportFailure(path, why.empty() ? SDL_GetError() : why.c_str());
        return nullptr;
    }
    // The 1 makes the mixer close rw, and with it the file, whether or not decoding succeeds.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        reportFailure(path, Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(path, chunk);
    return chunk;
}

// --- music ---

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record("playMusic", path, 0, loop, m_musicVolume);
    if (!ensureDevice()) return;
    // The old track is stopped and freed before the new file is looked at, so a missing or broken
    // file leaves silence, not the previous music. m_music is null from here until a load
    // succeeds.
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (m_failed.count(full)) return;
    if (!FileUtils::getInstance()->isFileExist(full)) {
        reportFailure(full, "no such file");
        return;
    }
    m_music = Mix_LoadMUS(full.c_str());
    if (!m_music) {
        reportFailure(full, Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerLevel(m_musicVolume));
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
        reportFailure(full, Mix_GetError());
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseMusic");
    if (m_state == State::Open && m_music) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeMusic");
    if (m_state == State::Open && m_music) Mix_ResumeMusic();
}

void AudioEngine::stopBackgroundMusic() {
    record("stopMusic");
    if (m_state != State::Open) return;
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampUnit(volume);
    record("musicVolume", {}, 0, false, m_musicVolume);
    if (m_state == State::Open) Mix_VolumeMusic(mixerLevel(m_musicVolume));
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic stays true for paused music, hence the separate pause check.
    return m_state == State::Open && m_music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// --- effects ---

void AudioEngine::applyEffectVolume(int channel) {
    // Combines the global level with the channel's own gain: 0.5 and 0.5 give 0.25, mixer level
    // 32. The channel must be a valid index into m_channelGains.
    Mix_Volume(channel, mixerLevel(m_effectsVolume * m_channelGains[static_cast<size_t>(channel)]));
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // SDL_mixer has no pitch shift and every caller plays at 1.0, so pitch is accepted and ignored.
    (void)pitch;
    // The id is taken before anything can fail, so every return below hands back a usable one.
    // When the unsigned counter wraps to 0 it skips to 1, keeping 0 free to mean no effect.
    unsigned id = m_nextId++;
    if (m_nextId == 0) m_nextId = 1;
    record("playEffect", path, id, loop, gain);
    if (!ensureDevice()) return id;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    Mix_Chunk* chunk = chunkFor(full);
    if (!chunk) return id;

    // Pick the channel first so its volume and panning are in place before the first sample.
    int channel = Mix_GroupAvailable(-1);
    // Mix_GroupAvailable gives -1 when every channel is busy; the second test guards the array
    // accesses below. The message is logged once until shutdown.
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelIds.size()) {
        if (!m_reportedNoChannel) log("AudioEngine: all %d effect channels busy, %s not played", kChannels, path.c_str());
        m_reportedNoChannel = true;
        return id;
    }
    const size_t c = static_cast<size_t>(channel);
    m_channelGains[c] = clampUnit(gain);
    applyEffectVolume(channel);
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side, and the near side stays at full level. A pan of 0.5 gives
    // left 128 (127.5 rounded) and right 255; a pan of -1 gives 255 and 0.
    Uint8 left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    Uint8 right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the panning of the channel's last effect
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        reportFailure(full, Mix_GetError());
        return id;
    }
    // Set only once playback has started, replacing the id of whichever effect used this channel
    // before.
    m_channelIds[c] = id;
    return id;
}

size_t AudioEngine::getEffectBytes() const {
    size_t bytes = 0;
    // Counts decoded sample bytes, not file sizes. chunkFor never caches a null chunk, so no check
    // is needed.
    for (const auto& [path, chunk] : m_chunks) bytes += chunk->alen;
    return bytes;
}

void AudioEngine::releaseIdleEffects() {
    if (m_state != State::Open) return;
    // Mix_FreeChunk would cut off any channel still using the chunk, so those in use are gathered
    // first. Only playing or paused channels are asked, because an idle one can still name a chunk
    // that was already freed.
    std::set<Mix_Chunk*> held;
    for (int c = 0; c < static_cast<int>(m_channelIds.size()); ++c)
        if (Mix_Playing(c) || Mix_Paused(c)) held.insert(Mix_GetChunk(c));
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        if (held.count(it->second)) {
            ++it;
        } else {
            Mix_FreeChunk(it->second);
            it = m_chunks.erase(it);
        }
    }
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    if (m_state != State::Open || id == 0) return false;
    // A finished effect keeps its id in the array until the channel is reused, so the mixer has
    // the final say. Paused effects count as playing.
    for (size_t c = 0; c < m_channelIds.size(); ++c)
        if (m_channelIds[c] == id) return Mix_Playing(static_cast<int>(c)) != 0;
    return false;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", {}, id);
    if (m_state != State::Open || id == 0) return;
    for (size_t c = 0; c < m_channelIds.size(); ++c) {
        if (m_channelIds[c] == id) {
            Mix_HaltChannel(static_cast<int>(c));
            m_channelIds[c] = 0;
        }
    }
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    if (m_state != State::Open) return;
    Mix_HaltChannel(-1);
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0u);
}

void AudioEngine::stopAllEffectsExcept(unsigned keepId) {
    record("stopAllEffectsExcept", {}, keepId);
    if (m_state != State::Open) return;
    for (size_t c = 0; c < m_channelIds.size(); ++c) {
        // With keepId 0 nothing is spared, since 0 marks a channel without an effect.
        if (keepId != 0 && m_channelIds[c] == keepId) continue;
        Mix_HaltChannel(static_cast<int>(c));
        m_channelIds[c] = 0;
    }
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    if (m_state == State::Open) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    if (m_state == State::Open) Mix_Resume(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampUnit(volume);
    record("effectsVolume", {}, 0, false, m_effectsVolume);
    if (m_state != State::Open) return;
    // Reapplies each channel's stored gain, so effects keep their balance relative to one another.
    // Idle channels are set too, which does no harm because playEffect sets the level again.
    for (size_t c = 0; c < m_channelIds.size(); ++c) applyEffectVolume(static_cast<int>(c));
}

}  // namespace engine
