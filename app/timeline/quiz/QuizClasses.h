#pragma once
// The four spoken test pages' classes: one record each, the recordings of their buttons.

#include <vector>

#include "app/timeline/quiz/QuizPage.h"
#include "engine/library/ClassRegistry.h"

namespace lumivara {

/// Every quiz page class of the primer.
const std::vector<QuizRecord>& quizRecords();

void registerQuizClasses(engine::ClassRegistry& registry);

}  // namespace lumivara
