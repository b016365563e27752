// Decoding of the start-up's pictures ahead of their loads, on a worker thread, in load order.
#include "sprites/picture_decoding.h"
#include "sprites/sprites.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Each file goes through claimed (someone decodes it), ready, taken, in the order of the list.
// The loads take them in the same order; a thread that waits for a slot decodes the next
// unclaimed one meanwhile, so that both cores stay busy. The workers stay at most a few slots
// ahead of the loads: pixels waiting for their upload are memory held twice, and the memory of
// those already uploaded is reused for the next ones.
struct PrefetchSlot {
    std::string fileName;
    bool ready = false;
    DecodedPicture picture;
};

static constexpr size_t slotsAhead = 8;

struct Prefetch {
    std::mutex lock;
    std::condition_variable changed;  // a slot became ready, or was taken
    std::vector<PrefetchSlot> slots;
    size_t nextToClaim = 0;  // first slot that nobody decodes yet; never behind nextToTake
    size_t nextToTake = 0;   // first slot not yet taken by a load
};

// Never released: a worker may still be decoding when the program ends from inside start-up.
static Prefetch* prefetch = nullptr;

// Claims and decodes the next unclaimed slot; false when every slot is claimed. Called and
// returns with the lock held.
static bool decodeNextSlot(std::unique_lock<std::mutex>& held) {
    if (prefetch->nextToClaim == prefetch->slots.size())
        return false;
    PrefetchSlot& slot = prefetch->slots[prefetch->nextToClaim++];
    held.unlock();
    DecodedPicture picture = decodePictureFile(slot.fileName);
    held.lock();
    slot.picture = std::move(picture);
    slot.ready = true;
    prefetch->changed.notify_all();
    return true;
}

static void decodeAhead() {
    std::unique_lock<std::mutex> held(prefetch->lock);
    do
        prefetch->changed.wait(held, [] {
            return prefetch->nextToClaim == prefetch->slots.size() ||
                   prefetch->nextToClaim < prefetch->nextToTake + slotsAhead;
        });
    while (decodeNextSlot(held));
}

void startPictureDecoding(const std::vector<std::string>& fileNames) {
    if (prefetch)
        return;
    prefetch = new Prefetch();
    for (const std::string& fileName : fileNames)
        prefetch->slots.push_back(PrefetchSlot{fileName, false, DecodedPicture()});
    // One core stays with the loading thread, which decodes too while it waits.
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency()) - 1;
    try {
        for (unsigned worker = 0; worker < workers; ++worker)
            std::thread(decodeAhead).detach();
    } catch (const std::system_error&) {
        // Without a worker the loads decode every slot themselves, in order.
    }
}

DecodedPicture takeDecodedPicture(const std::string& fileName) {
    if (!prefetch)
        return decodePictureFile(fileName);
    std::unique_lock<std::mutex> held(prefetch->lock);
    const size_t index = prefetch->nextToTake;
    if (index == prefetch->slots.size() || prefetch->slots[index].fileName != fileName) {
        held.unlock();
        return decodePictureFile(fileName);
    }
    prefetch->nextToTake += 1;
    prefetch->changed.notify_all();
    PrefetchSlot& slot = prefetch->slots[index];
    while (!slot.ready)
        if (!decodeNextSlot(held))
            prefetch->changed.wait(held);
    return std::move(slot.picture);
}
