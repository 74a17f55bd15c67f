// Named questions a test may put to the running program ("state", ...), each
// answered in plain data (a JSON text) about what a player would see. The
// application registers them; each backend decides whether and how to offer
// them (the web page only when its address asks for them). Screen points in
// the answers are page points: the units the backend's own pointer events
// use (CSS pixels on the web, window pixels on the desktop) with the origin
// at the top-left corner; the backend states its scale here. Must not change
// what the answers look at, and must not keep answers: each is made when
// asked.
#pragma once

#include "engine/Engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TestHooks {
public:
    using Answer = std::function<std::string()>;

    // The engine's hooks, made empty on first use.
    static TestHooks& of(Engine& engine) {
        if (TestHooks* hooks = engine.service<TestHooks>()) return *hooks;
        auto hooks = std::make_shared<TestHooks>();
        engine.setService(hooks);
        return *hooks;
    }

    // Adds (or replaces) the hook of that name.
    void add(const std::string& name, Answer answer) { answers_[name] = std::move(answer); }

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : answers_) all.push_back(entry.first);
        return all;
    }

    // The hook's answer now; "null" when there is no hook of that name.
    std::string ask(const std::string& name) const {
        auto it = answers_.find(name);
        return it == answers_.end() || !it->second ? std::string("null") : it->second();
    }

    // Drawing pixels per page unit (the web page's device pixel ratio); 1
    // where the two agree (headless, a desktop window without scaling).
    void setPixelsPerPageUnit(double pixels) {
        if (pixels > 0.0) pixelsPerPageUnit_ = pixels;
    }
    double pixelsPerPageUnit() const { return pixelsPerPageUnit_; }

private:
    std::map<std::string, Answer> answers_;
    double pixelsPerPageUnit_ = 1.0;
};

}  // namespace engine
