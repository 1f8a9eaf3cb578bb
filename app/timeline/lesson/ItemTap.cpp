/*
 * Carries a tap from a button name to a playing segment through small steps that also work alone.
 * A name becomes a key, the key a label, and the label drives the clip: "btn12" gives "12", then
 * "_12". The steps share the app's sound service and the static root state of Lumivara, so they
 * need no object of their own.
 */
#include "app/timeline/lesson/ItemTap.h"

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "engine/sound/SoundSystem.h"

namespace lumivara::lesson {

namespace {
constexpr std::string_view kButtonPrefix = "btn";
}  // namespace

std::string keyOfButton(std::string_view buttonName) {
    std::string key(buttonName);
    if (const auto at = key.find(kButtonPrefix); at != std::string::npos) {
        key.erase(at, kButtonPrefix.size());
    }
    return key;
}

std::string segmentLabel(std::string_view key) {
    return "_" + std::string(key);
}

bool playFromLabel(engine::Clip* clip, const std::string& label) {
    if (clip == nullptr) {
        return true;
    }
    if (!clip->hasLabel(label)) {
        clip->gotoAndPlay(label);  // does not move; writes the one log line of the miss
        return false;
    }
    clip->gotoAndPlay(label);
    return true;
}

void stopEverySound() {
    if (auto& sound = AppServices::current().sound) {
        sound->stopAll();
    }
}

void showPauseButton() {
    if (engine::Clip* root = Lumivara::ROOT) {
        if (auto* pause = root->childByName("btnPause")) {
            pause->setVisible(true);
        }
    }
}

engine::Sound soundAsset(const std::string& name) {
    auto& sound = AppServices::current().sound;
    // Without a sound service the result is a default-constructed Sound.
    return sound ? sound->sound(name) : engine::Sound();
}

void playOneShot(const engine::Sound& sound) {
    Lumivara::SndChannel = sound.play();
}

void playOneShot(const std::string& assetName) {
    playOneShot(soundAsset(assetName));
}

bool tapItem(engine::Clip* sound, std::string_view key,
             const std::function<bool(const std::string& label)>& afterPlay) {
    // The stop comes first, so a tap that fails below has still silenced the page.
    Lumivara::stopAllSound();
    const std::string label = segmentLabel(key);
    if (!playFromLabel(sound, label)) {
        return false;
    }
    if (afterPlay && !afterPlay(label)) {
        return false;
    }
    showPauseButton();
    // Set last, because both early returns above must leave the previous repeat label in place.
    Lumivara::FRAME_STR = label;
    return true;
}

}  // namespace lumivara::lesson
