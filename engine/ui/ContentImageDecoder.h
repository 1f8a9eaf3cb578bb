#pragma once
// The image decoder the app installs in ImageLoader: a source is a path relative to the content
// folder, resolved through ContentFolder (a path leaving the folder is a security error and is
// never read), read through SDL_RWops and decoded as PNG (a missing, unreadable or undecodable
// file is an I/O error).

#include "engine/files/ContentFolder.h"
#include "engine/ui/ImageLoader.h"

namespace engine {

/// A decoder reading PNG pictures from `folder`.
ImageLoader::Decoder contentImageDecoder(ContentFolder folder);

}  // namespace engine
