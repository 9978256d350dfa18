#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "data/TableBaseManager.h"

// Wand packs of the magic-wand shop.
class MagicShop final : public TableBase {
 public:
  int ID = 0;
  int Count = 0;  // wands in the pack
  int Coin = 0;   // price in coins; 0 = the video pack
  int Key() const override { return ID; }
  static const TableType& Type();
};

// Sound clips by the name senders use.
class Sound final : public TableBase {
 public:
  int ID = 0;
  std::string Name;
  std::string URL;  // resource path of the clip ("Sound/xxx", extension optional)
  int Key() const override { return ID; }
  static const TableType& Type();
};

// Tasks and achievements.
class Task final : public TableBase {
 public:
  int ID = 0;
  std::string Name;
  std::string Desc;  // text key with {0}
  int bType = 0;     // TaskType
  int StarNum = 0;
  int IsDaily = 0;
  int Reward = 0;
  int IntParams = 0;
  std::string StrParams;
  int UICoexist = 0;
  int lv = 0;
  std::string achievement;
  int Key() const override { return ID; }
  static const TableType& Type();
};

// Card themes: ID within its kind, Index the kind (face, back, table).
class Theme final : public TableBase {
 public:
  int ID = 0;
  int Index = 0;
  int Coin = 0;   // price in coins
  int Video = 0;  // above 0: watching a video unlocks it
  // Computed wide and pinned: a row with a huge Index is looked up under
  // an extreme key instead of overflowing into another row's.
  int Key() const override {
    const long long k = static_cast<long long>(ID) + static_cast<long long>(Index) * 100;
    return static_cast<int>(std::clamp<long long>(k, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  static const TableType& Type();
};

class MagicShopManager final : public TableManager<MagicShop, MagicShopManager> {
 public:
  std::string GetTableName() const override { return "magic_shop"; }
};

class SoundManager final : public TableManager<Sound, SoundManager> {
 public:
  std::string GetTableName() const override { return "sound"; }
  using TableManager::GetSingleData;
  // The resource path of the clip of the first record named `name`, when
  // that resource exists and is an audio file; nullopt otherwise.
  static std::optional<std::string> GetSingleData(std::string_view name);
};

class TaskManager final : public TableManager<Task, TaskManager> {
 public:
  std::string GetTableName() const override { return "Task"; }
};

class ThemeManager final : public TableManager<Theme, ThemeManager> {
 public:
  std::string GetTableName() const override { return "theme"; }
};
