// AudioHelp: all of the game's sound, with the player's settings applied.
//
// Names are file names inside "Sounds/". Settings live in the key-value store and every
// change is flushed at once. At most one looping effect is tracked (boiling, stirring...).
#pragma once

#include <string>

#include "shell/SingleTon.h"

class AudioHelp : public SingleTon<AudioHelp> {
public:
    AudioHelp();

    void setAudioVolumeMode(bool on) { volumeMode = on; }
    void setSoundVolume(float v);
    void setEffectVolume(float v);
    float getSoundVolume() const { return musicVolume; }
    float getEffectVolume() const { return effectVolume; }

    void playBackgroundMusic(const std::string& name);
    void playEffect(const std::string& name);
    void playLoofEffect(const std::string& name);
    void stopLoofEffect();

    void playStartEffect() { playEffect("start.mp3"); }
    void playSelectEffect() { playEffect("select.mp3"); }
    void playDeleteEffect() { playEffect("delete.mp3"); }

    // Reads the settings again as a fresh launch would (tests restart the game this way).
    void reload();

    bool effectOn = true;
    bool musicOn = true;
    unsigned int loopEffectId = 0;
    bool volumeMode = false;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;

private:
    static std::string path(const std::string& name) { return "Sounds/" + name; }
};
