#pragma once
// The share service of a desktop build, which has no share sheet: each share becomes a folder
// the user can take the picture and the message from. In the base folder (shares/ in the
// per-user data folder) the first free name share-1, share-2, ... is made, holding
//   picture.png   the image
//   message.txt   the message, a line break, the link, a line break (UTF-8)
// and the folder is then opened in the system's file manager. A failure to write leaves no
// half-made folder behind, opens nothing and writes one line to the debug log.
//
// Opening a folder is the engine's own doing, not an address from the app, so it does not go
// through the URL opener (whose policy refuses file: addresses on purpose); by default it is
// SDL_OpenURL with the folder's file: address, tests pass their own opener.

#include <functional>
#include <string>

#include "engine/services/ShareService.h"

namespace engine {

class DesktopShareService final : public ShareService {
  public:
    /// Opens a local folder; false when it could not.
    using FolderOpener = std::function<bool(const std::string& folder)>;

    /// `baseFolder` is where the share folders go (created when missing); empty means shares/
    /// in the per-user data folder. An empty `openFolder` uses the system's file manager.
    explicit DesktopShareService(std::string baseFolder = {}, FolderOpener openFolder = {});

    /// The folder the last share was written to; "" before any or after a failure.
    const std::string& lastFolder() const { return lastFolder_; }

  protected:
    void deliverShare(const std::string& text, const BitmapData& image,
                      const std::string& link) override;

  private:
    std::string baseFolder_;
    FolderOpener openFolder_;
    std::string lastFolder_;
};

/// Opens a local folder with the system's handler for file: addresses (SDL_OpenURL).
bool openFolderWithSystem(const std::string& folder);

}  // namespace engine
