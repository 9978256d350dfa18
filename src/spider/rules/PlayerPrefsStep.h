#pragma once
// The saved game: the whole store as one JSON text under "SuperCard01",
// written within three seconds of a recorded move, read back at start.
//
//   {"target":[{"_id":12,"_slot":0,"_show":false,"_status":1,"_type":2},...]}
//
// Records in store order (list by list in key-creation order, each list from
// position 0); reading appends each to key _type * 100 + max(_slot, 0).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TimeMgr.h"
#include "spider/rules/Cards01.h"

class PlayerPrefsStep {
 public:
  static constexpr const char* kKey = "SuperCard01";

  // One saved record.
  struct Record {
    int _id = -1;
    int _slot = -1;
    bool _show = false;
    int _status = 0;
    int _type = 0;
  };

  static inline std::vector<Record> _Cards;  // the flat list written or read
  static inline TimeEventRef _Timer;
  static inline bool _Refresh = false;

  // Request a save (the 3000 ms timer writes it).
  static void SetHistory();
  // The timer's tick.
  static void OnTick();
  // Write a requested save now instead of at the next tick (focus lost,
  // background, quit: the process may not live to see the tick).
  static void SavePending();
  // Write the saved game now (when a store exists).
  static void Refresh();
  // No saved game (and no pending save: a game already cleared must not be
  // written again by a request made before).
  static void Clear();
  // Restore the saved game into the store; false when there is none or it
  // is damaged (the store is then left as it was).
  static bool LoadHistory();

  // The text of a store; with a winnable deal's certificate (DealCertifier)
  // it is kept beside the records as "certificate". Older texts have none,
  // and older readers skip it.
  static std::string ToJson(const Cards01& cards, const std::string& certificate = "");
  // The certificate a text carries, "" when none.
  static std::string CertificateOf(std::string_view text);
  // The records of a text, or nullopt when it is damaged: not the expected
  // JSON, not 104 records, an id not each of 0..103 exactly once, an area
  // outside stock/columns/collect piles or a slot outside that area.
  static std::optional<std::vector<Record>> Parse(std::string_view text);
  // A store built from parsed records.
  static Cards01::Ptr Build(const std::vector<Record>& records);

  static void Reset();
};
