/*
 * Maps take verdicts and the prompts of a round to fixed messages. Each is a function-local static
 * returned by reference, so it keeps one address for the whole run. ListenRepeat::show relies on
 * this when it compares addresses to recognise the speak-now prompt; returning copies would break
 * that.
 */
#include "app/repeat/RepeatMessages.h"

namespace lumivara::repeat {

const RepeatMessage& measureMessage(engine::TakeVerdict verdict) {
    static const RepeatMessage fine{"fine", "شاباش! آواز اور لمبائی ٹھیک ہے"};
    static const RepeatMessage quiet{"too quiet", "آواز بہت دھیمی ہے، ذرا اونچا بولیے"};
    static const RepeatMessage shortTake{"too short", "بہت چھوٹا ہے، پورا پڑھیے"};
    static const RepeatMessage clipped{"clipped", "آواز بہت اونچی ہے، ذرا دور سے بولیے"};
    switch (verdict) {
        case engine::TakeVerdict::Fine:
            return fine;
        case engine::TakeVerdict::Silent:
        case engine::TakeVerdict::TooQuiet:
            return quiet;
        case engine::TakeVerdict::TooShort:
            return shortTake;
        case engine::TakeVerdict::Clipped:
            return clipped;
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // about an unhandled verdict.
    return fine;
}

const RepeatMessage& chooseItemFirstMessage() {
    static const RepeatMessage message{"choose an item", "پہلے کسی حرف کو چھو کر سنیے"};
    return message;
}

const RepeatMessage& speakNowMessage() {
    static const RepeatMessage message{"speak", "اب آپ پڑھیے"};
    return message;
}

const RepeatMessage& noMicrophoneMessage() {
    static const RepeatMessage message{"no microphone", "مائیک نہیں ملا"};
    return message;
}

}  // namespace lumivara::repeat
