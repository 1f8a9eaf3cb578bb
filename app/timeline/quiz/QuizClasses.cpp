/*
 * Holds the recordings of the test pages in one constant table and registers a page factory for
 * each row. The factories and the pages they build refer to the rows instead of copying them, so
 * the table has to live as long as any page does; being a function-local static, it does.
 */
#include "app/timeline/quiz/QuizClasses.h"

#include <memory>

namespace lumivara {

// Position ties a recording to its button: the third question, makhrajkise's neighbour
// mukradaatkitne, is played by btnQ3 and the third answer by btnAns3, so reordering one list alone
// breaks the pairs.
const std::vector<QuizRecord>& quizRecords() {
    // Questions btnQ1..btnQ6, then their answers btnAns1..btnAns6.
    static const std::vector<QuizRecord> records = {
        {"m11c1q1_317",
         {"tajweedkua", "makhrajkise", "mukradaatkitne", "mustaliakitne", "mustaliakaese",
          "harakaatkya"},
         {"tazweedans", "muhmeans", "mufraddat21", "musatalia7", "mustaliabhari", "zabarko"}},
        {"m222q2_467",
         {"maddakitne", "alifmaddakaise", "maddahow", "khadaharakatkya",
          "khadaharakatkaisepade_ques", "tanweenkyahai"},
         {"madda3hai", "maddaans", "maddado", "khadaans", "khadaharakatkaisepade_ans",
          "dokotanweenkahtehai"}},
        {"q3_441",
         {"hurufeleenkitne", "hurufeleenkokistarah", "hamzasakinakaese", "waworyakab",
          "hurufekalkalakya", "gunnakyahai"},
         {"hurufeleeendo", "leenkoo", "hamzasakinakohamesha", "wawsepahleans", "kalkalaans",
          "gunnaans"}},
        {"q4_484",
         {"noosakinortanwinkekitne", "izhaarkakyakayedahai", "hurufehalkikitne", "hurufeikhfakitne",
          "iaadahkise", "saktahkise"},
         {"noonsakink34", "izhaarans", "halkians", "ikhfaans15", "iaadahans", "saktahans"}},
    };
    return records;
}

void registerQuizClasses(engine::ClassRegistry& registry) {
    // The loop variable must stay a reference: the factory captures its address, and the address
    // of a loop copy would dangle after the iteration.
    for (const QuizRecord& r : quizRecords()) {
        registry.add(
            r.className, [record = &r] { return std::make_shared<QuizPage>(*record); }, r.needs());
    }
}

}  // namespace lumivara
