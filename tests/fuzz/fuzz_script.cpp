// The automation script reader: a script run against a small app of a button, an input field
// and a list, on virtual time. Screenshots write nothing here.

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/automation/AutomationHost.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateRegistry.h"
#include "engine/core/Log.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"

namespace {

// Gives a script something of each kind to act on: a button covering 300 to 450 across and 600 to
// 700 down, an input field that takes digits and starts with "7", and a clip with two frames.
const char* const kApp = R"(symbol Root frames=3
  label 1 start
  child btnPlay Go x=300 y=600
  text txtPage x=0 y=0 w=200 h=50 type=input restrict=0-9 "7"
  child list List y=100
end
symbol Go kind=button
  rect - w=150 h=100 fill=#00aa00
end
symbol List frames=2
end
)";

class Host : public engine::AutomationHost {
  public:
    // The library must be finished before a symbol can be made from it, and the root is on the
    // stage with its pending entry run before the runtime starts.
    Host() {
        library_.addText(kApp, "fuzz.lib");
        library_.finish();
        runtime_ = std::make_unique<engine::Runtime>(engine::Runtime::Options{true, 1});
        root_ = library_.createAs<engine::Clip>("Root");
        runtime_->stage().addChild(root_);
        root_->runPendingEntry();
        state_.add("LOOPING", [] { return engine::StateValue::single("true"); });
        runtime_->start();
    }
    // By member order root_ would go before runtime_. The reset ends the runtime first, while the
    // root, the library and the state it may use still exist.
    ~Host() override { runtime_.reset(); }
    engine::Runtime& runtime() override { return *runtime_; }
    engine::DisplayObject* root() override { return root_.get(); }
    // A restart keeps the same root, so a script can ask for it at any point.
    void restart() override {}
    engine::StateRegistry& state() override { return state_; }
    bool screenshot(const std::string&, std::string& error) override {
        error = "no screenshots while fuzzing";
        return false;
    }

  private:
    engine::SymbolLibrary library_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<engine::Clip> root_;
    engine::StateRegistry state_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::DebugLog::instance().setQuiet(true);
        return true;
    }();
    (void)quiet;
    // A new host for each input, so no state carries over from one script to the next.
    Host host;
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    engine::ScriptRunner(host, out).run(script);
    return 0;
}
