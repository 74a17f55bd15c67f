// The automatic player's gestures as a test hook (see the header).
#include "app/game/autoplay/AutoplayHook.h"

#include "app/game/HookJson.h"
#include "app/game/autoplay/AutoplayPilot.h"
#include "engine/Engine.h"
#include "engine/TestHooks.h"

namespace game::autoplay {

// The answer's shape is settled by a single call to the pilot's next(). Points are turned into
// page points before the switch, though just tap and drag send them.
void addAutoplayHook(engine::Engine& engine) {
    engine::Engine* e = &engine;
    engine::TestHooks::of(engine).add("autoplay", [e] {
        using namespace hook_json;
        const PageFrame page = PageFrame::of(engine::TestHooks::of(*e), float(e->screen().height()));
        AutoplayPilot& brain = AutoplayPilot::of(*e);
        // Asked once and kept: a second call would move the pilot on again and lose this gesture.
        const Gesture g = brain.next();
        const engine::Vec2 from = page.point(g.from);
        const engine::Vec2 to = page.point(g.to);
        switch (g.kind) {
        case Gesture::Kind::Tap:
            return "{\"gesture\":\"tap\",\"x\":" + number(from.x) + ",\"y\":" + number(from.y) + "}";
        case Gesture::Kind::Drag:
            return "{\"gesture\":\"drag\",\"x\":" + number(from.x) + ",\"y\":" + number(from.y) +
                   ",\"toX\":" + number(to.x) + ",\"toY\":" + number(to.y) + ",\"steps\":" + std::to_string(g.steps) +
                   "}";
        case Gesture::Kind::Done:
            // Read after next(), which has filed the closing level by then, so a run given up
            // answers with its reason.
            return std::string("{\"gesture\":\"done\",\"finished\":") + boolean(brain.report().finished) +
                   ",\"line\":" + quoted(autoplayLine(brain.report())) + "}";
        case Gesture::Kind::Wait:
            break;
        }
        // The explicit string keeps the lambda's deduced return type the same on all paths; a bare
        // literal would not compile beside the others.
        return std::string("{\"gesture\":\"wait\"}");
    });
}

}  // namespace game::autoplay
