/*
 * Builds the studio's messages, each a key, an Urdu line and an English line given in that order.
 * The functions keep no state; the screen stores the last message and shows its two lines.
 * StudioScreen also compares two of the keys, "opening" and "no plan", so a change to either must
 * be made there as well.
 */
#include "app/studio/StudioMessages.h"

#include <cmath>
#include <cstdio>

namespace lumivara::studio {

namespace {
/// The words a teacher reads for each refusal; the checks' own reason is the English gloss.
const char* refusalInUrdu(engine::TakeVerdict verdict) {
    // There is no default case, so a compiler can warn when a new verdict lacks words. Fine is no
    // refusal and ends in the empty string.
    switch (verdict) {
        case engine::TakeVerdict::Silent:
            return "کوئی آواز نہیں آئی، دوبارہ ریکارڈ کیجیے";
        case engine::TakeVerdict::TooQuiet:
            return "آواز بہت دھیمی ہے، مائیک کے قریب بولیے";
        case engine::TakeVerdict::TooShort:
            return "ریکارڈنگ بہت چھوٹی ہے، پورا پڑھیے";
        case engine::TakeVerdict::Clipped:
            return "آواز بہت اونچی ہو کر پھٹ گئی، ذرا دور سے بولیے";
        case engine::TakeVerdict::Fine:
            break;
    }
    return "";
}
}  // namespace

StudioMessage readyMessage() {
    return {"ready", "نمونہ سنیے، پھر ریکارڈ کیجیے", "Hear the model, then record"};
}

StudioMessage openingMessage() {
    return {"opening", "مائیک کھل رہا ہے…", "Opening the microphone..."};
}

StudioMessage recordingMessage() {
    return {"recording", "پڑھیے، ختم ہو تو «روکیے» دبائیے", "Speak now; tap Stop when done"};
}

StudioMessage noMicrophoneMessage(const std::string& why) {
    // An empty reason is replaced by "No microphone", so that the gloss does not begin with the
    // semicolon.
    return {
        "no microphone", "مائیک نہیں ملا؛ سننا اور فہرست چلتی رہے گی",
        (why.empty() ? std::string("No microphone") : why) + "; hearing and the lists still work"};
}

StudioMessage refusedMessage(const engine::TakeCheck& check) {
    // The verdict's name is part of the key, so a script can tell one refusal from another.
    return {std::string("refused: ") + engine::verdictName(check.verdict),
            refusalInUrdu(check.verdict), "Take refused: " + check.reason};
}

StudioMessage takeReadyMessage(double loudnessLufs) {
    // One decimal is kept: -17.96 becomes "-18.0". snprintf stops at the buffer's size instead of
    // writing past it.
    char level[32];
    std::snprintf(level, sizeof level, "%.1f", loudnessLufs);
    return {"take ready", "سن لیجیے، پھر منظور کیجیے یا دوبارہ",
            std::string("Take trimmed and levelled to ") + level + " LUFS: listen, redo or accept"};
}

StudioMessage noTakeMessage() {
    return {"no take", "پہلے ریکارڈ کیجیے", "Record a take first"};
}

StudioMessage savedMessage(const std::string& file) {
    return {"saved", "محفوظ ہو گیا؛ اگلی بار بنانے پر کتاب میں آ جائے گا",
            "Saved as " + file + " for the next content build"};
}

StudioMessage notSavedMessage(const std::string& reason) {
    return {"not saved", "محفوظ نہیں ہو سکا؛ ریکارڈنگ سنبھال کر رکھی ہے، دوبارہ منظور کیجیے",
            "Not saved: " + reason + ". The take is kept in memory; accept again to retry"};
}

StudioMessage noPlanMessage(const std::string& why) {
    return {"no plan", "کتاب کی ریکارڈنگز کی فہرست نہیں ملی",
            "No recording plan: " + why + "; build the content first"};
}

StudioMessage noSourceMessage() {
    return {"no source", "ریکارڈنگ رکھنے کا فولڈر نہیں ملا",
            "No source content folder to save into: start with --source DIR"};
}

StudioMessage hearingModelMessage(bool teachersTake) {
    // True covers an accepted take still waiting in memory as well as one read from the recorded
    // folder; false means the built recording is played.
    return teachersTake
               ? StudioMessage{"model", "نمونہ: آپ کی منظور شدہ آواز", "Model: your accepted take"}
               : StudioMessage{"model", "نمونہ: موجودہ مصنوعی آواز",
                               "Model: the synthesised recording the app speaks now"};
}

StudioMessage hearingTakeMessage() {
    return {"take", "آپ کی نئی ریکارڈنگ", "Your new take"};
}

}  // namespace lumivara::studio
