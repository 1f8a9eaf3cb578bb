#pragma once
// The rating service of headless runs and tests: shows nothing and keeps each call, oldest
// first, for `state ratings`. A test decides what the platform would answer: which store
// installed the app, and which identifier a retrieval finds (none by default, so no
// ApplicationIdEvent comes unless asked for).

#include <string>

#include "engine/services/CallRecorder.h"
#include "engine/services/RatingService.h"

namespace engine {

class RecordingRatingService final : public RatingService, public CallRecorder {
  public:
    /// What installerStore() answers; "" (no known store) by default.
    void setInstallerStore(std::string store) { installer_ = std::move(store); }
    /// The identifier that retrieveApplicationId() finds; "" means it finds nothing.
    void setRetrievableId(std::string id) { retrievable_ = std::move(id); }
    /// Delivers an identifier now, as a platform whose lookup finishes late would.
    void deliverRetrievedId(const std::string& id) { announceApplicationId(id); }
    /// How many times the dialog was asked for.
    int dialogsShown() const { return dialogs_; }

  protected:
    void callMade(const std::string& line) override { keep(line); }
    std::string storeThatInstalled() override { return installer_; }
    void lookUpApplicationId() override;
    void openRatingDialog() override { ++dialogs_; }

  private:
    std::string installer_;
    std::string retrievable_;
    int dialogs_ = 0;
};

}  // namespace engine
