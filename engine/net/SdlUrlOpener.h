#pragma once
// The platform's URL opener (SDL_OpenURL): the system browser, mail program or app store. SDL
// starts the handler directly with the address as one argument, never through a shell.

#include "engine/net/UrlOpener.h"

namespace engine {

class SdlUrlOpener final : public UrlOpener {
  protected:
    bool openChecked(const std::string& url, const std::string& window) override;
};

}  // namespace engine
