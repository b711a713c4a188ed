/*
 * Turns index.json into flat lists of sheets and frames, with maps from names to positions in the
 * frame list, and answers lookups from them. load fills everything in file order; find tries the
 * maps from the most exact name to the loosest and remembers the answer. The pointers given out
 * point into the frame list, so they last only until the next load.
 */
#include "engine/sdl/assets.h"

#include "engine/asset_file.h"

#include <nlohmann/json.hpp>

namespace lw::engine::sdl {

bool AssetIndex::load(std::string folder, std::string& error) {
    *this = AssetIndex{};
    folder_ = std::move(folder);
    AssetBytes file = readAsset(folder_, "index.json");
    if (!file) {
        error = "no art index (index.json: " + file.error + ")";
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(file.bytes.data());
    // The last argument makes bad JSON come back as a discarded value instead of an exception, as
    // this runs outside the try below.
    nlohmann::json j = nlohmann::json::parse(text, text + file.bytes.size(), nullptr, false);
    if (j.is_discarded() || !j.contains("images") || !j["images"].is_array()) {
        error = "index.json in " + folder_ + " is not an art index";
        return false;
    }
    // A missing name, file or frames list, or a value of the wrong type, throws and drops the
    // whole index, not just that entry.
    try {
        for (auto& im : j["images"]) {
            SheetInfo s;
            s.name = im.at("name").get<std::string>();
            s.file = im.at("file").get<std::string>();
            s.width = im.value("width", 0);
            s.height = im.value("height", 0);
            s.wrap = im.value("wrap", false);
            int sheet = int(sheets_.size());
            sheets_.push_back(s);
            bool first = true;
            for (auto& fr : im.at("frames")) {
                FrameInfo f;
                f.sheet = sheet;
                f.x = fr.value("x", 0);
                f.y = fr.value("y", 0);
                f.w = fr.value("w", 0);
                f.h = fr.value("h", 0);
                // Without a pivot the frame stands on its bottom centre: 32x48 gives (16, 48),
                // with y down.
                f.pivotX = fr.value("pivotX", f.w * 0.5f);
                f.pivotY = fr.value("pivotY", float(f.h));
                if (fr.contains("slice") && fr["slice"].is_array() && fr["slice"].size() == 4)
                    f.slice = std::array<int, 4>{fr["slice"][0].get<int>(), fr["slice"][1].get<int>(),
                                                 fr["slice"][2].get<int>(), fr["slice"][3].get<int>()};
                std::string frameName = fr.at("name").get<std::string>();
                int index = int(frames_.size());
                frames_.push_back(f);
                // When a sheet repeats a frame name, the later frame wins.
                byQualified_[s.name + "/" + frameName] = index;
                auto [it, fresh] = byFrame_.emplace(frameName, index);
                // A second use of the name marks it ambiguous for good: later ones find the -1
                // entry and leave it so.
                if (!fresh) it->second = -1;
                // A sheet without frames gets no entry, so its bare name finds nothing.
                if (first) bySheet_[s.name] = index;
                first = false;
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // The message is built first because the reset clears folder_.
        error = "index.json in " + folder_ + ": " + e.what();
        *this = AssetIndex{};
        return false;
    }
    return true;
}

const FrameInfo* AssetIndex::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (auto it = resolved_.find(name); it != resolved_.end())
        return it->second >= 0 ? &frames_[std::size_t(it->second)] : nullptr;
    auto lookup = [&]() -> int {
        if (auto it = byQualified_.find(name); it != byQualified_.end()) return it->second;
        // A sheet with a frame of its own name ("balloon/balloon") before a frame that several sheets share.
        std::string self = std::string(name) + "/" + std::string(name);
        if (auto it = byQualified_.find(self); it != byQualified_.end()) return it->second;
        // An ambiguous name is not an answer here; it falls through to the looser rules.
        if (auto it = byFrame_.find(name); it != byFrame_.end() && it->second >= 0) return it->second;
        // "player_red_idle_0": the longest sheet name that starts it, then the frame.
        for (std::size_t cut = name.size(); cut-- > 1;) {
            // Cuts move from right to left, trying "player_red_idle/0", then "player_red/idle_0",
            // then "player/red_idle_0". The loop ends before position 0, so the sheet part is
            // never empty.
            if (name[cut] != '_') continue;
            std::string q = std::string(name.substr(0, cut)) + "/" + std::string(name.substr(cut + 1));
            if (auto it = byQualified_.find(q); it != byQualified_.end()) return it->second;
        }
        if (auto it = bySheet_.find(name); it != bySheet_.end()) return it->second;
        return -1;
    };
    int found = lookup();
    // Misses are kept as -1 too, so an unknown name asked for again skips the search.
    resolved_.emplace(std::string(name), found);
    return found >= 0 ? &frames_[std::size_t(found)] : nullptr;
}

std::vector<const FrameInfo*> AssetIndex::framesOf(std::string_view sheet) const {
    std::vector<const FrameInfo*> out;
    for (std::size_t s = 0; s < sheets_.size(); ++s)
        if (sheets_[s].name == sheet)
            for (auto& f : frames_)
                if (f.sheet == int(s)) out.push_back(&f);
    return out;
}

} // namespace lw::engine::sdl
