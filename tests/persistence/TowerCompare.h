// Compares two towers member by member, stored members only, and checks
// that their sharing is the same: every shared record of one tower
// corresponds to exactly one record of the other, in both directions.
// Answers the first difference as text, or an empty text when equal.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "model/Tower.h"

namespace game::testing {

class TowerCompare {
public:
    std::string difference;

    bool towers(const Tower& a, const Tower& b);

private:
    template <class T>
    bool same(const T& x, const T& y, const std::string& what) {
        if (x == y) return true;
        std::ostringstream s;
        s << what << " differs";
        return differ(s.str());
    }
    bool differ(const std::string& what) {
        if (difference.empty()) difference = what;
        return false;
    }
    // The sharing check: a and b must stand for each other wherever met.
    bool identity(const void* a, const void* b, const std::string& what) {
        if (!a || !b) return same(a == nullptr, b == nullptr, what + " (presence)");
        auto [ia, newA] = aToB_.emplace(a, b);
        auto [ib, newB] = bToA_.emplace(b, a);
        if (ia->second != b || ib->second != a) return differ(what + " is shared differently");
        return true;
    }

    bool coordinates(const Coordinates& a, const Coordinates& b, const std::string& what) {
        return same(a.X, b.X, what + ".X") && same(a.Y, b.Y, what + ".Y") && same(a.Z, b.Z, what + ".Z");
    }
    bool coordinates(const CoordinatesRef& a, const CoordinatesRef& b, const std::string& what) {
        if (!identity(a.get(), b.get(), what)) return false;
        return !a || coordinates(*a, *b, what);
    }
    bool control(const ElevatorControlRef& a, const ElevatorControlRef& b, const std::string& what);
    bool controls(const std::vector<ElevatorControlRef>& a, const std::vector<ElevatorControlRef>& b,
                  const std::string& what);
    bool points(const std::vector<TopPoint>& a, const std::vector<TopPoint>& b, const std::string& what);
    bool function(const Function& a, const Function& b, const std::string& what);
    bool field(const Field& a, const Field& b, const std::string& what);

    std::map<const void*, const void*> aToB_;
    std::map<const void*, const void*> bToA_;
};

}  // namespace game::testing
