#pragma once
// The sound steps every tap of the primer is made of, each on its own so that a page controller,
// a quiz button and a game card can take the ones they need: a lesson item stops all sound,
// plays its segment, shows the pause button and becomes the segment that repeats; a quiz button
// plays a whole asset on the one-shot channel; a card stops all sound without the pause button.

#include <functional>
#include <string>
#include <string_view>

#include "engine/display/Clip.h"
#include "engine/sound/Sound.h"

namespace lumivara::lesson {

/// The item key a button stands for: its name with the first "btn" taken out, and only the
/// first ("btn12" -> "12", "btnbtn2" -> "btn2"); a name without "btn" is its own key.
std::string keyOfButton(std::string_view buttonName);
/// The frame label of the segment with that key: "_" + key.
std::string segmentLabel(std::string_view key);

/// Plays `clip` from `label`. False when the clip lacks the label: it does not move (the clip
/// logs the miss). A null clip is an element the page lacks: nothing plays, and that is true.
bool playFromLabel(engine::Clip* clip, const std::string& label);
/// The global stop alone: silences every sound playing now, and leaves the pause button, the
/// clips' timelines and FRAME_STR as they are (a game card's stop, page 47's entry).
void stopEverySound();
/// Shows the root's pause button, where the main screen shows one.
void showPauseButton();
/// Makes the sound asset `name` ready to play (silent, with a log line, if it cannot be read).
engine::Sound soundAsset(const std::string& name);
/// Plays `sound` on the one-shot channel: its channel becomes the root's SndChannel.
void playOneShot(const engine::Sound& sound);
void playOneShot(const std::string& assetName);

/// The item tap of the lesson pages: stop all sound; play `sound` (the page's clip, null if the
/// page lacks one) from the item's label; run `afterPlay`, if given, which may end the tap by
/// returning false; show the pause button; make the label the one that repeats (FRAME_STR).
/// A label the clip lacks ends the tap after the stop: nothing plays, the pause button stays
/// hidden and FRAME_STR keeps its value. Returns whether the tap went through.
bool tapItem(engine::Clip* sound, std::string_view key,
             const std::function<bool(const std::string& label)>& afterPlay = {});

}  // namespace lumivara::lesson
