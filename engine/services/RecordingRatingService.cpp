/*
 * Answers a lookup with the identifier a test set, if any.
 */
#include "engine/services/RecordingRatingService.h"

namespace engine {

void RecordingRatingService::lookUpApplicationId() {
    if (!retrievable_.empty()) {
        announceApplicationId(retrievable_);
    }
}

}  // namespace engine
