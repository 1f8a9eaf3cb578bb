#pragma once
// What the learner reads beside the record control: the honest measure of a take (whether it
// has the length and loudness of a spoken item, never a pronunciation score) and the few words
// a round needs. Urdu, as everything a learner reads; `key` is the short English name scripts
// and the debug log use.

#include "engine/sound/take/TakeChecks.h"

namespace lumivara::repeat {

struct RepeatMessage {
    const char* key;
    const char* urdu;
};

/// The measure of a checked take. A silent take reads as too quiet: to a learner who spoke, the
/// microphone heard too little.
const RepeatMessage& measureMessage(engine::TakeVerdict verdict);

/// Before any item of the page has spoken.
const RepeatMessage& chooseItemFirstMessage();
/// While the take is being recorded.
const RepeatMessage& speakNowMessage();
/// The microphone could not be opened.
const RepeatMessage& noMicrophoneMessage();

}  // namespace lumivara::repeat
