/*
 * Chains three steps, resolving, reading and decoding, and returns at the first that fails, with a
 * status and an error but no pixels.
 */
#include "engine/ui/ContentImageDecoder.h"

#include <cstdint>
#include <string>

#include "engine/files/FileReader.h"
#include "engine/image/PngCodec.h"

namespace engine {

ImageLoader::Decoder contentImageDecoder(ContentFolder folder) {
    // The folder moves into the closure, so the decoder does not depend on the lifetime of the
    // argument.
    return [folder = std::move(folder)](const std::string& path) {
        ImageLoader::Decoded out;
        ContentFolder::Resolved resolved = folder.resolve(path);
        if (resolved.status != FileStatus::Ok) {
            out.status = resolved.status;
            out.error = resolved.error;
            return out;
        }
        std::string bytes;
        out.status = readFile(resolved.path, bytes, out.error);
        if (out.status != FileStatus::Ok) {
            return out;
        }
        ImageResult image =
            decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        if (!image.ok()) {
            // The read has left the status at Ok, which must be replaced when the bytes do not
            // decode.
            out.status = FileStatus::IoError;
            out.error = image.error;
            return out;
        }
        out.pixels = std::make_shared<const BitmapData>(std::move(image.image));
        return out;
    };
}

}  // namespace engine
