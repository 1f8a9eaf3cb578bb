#pragma once
// The share service of headless runs and tests: shows no sheet and keeps each call, oldest
// first, for `state shares`, and each share for tests; only the last one keeps its picture (a
// whole stage), so a long headless run does not grow by a stage per share.

#include <string>
#include <vector>

#include "engine/services/CallRecorder.h"
#include "engine/services/ShareService.h"

namespace engine {

class RecordingShareService final : public ShareService, public CallRecorder {
  public:
    struct Shared {
        std::string text;
        BitmapData image;
        std::string link;
    };
    static constexpr std::size_t kKeptPictures = 1;
    const std::vector<Shared>& shared() const { return shared_; }

  protected:
    void callMade(const std::string& line) override { keep(line); }
    void deliverShare(const std::string& text, const BitmapData& image,
                      const std::string& link) override {
        shared_.push_back({text, image, link});
        if (shared_.size() > kKeptPictures) {
            BitmapData& old = shared_[shared_.size() - kKeptPictures - 1].image;
            old.rgba.clear();
            old.rgba.shrink_to_fit();
        }
    }

  private:
    std::vector<Shared> shared_;
};

}  // namespace engine
