/*
 * Plays music and effects through the audio engine, using switches and volumes loaded from the
 * key-value store. The constructor calls reload, so the settings are in place before the first
 * sound. The volume setters change the field, the engine and the store together, while the play
 * methods read only the fields.
 */
#include "services/AudioHelp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::AudioEngine;
using engine::UserDefault;

AudioHelp::AudioHelp() { reload(); }

void AudioHelp::reload() {
    loopEffectId = 0;
    volumeMode = false;
    UserDefault* store = UserDefault::getInstance();
    // True only until the flag is stored: the defaults are written once, and later launches keep
    // the player's own values.
    if (!store->getBoolForKey("Lanched", false)) {
        store->setBoolForKey("effect", true);
        store->setBoolForKey("music", true);
        store->setFloatForKey("effectVolume", 1.0f);
        store->setFloatForKey("musicVolume", 1.0f);
        store->setBoolForKey("Lanched", true);
    }
    effectOn = store->getBoolForKey("effect", true);
    musicOn = store->getBoolForKey("music", true);
    effectVolume = store->getFloatForKey("effectVolume", 1.0f);
    musicVolume = store->getFloatForKey("musicVolume", 1.0f);
}

// This is the music volume; effects have their own setter.
void AudioHelp::setSoundVolume(float v) {
    musicVolume = v;
    AudioEngine::getInstance()->setBackgroundMusicVolume(v);
    UserDefault::getInstance()->setFloatForKey("musicVolume", v);
    UserDefault::getInstance()->flush();
}

void AudioHelp::setEffectVolume(float v) {
    effectVolume = v;
    AudioEngine::getInstance()->setEffectsVolume(v);
    UserDefault::getInstance()->setFloatForKey("effectVolume", v);
    UserDefault::getInstance()->flush();
}

void AudioHelp::playBackgroundMusic(const std::string& name) {
    AudioEngine* a = AudioEngine::getInstance();
    a->playBackgroundMusic(path(name), true);
    a->setBackgroundMusicVolume(musicVolume);
    // The track is started even when music is off, then paused, so there is one to resume later.
    if (!musicOn) a->pauseBackgroundMusic();
}

void AudioHelp::playEffect(const std::string& name) {
    // Volume mode lets effects sound although the effect switch is off.
    if (!effectOn && !volumeMode) return;
    AudioEngine* a = AudioEngine::getInstance();
    a->setEffectsVolume(effectVolume);
    a->playEffect(path(name), false, 1.0f, 0.0f, 1.0f);
}

void AudioHelp::playLoofEffect(const std::string& name) {
    if ((!effectOn || loopEffectId != 0) && !volumeMode) {
        engine::log("------playLoofEffect----return");
        return;
    }
    loopEffectId = AudioEngine::getInstance()->playEffect(path(name), true, 1.0f, 0.0f, 1.0f);
}

void AudioHelp::stopLoofEffect() {
    // Id 0 means that no loop is tracked, so a stop without a start does nothing.
    if (loopEffectId == 0) return;
    AudioEngine::getInstance()->stopEffect(loopEffectId);
    loopEffectId = 0;
}
