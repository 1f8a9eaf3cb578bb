#pragma once
// The memory of a recording service: each call the app made, oldest first, one line each in
// the form of joinCall ("share | message | image 750x1334 | https://...").

#include <string>
#include <vector>

namespace engine {

class CallRecorder {
  public:
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  protected:
    void keep(const std::string& line) { calls_.push_back(line); }

  private:
    std::vector<std::string> calls_;
};

}  // namespace engine
