#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace Tamsel::Quillo14::art {

// A folder of pictures painted before, for processes that paint the same pictures over and
// over: every test builds its own world in a process of its own and paints the title's and the
// games' art again. A picture is a pure function of its cache key and the program, so whoever
// opens a store names a folder that belongs to one build of the program (and its font). Off
// unless a folder is set; the app never sets one. Files are written whole and renamed into
// place, so processes sharing a folder read either no file or a whole one; a file that does not
// read back exactly is removed and the picture painted again.
class PictureStore {
public:
    // Pictures are read from and written to `folder` from now on (empty: off). Returns the
    // folder used before.
    static std::filesystem::path use(std::filesystem::path folder);
    static std::filesystem::path folder();

    // The picture stored under `key`, or none. `textless`: only one painted where text is
    // refused (a thread painting ahead must fail on a picture with text as it would painting).
    static std::shared_ptr<engine::Sprite> load(const std::string& key, bool textless);
    // Keeps `sprite` under `key` (nothing when off, or when its texture is shared with others,
    // which a stored copy would not be). `textless`: painted where text is refused.
    static void save(const std::string& key, const engine::Sprite& sprite, bool textless);
};

}  // namespace Tamsel::Quillo14::art
