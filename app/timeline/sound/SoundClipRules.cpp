/*
 * Describes every sound clip class as a row of data and answers questions about it. A row says how
 * the clip starts, what it does at its end frames and where these lie; ruleOf picks the rule for
 * one end frame, and needs turns the layout into requirements on the content. Lookup by class name
 * hands out pointers into the table, which registration and the clips go on using.
 */
#include "app/timeline/sound/SoundClipRules.h"

namespace lumivara {

// The lead-in check comes first, then the exceptions, then the row's general rule. For oooooo_313,
// a lead-in clip with 32 end frames and an exception at 32, index 1 gives PlainStop, 2 to 31 give
// PlainLoop and 32 gives PlainStop again.
EndRule SoundClipRecord::ruleOf(int index) const {
    // This outranks the exceptions, so an exception listed at position 1 of a lead-in clip would
    // have no effect.
    if (start == StartRule::LeadIn && index == 1) {
        return EndRule::PlainStop;
    }
    // The first match wins if a position is listed twice. Positions count end frames, not timeline
    // frames: the 9 in ilafisnd_382 means its ninth end frame, 4410.
    for (const auto& [at, r] : exceptions) {
        if (at == index) {
            return r;
        }
    }
    // The index isn't checked against endFrameCount, so a position beyond the last also gets the
    // general rule.
    return rule;
}

engine::ClassNeeds SoundClipRecord::needs() const {
    engine::ClassNeeds n;
    // The timeline must reach the last end frame for its script to have a frame to run on;
    // mcHeadSnd10_480, for example, asks for at least 1616 frames.
    n.minFrames = lastEndFrame;
    engine::SoundClipLayout layout;
    layout.endFrameCount = endFrameCount;
    layout.firstEndFrame = firstEndFrame;
    layout.lastEndFrame = lastEndFrame;
    // Empty for rows whose end frames come with the content; count, first and last are then all
    // that the layout states.
    layout.fixedEndFrames = fixedEndFrames;
    n.soundClip = layout;
    return n;
}

// In a row with a full list, the count, first and last must agree with it, since needs passes on
// both. mcAlifSnd_22 shows how the columns fit: 35 end frames from 101 to 8235, with exceptions at
// 34 and 35, so frames 8017 and 8235 stop plainly and the earlier ones follow AlphabetLoop. Adding
// or removing an end frame in the middle of such a list also moves the positions that its
// exceptions name.
const std::vector<SoundClipRecord>& soundClipRecords() {
    // Class, start rule, end rule, end frames (count, first, last), the end frames whose rule
    // differs, and the end frames in full where the code fixes them.
    static const std::vector<SoundClipRecord> records = {
        {"DAL_JAAL_RAA_SND_155", StartRule::Still, EndRule::PlainLoop, 19, 106, 4535, {}, {}},
        {"SAL_SAB_SND_159", StartRule::Still, EndRule::PlainLoop, 20, 131, 4779, {}, {}},
        {"aadama_snd_370", StartRule::Still, EndRule::PlainLoop, 13, 277, 5787, {}, {}},
        {"aadan_snd_466", StartRule::Still, EndRule::PlainLoop, 12, 219, 4300, {}, {}},
        {"ai_sndsco_415", StartRule::Still, EndRule::PlainLoop, 31, 141, 7743, {}, {}},
        {"aina_snd_424", StartRule::Still, EndRule::PlainLoop, 15, 197, 6085, {}, {}},
        {"alif_ta_qaf_sound_mc_166", StartRule::Still, EndRule::PlainLoop, 19, 188, 6876, {}, {}},
        {"aufi_snd_412", StartRule::Still, EndRule::PlainLoop, 9, 201, 2920, {}, {}},
        {"auuu_indic_351", StartRule::Still, EndRule::PlainLoop, 31, 150, 8592, {}, {}},
        {"bababa_snd2_437",
         StartRule::Still,
         EndRule::PlainLoop,
         10,
         259,
         5419,
         {{10, EndRule::PlainStop}},
         {}},
        {"bababa_snd3_440", StartRule::Still, EndRule::PlainLoop, 5, 370, 2698, {}, {}},
        {"bababa_snd_430", StartRule::LeadIn, EndRule::PlainLoop, 13, 58, 4853, {}, {}},
        {"darasa_snd_295", StartRule::Still, EndRule::PlainLoop, 8, 292, 3204, {}, {}},
        {"deeni_snd_344", StartRule::Still, EndRule::PlainLoop, 15, 265, 6160, {}, {}},
        {"eebeeindi_340", StartRule::Still, EndRule::PlainLoop, 31, 132, 8204, {}, {}},
        {"fa_sound_mc_163", StartRule::Still, EndRule::PlainLoop, 14, 104, 3479, {}, {}},
        {"hamza_kahada_zair_snd_378", StartRule::LeadIn, EndRule::PlainLoop, 32, 28, 8305, {}, {}},
        {"ibili_snd_303", StartRule::Still, EndRule::PlainLoop, 17, 227, 6460, {}, {}},
        {"ilafisnd_382",
         StartRule::Still,
         EndRule::PlainLoop,
         13,
         317,
         6529,
         {{9, EndRule::PlainStop}},
         {317, 644, 1148, 1627, 2045, 2577, 3019, 3671, 4410, 4790, 5366, 5954, 6529}},
        {"intamunjeru_snd_483", StartRule::Still, EndRule::PlainLoop, 14, 654, 8335, {}, {}},
        {"jada_snd_332", StartRule::Still, EndRule::PlainLoop, 13, 226, 4777, {}, {}},
        {"khada_zabar_idica_367", StartRule::Still, EndRule::PlainLoop, 31, 158, 8313, {}, {}},
        {"lahu_snd_395", StartRule::Still, EndRule::PlainLoop, 13, 211, 5820, {}, {}},
        {"mcAlifCircle_90",
         StartRule::Still,
         EndRule::GameAwareLoop,
         33,
         101,
         7847,
         {},
         {101,  295,  488,  690,  916,  1130, 1326, 1555, 1780, 2000, 2233,
          2469, 2698, 2924, 3146, 3373, 3606, 3841, 4073, 4293, 4512, 4742,
          4982, 5219, 5456, 5690, 5904, 6137, 6365, 6592, 7368, 7630, 7847}},
        {"mcAlifSnd_22",
         StartRule::Alphabet,
         EndRule::AlphabetLoop,
         35,
         101,
         8235,
         {{34, EndRule::PlainStop}, {35, EndRule::PlainStop}},
         {101,  295,  488,  690,  916,  1130, 1326, 1555, 1780, 2000, 2233, 2469,
          2698, 2924, 3146, 3373, 3606, 3841, 4073, 4293, 4512, 4742, 4982, 5219,
          5456, 5690, 5904, 6137, 6365, 6592, 7368, 7630, 7847, 8017, 8235}},
        {"mcHeadSnd10_480",
         StartRule::LeadIn,
         EndRule::StopAllLoop,
         3,
         78,
         1616,
         {},
         {78, 204, 1616}},
        {"mcHeadSnd5_403", StartRule::LeadIn, EndRule::PlainLoop, 3, 91, 920, {}, {}},
        {"mcHeadSnd8_460", StartRule::LeadIn, EndRule::PlainLoop, 3, 112, 821, {}, {}},
        {"mcHeadSnd9_471", StartRule::LeadIn, EndRule::StopAllLoop, 3, 81, 997, {}, {}},
        {"mcHeadSndHurufeMaddah_324", StartRule::LeadIn, EndRule::PlainLoop, 3, 95, 1205, {}, {}},
        {"mcHeadSndkaha_364", StartRule::LeadIn, EndRule::PlainLoop, 3, 86, 788, {}, {}},
        {"mcHeadSndkhadazair_375", StartRule::LeadIn, EndRule::PlainLoop, 3, 28, 469, {}, {}},
        {"mcHeadSndpais_308", StartRule::LeadIn, EndRule::PlainLoop, 3, 21, 906, {}, {}},
        {"mcHeadSndultapais_386", StartRule::LeadIn, EndRule::PlainLoop, 3, 38, 548, {}, {}},
        {"mcSnd2Sakal_106", StartRule::Still, EndRule::PlainLoop, 15, 124, 3470, {}, {}},
        {"mcSndMatra_132", StartRule::Still, EndRule::PlainLoop, 14, 95, 2761, {}, {}},
        {"mc_ch2_1_146", StartRule::Still, EndRule::PlainLoop, 36, 77, 7148, {}, {}},
        {"mcch3_3_298", StartRule::Still, EndRule::PlainLoop, 31, 135, 7879, {}, {}},
        {"mcsnd22_149", StartRule::Still, EndRule::PlainLoop, 40, 144, 9907, {}, {}},
        {"no2_141", StartRule::LeadIn, EndRule::StopAllLoop, 3, 100, 967, {}, {}},
        {"nuhu_snd_355", StartRule::Still, EndRule::PlainLoop, 15, 219, 6038, {}, {}},
        {"oooooo_313",
         StartRule::LeadIn,
         EndRule::PlainLoop,
         32,
         24,
         7441,
         {{32, EndRule::PlainStop}},
         {}},
        {"rusulu_snd_316", StartRule::Still, EndRule::PlainLoop, 13, 243, 4823, {}, {}},
        {"snd2pais_456", StartRule::Still, EndRule::PlainLoop, 31, 145, 8332, {}, {}},
        {"snd2zair_453", StartRule::Still, EndRule::PlainLoop, 31, 159, 8055, {}, {}},
        {"sndCh3_172", StartRule::LeadIn, EndRule::PlainLoop, 2, 81, 816, {}, {}},
        {"sndOfAu_408", StartRule::Still, EndRule::PlainLoop, 31, 142, 7344, {}, {}},
        {"snd_of_tana_463", StartRule::Still, EndRule::PlainLoop, 24, 129, 6078, {}, {}},
        {"snddozabardanwala_450", StartRule::Still, EndRule::PlainLoop, 30, 128, 7880, {}, {}},
        {"sndtairanaba_476", StartRule::Still, EndRule::PlainLoop, 13, 569, 8636, {}, {}},
        {"ulta_pais_snd_391",
         StartRule::LeadIn,
         EndRule::PlainLoop,
         32,
         38,
         7650,
         {{32, EndRule::PlainStop}},
         {}},
        {"xcxc_328", StartRule::Still, EndRule::PlainLoop, 30, 149, 8222, {}, {}},
        {"zabar_snd_178", StartRule::LeadIn, EndRule::PlainLoop, 33, 25, 8180, {}, {}},
    };
    // The table is built on the first call and is constant afterwards, so its rows never move and
    // pointers to them stay good.
    return records;
}

// The name must match exactly, including case and the number at its end. Null means that there is
// no such row, and registerSoundClipClass turns that into a log line and false.
const SoundClipRecord* findSoundClipRecord(const std::string& className) {
    // Iterating by reference is essential, because the address of the matching row is returned.
    for (const SoundClipRecord& r : soundClipRecords()) {
        if (r.className == className) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace lumivara
