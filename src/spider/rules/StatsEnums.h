#pragma once
// Enumerations owned by the statistics and settings side of the Spider engine.
// Their values are persisted or travel as message payloads: never renumber.

// Suit count of a game ("_CardColor", "CUR_START_STATUS").
enum class COLOR_TYPE : int { ONE = 0, TWO = 1, FOUR = 2 };

// Payload of the `Setting` message sent by the settings window after a change.
enum class SETTING_STATUS : int { HAND = 0, LOCK_SCREEN = 1, SHOW_TIME = 2 };

// Payload of `RED_SYS`: which red marker of the game window to refresh.
enum class REDSYS : int { TASK = 0, CHALLENGE = 1 };

// Any stored int outside 0..2 plays as one suit, like the default.
constexpr COLOR_TYPE ToColorType(int stored) {
  return stored == 1 ? COLOR_TYPE::TWO : stored == 2 ? COLOR_TYPE::FOUR : COLOR_TYPE::ONE;
}
