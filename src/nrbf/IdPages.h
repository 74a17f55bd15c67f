// A reader's entries by object id, for the ids from 1 to a limit set once
// from what the stream can hold (a few bytes a record): the directory is
// sized once, and each page of entries is made when an id in it is first
// met. Memory follows the ids the stream uses, nothing is copied as the
// table fills, and entries never move. Ids far apart cost a page each, so
// the caller counts pageBytes against its budget before it makes one. A
// page all of whose entries the caller has settled (settle()) may be let
// go (release()), keeping only the few entries the caller still needs, in
// a sorted list of the page's own; its other ids read as released.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace nrbf {

template <class Entry>
class IdPages {
public:
    static constexpr std::size_t PageBits = 10;
    static constexpr std::size_t PageEntries = std::size_t{1} << PageBits;
    static constexpr std::size_t pageBytes = PageEntries * sizeof(Entry);

    // An entry a released page keeps, by its place in the page.
    using Kept = std::pair<std::uint16_t, Entry>;

    explicit IdPages(std::size_t limit)
        : limit_(limit), pages_(limit / PageEntries + 1), settled_(pages_.size(), 0), kept_(pages_.size()) {}

    std::size_t limit() const { return limit_; }
    std::size_t directoryBytes() const {
        return pages_.size() * (sizeof(pages_[0]) + sizeof(settled_[0]) + sizeof(kept_[0]));
    }

    // For an id from 1 to the limit: its entry, or null while its page is
    // not made or once it is released.
    Entry* find(std::size_t id) const {
        const std::unique_ptr<Entry[]>& page = pages_[id >> PageBits];
        return page ? &page[id & (PageEntries - 1)] : nullptr;
    }
    // Its entry, its page made (of value-initialised entries) when needed;
    // not for a released page.
    Entry& make(std::size_t id) {
        std::unique_ptr<Entry[]>& page = pages_[id >> PageBits];
        if (!page) page = std::make_unique<Entry[]>(PageEntries);
        return page[id & (PageEntries - 1)];
    }

    // Counts one more entry of the id's page as settled, each entry once:
    // true when that was the page's last.
    bool settle(std::size_t id) { return ++settled_[id >> PageBits] == PageEntries; }
    bool released(std::size_t id) const { return settled_[id >> PageBits] == PageEntries && !pages_[id >> PageBits]; }
    // The entries of a settled id's page, from the page's first id on.
    const Entry* page(std::size_t id) const { return pages_[id >> PageBits].get(); }
    // Lets the page go, keeping `kept` (in the order of their places).
    void release(std::size_t id, std::vector<Kept> kept) {
        pages_[id >> PageBits].reset();
        kept_[id >> PageBits] = std::move(kept);
    }
    // For an id of a released page: the entry it kept, or null.
    Entry* kept(std::size_t id) {
        std::vector<Kept>& kept = kept_[id >> PageBits];
        const auto place = static_cast<std::uint16_t>(id & (PageEntries - 1));
        const auto at = std::lower_bound(kept.begin(), kept.end(), place,
                                         [](const Kept& k, std::uint16_t p) { return k.first < p; });
        return at != kept.end() && at->first == place ? &at->second : nullptr;
    }

private:
    std::size_t limit_;
    std::vector<std::unique_ptr<Entry[]>> pages_;
    std::vector<std::uint16_t> settled_;
    std::vector<std::vector<Kept>> kept_;
};

}  // namespace nrbf
