#pragma once
// The sounds the engine asks for, by their names in the "sound" table: one
// spelling each, so a renamed clip is found by the compiler, not by a player
// who hears nothing.
namespace Clip {
inline constexpr const char* kMoveCard = "移动牌";
inline constexpr const char* kButton = "通用按钮";
inline constexpr const char* kCannotMove = "不能移动";
inline constexpr const char* kHint = "提示";
inline constexpr const char* kDeal = "发牌";
inline constexpr const char* kUndo = "撤销";
inline constexpr const char* kWand = "魔法棒";
}  // namespace Clip
