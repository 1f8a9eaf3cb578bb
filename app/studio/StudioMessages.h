#pragma once
// What the studio tells the teacher, in Urdu for a teacher who reads only Urdu, with an English
// gloss under it; `key` is the short name the debug log and scripts read (`get root message`).

#include <string>

#include "engine/sound/take/TakeChecks.h"

namespace lumivara::studio {

struct StudioMessage {
    std::string key;
    std::string urdu;
    std::string english;
};

StudioMessage readyMessage();
StudioMessage openingMessage();
StudioMessage recordingMessage();
StudioMessage noMicrophoneMessage(const std::string& why);
/// A take the checks refused, with the checks' reason as its gloss.
StudioMessage refusedMessage(const engine::TakeCheck& check);
StudioMessage takeReadyMessage(double loudnessLufs);
StudioMessage noTakeMessage();
StudioMessage savedMessage(const std::string& file);
/// The write failed: the take stays in memory and accepting again retries.
StudioMessage notSavedMessage(const std::string& reason);
StudioMessage noPlanMessage(const std::string& why);
StudioMessage noSourceMessage();
StudioMessage hearingModelMessage(bool teachersTake);
StudioMessage hearingTakeMessage();

}  // namespace lumivara::studio
