// The text vocabulary shared by cell decoding, the tower file, floor drawing
// and play: the names of the pieces a cell lists (each the asset
// "Prefabs/" + name) and the stop types of the machines. Texts are compared
// exactly, case included. Vocabulary only: no rules live here.
#pragma once

#include <array>
#include <string_view>

namespace game::pieces {

inline constexpr std::string_view cube = "cube";
inline constexpr std::string_view flatGround = "flatGround";
inline constexpr std::string_view Stairs = "Stairs";
inline constexpr std::string_view StairsAngular = "StairsAngular";
inline constexpr std::string_view RewerseStairsAngular = "RewerseStairsAngular";
inline constexpr std::string_view Gift = "Gift";
inline constexpr std::string_view GiftSpecial = "GiftSpecial";
inline constexpr std::string_view ElevatorPlatform = "ElevatorPlatform";
inline constexpr std::string_view ElevatorKlatka = "ElevatorKlatka";
inline constexpr std::string_view BasenZapadnia = "BasenZapadnia";
inline constexpr std::string_view Zapadnia = "Zapadnia";
inline constexpr std::string_view Magnes = "Magnes";
inline constexpr std::string_view MagnesPsymbol = "MagnesPsymbol";
inline constexpr std::string_view Arrow = "Arrow";
inline constexpr std::string_view WaterStart = "WaterStart";
inline constexpr std::string_view WaterOnly = "WaterOnly";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view WaterEffect = "WaterEffect";
inline constexpr std::string_view Basen = "Basen";
inline constexpr std::string_view WaterInBasen = "WaterInBasen";
inline constexpr std::string_view Drabina = "Drabina";
inline constexpr std::string_view Drabina4ways = "Drabina4ways";
inline constexpr std::string_view Stop = "Stop";

// Every name a cell's list may hold.
inline constexpr std::array<std::string_view, 23> All{
    cube,   flatGround, Stairs, StairsAngular, RewerseStairsAngular, Gift,         GiftSpecial, ElevatorPlatform,
    ElevatorKlatka, BasenZapadnia, Zapadnia, Magnes, MagnesPsymbol, Arrow, WaterStart, WaterOnly, Water, WaterEffect,
    Basen, WaterInBasen, Drabina, Drabina4ways, Stop};

// The parent under which floor drawing groups the tappable machine pieces.
inline constexpr std::string_view ClickableArea = "CLICABLEarea";

}  // namespace game::pieces

namespace game::stops {

inline constexpr std::string_view ELEVATOR = "ELEVATOR";
inline constexpr std::string_view RIVERstart = "RIVERstart";
inline constexpr std::string_view BASEN = "BASEN";
inline constexpr std::string_view MAGNES = "MAGNES";
inline constexpr std::string_view MAGNESplatform = "MAGNESplatform";
inline constexpr std::string_view ELEVATORmagnesPlatform = "ELEVATORmagnesPlatform";
inline constexpr std::string_view ELEVATORzapadnia = "ELEVATORzapadnia";
inline constexpr std::string_view ELEVATORbasen = "ELEVATORbasen";
inline constexpr std::string_view ELEVATORmagneszapadnia = "ELEVATORmagneszapadnia";
inline constexpr std::string_view ELEVATORbasenzapadnia = "ELEVATORbasenzapadnia";
inline constexpr std::string_view ELEVATORmagnesbasen = "ELEVATORmagnesbasen";
inline constexpr std::string_view DRABINA = "DRABINA";
inline constexpr std::string_view PLATFORMstart = "PLATFORMstart";
inline constexpr std::string_view PLATFORMend = "PLATFORMend";

}  // namespace game::stops
