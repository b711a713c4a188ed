#pragma once
// The art generator's index (index.json in the asset folder): sheets of images and their named frames, found
// by the names the game's components use. Knows nothing of GL; engine/sdl/textures.h uploads the sheets.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw::engine::sdl {

struct SheetInfo {
    std::string name;
    std::string file; // the sheet's asset name, under the index's folder
    int width = 0, height = 0;
    bool wrap = false; // a tiling texture (repeat addressing)
};

struct FrameInfo {
    int sheet = -1;             // index into AssetIndex::sheets()
    int x = 0, y = 0, w = 0, h = 0; // in pixels of the sheet, y down
    float pivotX = 0, pivotY = 0;   // in pixels of the frame, y down
    std::optional<std::array<int, 4>> slice; // 9-slice borders: left, top, right, bottom
};

class AssetIndex {
public:
    // Reads index.json of an asset folder through the asset door; false and the reason on failure (the index
    // is then empty).
    bool load(std::string folder, std::string& error);
    const std::string& folder() const { return folder_; }

    const std::vector<SheetInfo>& sheets() const { return sheets_; }
    // A frame by the name a component gives: "sheet/frame", "sheet_frame", a frame name that only one sheet
    // has (or its sheet's own name), or a sheet's name (its first frame). nullptr when nothing matches.
    const FrameInfo* find(std::string_view name) const;
    // The frames of a sheet in their order (the text's icon set is the "icons" sheet).
    std::vector<const FrameInfo*> framesOf(std::string_view sheet) const;

private:
    std::string folder_;
    std::vector<SheetInfo> sheets_;
    std::vector<FrameInfo> frames_;
    std::map<std::string, int, std::less<>> byQualified_; // "sheet/frame"
    std::map<std::string, int, std::less<>> byFrame_;     // unique frame names; -1 when several sheets have it
    std::map<std::string, int, std::less<>> bySheet_;     // first frame of a sheet
    mutable std::map<std::string, int, std::less<>> resolved_;
};

} // namespace lw::engine::sdl
