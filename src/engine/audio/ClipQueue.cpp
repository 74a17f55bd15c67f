// Clip making in pieces, under a wall-clock budget. Must not block for more
// than one piece past the budget.
#include "engine/audio/ClipQueue.h"

#include <algorithm>
#include <chrono>

namespace engine {

void ClipQueue::add(const std::string& name, Maker maker) {
    // A name whose maker gave null counts as made too, so it can't be queued again.
    if (made_.count(name) != 0 || !maker) return;
    const bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.name == name; });
    if (!queued) queue_.push_back(Queued{name, std::move(maker)});
}

bool ClipQueue::piece(std::deque<Queued>::iterator at) {
    // The maker must not add to the queue, since growing the deque would invalidate `at`.
    std::optional<AudioClipPtr> clip = at->maker();
    // An empty optional means more pieces remain; one holding null is a finished result and is
    // stored.
    if (!clip) return false;
    if (device_ != nullptr && *clip) device_->prepare(*clip);
    // Stored before the erase, which destroys the name read here.
    made_[at->name] = std::move(*clip);
    queue_.erase(at);
    return true;
}

bool ClipQueue::work(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(std::max(seconds, 0.0)));
    while (!queue_.empty()) {
        piece(queue_.begin());
        // Checked after a piece, so a budget of 0 still makes one piece of progress.
        if (Clock::now() >= until) break;
    }
    return queue_.empty();
}

AudioClipPtr ClipQueue::get(const std::string& name) {
    auto made = made_.find(name);
    if (made != made_.end()) return made->second;
    auto at = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.name == name; });
    if (at == queue_.end()) return nullptr;
    // An unfinished piece leaves the queue untouched, so `at` stays valid until the finishing call
    // erases it.
    while (!piece(at)) {
    }
    return made_.at(name);
}

}  // namespace engine
