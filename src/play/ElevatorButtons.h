// Which of the four machine buttons (magnet, up, down, trapdoor) show at a
// stop, and with which picture. The pictures only show availability; the
// press handlers judge a press on their own. Plain rules over the tower: no
// engine, no scene objects.
#pragma once

#include <string>

#include "model/Tower.h"

namespace game {

namespace button_images {
inline constexpr const char* up = "Prefabs/Buttons/up";
inline constexpr const char* upE = "Prefabs/Buttons/upE";
inline constexpr const char* OFFup = "Prefabs/Buttons/OFFup";
inline constexpr const char* down = "Prefabs/Buttons/down";
inline constexpr const char* downE = "Prefabs/Buttons/downE";
inline constexpr const char* OFFdown = "Prefabs/Buttons/OFFdown";
inline constexpr const char* magnes = "Prefabs/Buttons/magnes";
inline constexpr const char* zapadnia = "Prefabs/Buttons/zapadnia";
}  // namespace button_images

struct ElevatorButton {
    bool shown = false;
    std::string image;  // the sprite to load; empty: keep the one it has
};

struct ElevatorButtons {
    ElevatorButton magnes;
    ElevatorButton up;
    ElevatorButton down;
    ElevatorButton zapadnia;
};

// The buttons for a hero standing at cp: all hidden (pictures kept) where
// the cell holds no machine stop.
ElevatorButtons elevatorButtonsAt(const Tower& tower, const Coordinates& cp);

}  // namespace game
