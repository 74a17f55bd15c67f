// A reader's entries by object id, for the ids from 1 to a limit set once
// from what the stream can hold (a few bytes a record): the directory is
// sized once, and each page of entries is made when an id in it is first
// met. Memory follows the ids the stream uses, nothing is copied as the
// table fills, and entries never move. Ids far apart cost a page each, so
// the caller counts pageBytes against its budget before it makes one.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace nrbf {

template <class Entry>
class IdPages {
public:
    static constexpr std::size_t PageBits = 10;
    static constexpr std::size_t PageEntries = std::size_t{1} << PageBits;
    static constexpr std::size_t pageBytes = PageEntries * sizeof(Entry);

    explicit IdPages(std::size_t limit) : limit_(limit), pages_(limit / PageEntries + 1) {}

    std::size_t limit() const { return limit_; }
    std::size_t directoryBytes() const { return pages_.size() * sizeof(pages_[0]); }

    // For an id from 1 to the limit: its entry, or null while its page is
    // not made.
    Entry* find(std::size_t id) const {
        const std::unique_ptr<Entry[]>& page = pages_[id >> PageBits];
        return page ? &page[id & (PageEntries - 1)] : nullptr;
    }
    // Its entry, its page made (of value-initialised entries) when needed.
    Entry& make(std::size_t id) {
        std::unique_ptr<Entry[]>& page = pages_[id >> PageBits];
        if (!page) page = std::make_unique<Entry[]>(PageEntries);
        return page[id & (PageEntries - 1)];
    }

private:
    std::size_t limit_;
    std::vector<std::unique_ptr<Entry[]>> pages_;
};

}  // namespace nrbf
