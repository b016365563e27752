// The loaded module, rendered through libopenmpt, and the timeline of where each of its rows
// starts.
//
// How the play position is derived: the module is rendered in blocks that never cross a multiple
// of `rowGrid` frames. After each block libopenmpt reports the row and order of the last frame it
// rendered; when that differs from the previous block's, a row started inside this grid cell, and
// the timeline records it at the cell's first frame (at most rowGrid frames, 0.7 ms, early). The
// position for a number of heard frames is then the timeline entry of the last heard frame. Because
// the cells are fixed multiples of rowGrid counted from the module's start, the same frame count
// gives the same row however the caller splits the rendering: the device thread in fixed chunks,
// the offline clock in steps of any size.
#include "platform/bassmod_parts.h"

#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <ostream>

static constexpr std::uint64_t rowGrid = 32;

struct RowStart {
    std::uint64_t frame;       // first frame of the grid cell in which the row started
    BassmodPosition position;  // (row << 16) | order
};

struct LoadedModule {
    std::vector<char> bytes;                  // the file, kept to restart from a fresh state
    std::unique_ptr<openmpt::module_ext> player;  // null while not playing
    std::uint64_t rendered = 0;               // frames rendered since the start
    bool ended = false;
    std::uint64_t endFrame = 0;               // first frame after the module's last one
    bool muted = false;                       // every channel silenced, for unheard frames
    std::vector<RowStart> rows;
};

static std::mutex moduleLock;
static std::unique_ptr<LoadedModule> loaded;

// libopenmpt reports its loading troubles on a log stream; the caller only wants a result.
static std::ostream& silentLog() {
    static std::ostream discard(nullptr);
    return discard;
}

static std::unique_ptr<openmpt::module_ext> openModule(const std::vector<char>& bytes) {
    try {
        // Once through, and at the end stop rather than fade: after its end libopenmpt would report
        // the song's first row while fading. No dither, so that the same module renders the same
        // samples on every run (captures are repeatable to the bit).
        auto player = std::make_unique<openmpt::module_ext>(bytes, silentLog());
        player->set_repeat_count(0);
        player->ctl_set_text("play.at_end", "stop");
        player->ctl_set_integer("dither", 0);
        return player;
    } catch (...) {
        return nullptr;
    }
}

// Muted channels are not mixed, but their notes and effects play on: tempo, speed, pattern
// jumps and breaks, so every row still comes at its frame. A third of the mixing's time.
static void muteChannels(openmpt::module_ext& player, bool mute) {
    auto* channels = static_cast<openmpt::ext::interactive*>(
        player.get_interface(openmpt::ext::interactive_id));
    for (std::int32_t channel = 0; channels && channel < player.get_num_channels(); ++channel)
        channels->set_channel_mute_status(channel, mute);
}

static BassmodPosition currentPosition(const openmpt::module& player) {
    const auto row = static_cast<std::uint32_t>(player.get_current_row());
    const auto order = static_cast<std::uint32_t>(player.get_current_order());
    return (row << 16) | (order & 0xFFFFu);
}

bool loadModuleBytes(std::vector<char> bytes) {
    std::unique_ptr<openmpt::module_ext> probe =
        xmFileComplete(bytes) ? openModule(bytes) : nullptr;
    std::lock_guard<std::mutex> hold(moduleLock);
    loaded.reset();
    if (!probe)
        return false;
    loaded = std::make_unique<LoadedModule>();
    loaded->bytes = std::move(bytes);
    return true;
}

void freeModule() {
    std::lock_guard<std::mutex> hold(moduleLock);
    loaded.reset();
}

bool moduleLoaded() {
    std::lock_guard<std::mutex> hold(moduleLock);
    return loaded != nullptr;
}

// Renders the module, unheard, up to `seconds`. libopenmpt's own seek would be quicker, but it
// times the song in exact ticks while rendering makes each tick a whole number of frames: at 100 s
// the two part by more than half a row. Rendering is what every other run of the demo hears.
static void skipTo(openmpt::module_ext& player, double seconds) {
    auto left = static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds) * bassmodRate));
    if (left == 0)
        return;
    muteChannels(player, true);
    std::int16_t scratch[2 * 1024];
    while (left > 0) {
        const auto frames = static_cast<std::size_t>(std::min<std::uint64_t>(left, 1024));
        if (player.read_interleaved_stereo(bassmodRate, frames, scratch) == 0)
            break;
        left -= frames;
    }
    muteChannels(player, false);
}

void restartModule(double seconds) {
    std::vector<char> bytes;
    {
        std::lock_guard<std::mutex> hold(moduleLock);
        if (!loaded)
            return;
        bytes = loaded->bytes;
    }
    std::unique_ptr<openmpt::module_ext> player = openModule(bytes);
    if (player)
        skipTo(*player, seconds);
    std::lock_guard<std::mutex> hold(moduleLock);
    if (!loaded || !player)
        return;
    loaded->rows.assign(1, RowStart{0, currentPosition(*player)});
    loaded->player = std::move(player);
    loaded->rendered = 0;
    loaded->ended = false;
    loaded->endFrame = 0;
    loaded->muted = false;
}

// Renders one block that stays inside one grid cell, and notes a row that began in it.
static void renderBlock(LoadedModule& module, std::int16_t* out, std::size_t frames, bool heard) {
    std::size_t made = 0;
    if (!module.ended) {
        if (heard == module.muted) {
            module.muted = !heard;
            muteChannels(*module.player, !heard);
        }
        made = module.player->read_interleaved_stereo(bassmodRate, frames, out);
        if (made < frames) {
            module.ended = true;
            module.endFrame = module.rendered + made;
        }
    }
    std::fill(out + 2 * made, out + 2 * frames, std::int16_t{0});
    if (!module.ended) {
        const BassmodPosition position = currentPosition(*module.player);
        if (position != module.rows.back().position)
            module.rows.push_back({module.rendered - module.rendered % rowGrid, position});
    }
    module.rendered += frames;
}

std::uint64_t renderModule(std::int16_t* out, std::size_t frames, bool heard) {
    std::lock_guard<std::mutex> hold(moduleLock);
    if (!loaded || !loaded->player) {
        std::fill(out, out + 2 * frames, std::int16_t{0});
        return 0;
    }
    while (frames > 0) {
        const std::size_t block = static_cast<std::size_t>(
            std::min<std::uint64_t>(frames, rowGrid - loaded->rendered % rowGrid));
        renderBlock(*loaded, out, block, heard);
        out += 2 * block;
        frames -= block;
    }
    return loaded->rendered;
}

std::uint64_t renderedModuleFrames() {
    std::lock_guard<std::mutex> hold(moduleLock);
    return loaded && loaded->player ? loaded->rendered : 0;
}

BassmodPosition modulePositionAfter(std::uint64_t heardFrames) {
    std::lock_guard<std::mutex> hold(moduleLock);
    if (!loaded || !loaded->player)
        return bassmodNoPosition;
    if (loaded->ended && heardFrames > loaded->endFrame)
        return bassmodNoPosition;
    const std::uint64_t lastHeard = heardFrames > 0 ? heardFrames - 1 : 0;
    auto after = std::upper_bound(
        loaded->rows.begin(), loaded->rows.end(), lastHeard,
        [](std::uint64_t frame, const RowStart& start) { return frame < start.frame; });
    return std::prev(after)->position;
}
