/*
 * Saves the card store as JSON text and rebuilds it at load. SetHistory only raises _Refresh; the
 * timer, or the pending writer registered with PlayerPrefsMgr, then has OnTick write the whole
 * store, so several moves between ticks cost one write. LoadHistory goes the other way: Parse
 * checks the complete text before Build makes a card, so a rejected text leaves the board alone. A
 * certificate travels in the same text but is checked separately, and losing it does not lose the
 * game.
 */
#include "spider/rules/PlayerPrefsStep.h"

#include <array>

#include <nlohmann/json.hpp>

#include "data/PlayerPrefsMgr.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/DealCertifier.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/solver/LineChecker.h"

namespace {
// A saved game is about 7 KB; anything far larger is not one.
constexpr size_t kMaxText = 64 * 1024;
// Two levels are the format; extra members may nest a little.
constexpr int kMaxDepth = 8;

// Leaves out untouched on failure. The range is tested before the cast, so 4294967296 is refused
// instead of being narrowed to 0.
bool ReadInt(const nlohmann::ordered_json& record, const char* name, int& out) {
  auto it = record.find(name);
  if (it == record.end() || !it->is_number_integer()) return false;
  const auto value = it->get<long long>();
  if (value < -1000000 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}
}  // namespace

void PlayerPrefsStep::SetHistory() {
  _Refresh = true;
  // Lives as long as the process and is not cleared by Reset, so the writer is added once even
  // when the timer is created again.
  static bool registered = false;
  if (!registered) {
    PlayerPrefsMgr::AddPendingWriter(kKey, [] { SavePending(); });
    registered = true;
  }
  if (_Timer) return;
  _Timer = TimeMgr::AddInterEvent([](int, float) { OnTick(); }, 3000, -1);
  if (_Timer) _Timer->WakesWhen = [] { return _Refresh; };
}

void PlayerPrefsStep::OnTick() {
  // Shared by the timer and SavePending: whichever comes first does the write, and the other finds
  // the flag down. The request is also dropped when Refresh finds no store.
  if (!_Refresh) return;
  Refresh();
  _Refresh = false;
}

void PlayerPrefsStep::SavePending() { OnTick(); }

std::string PlayerPrefsStep::ToJson(const Cards01& cards, const std::string& certificate) {
  nlohmann::ordered_json target = nlohmann::ordered_json::array();
  for (const auto& entry : cards) {
    // No position is stored: a card's place in its list is carried only by the order of the array,
    // so records must not be sorted or regrouped here.
    for (const CardInfo01* card : entry.list) {
      nlohmann::ordered_json record;
      record["_id"] = card->_id;
      record["_slot"] = card->_slot;
      record["_show"] = card->_show;
      record["_status"] = static_cast<int>(card->_status);
      record["_type"] = static_cast<int>(card->_type);
      target.push_back(std::move(record));
    }
  }
  nlohmann::ordered_json root;
  root["target"] = std::move(target);
  if (!certificate.empty()) {
    // With exceptions off, a bad certificate yields a discarded value and is left out, while the
    // cards are still saved. It is nested as JSON, not as a string, because CertificateOf accepts
    // only an object.
    auto parsed = nlohmann::ordered_json::parse(certificate, nullptr, false);
    if (!parsed.is_discarded()) root["certificate"] = std::move(parsed);
  }
  return root.dump();
}

void PlayerPrefsStep::Refresh() {
  if (!CardCore01::_Cards) return;
  _Cards.clear();
  for (const auto& entry : *CardCore01::_Cards)
    for (const CardInfo01* card : entry.list)
      _Cards.push_back(
          Record{card->_id, card->_slot, card->_show, static_cast<int>(card->_status), static_cast<int>(card->_type)});
  PlayerPrefsMgr::SetString(
      kKey, ToJson(*CardCore01::_Cards, DealCertifier::_Current ? DealCertifier::_Current->ToJson() : std::string()));
}

void PlayerPrefsStep::Clear() {
  _Refresh = false;
  // The empty text is what LoadHistory takes as no saved game.
  PlayerPrefsMgr::SetString(kKey, "");
}

std::optional<std::vector<PlayerPrefsStep::Record>> PlayerPrefsStep::Parse(std::string_view text) {
  // Both limits are tested before parsing, so an oversized or deeply nested text never becomes a
  // JSON tree.
  if (text.empty() || text.size() > kMaxText || !engine::JsonNestingWithin(text, kMaxDepth)) return std::nullopt;
  const auto root = nlohmann::ordered_json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  const auto target = root.find("target");
  if (target == root.end() || !target->is_array() || target->size() != CardArea::CardCount) return std::nullopt;

  std::vector<Record> records;
  records.reserve(CardArea::CardCount);
  std::array<bool, CardArea::CardCount> seen{};
  for (const auto& item : *target) {
    if (!item.is_object()) return std::nullopt;
    Record r;
    if (!ReadInt(item, "_id", r._id) || !ReadInt(item, "_slot", r._slot) || !ReadInt(item, "_status", r._status) ||
        !ReadInt(item, "_type", r._type))
      return std::nullopt;
    const auto show = item.find("_show");
    if (show == item.end() || !show->is_boolean()) return std::nullopt;
    r._show = show->get<bool>();
    // With exactly CardCount records, ids in range and no repeats, each card is present once; a
    // second id 12 would mean another card is missing. The range test must stand before the
    // lookup, as it guards the index into seen.
    if (r._id < 0 || r._id >= CardArea::CardCount || seen[static_cast<size_t>(r._id)]) return std::nullopt;
    seen[static_cast<size_t>(r._id)] = true;
    // Build casts this number straight to STATUS, so the bounds have to be enforced here.
    if (r._status < static_cast<int>(STATUS::NONE) || r._status > static_cast<int>(STATUS::SHOW_MASK_CLOSE))
      return std::nullopt;
    switch (r._type) {
      case CardArea::Deal:
        // Both slots are valid for the stock, since -1 and 0 lead to the same list key.
        if (r._slot < -1 || r._slot > 0) return std::nullopt;
        break;
      case CardArea::DeskTop:
        if (r._slot < 0 || r._slot >= CardArea::Columns) return std::nullopt;
        break;
      case CardArea::Collect:
        if (r._slot < 0 || r._slot >= CardArea::CollectPiles) return std::nullopt;
        break;
      default: return std::nullopt;
    }
    records.push_back(r);
  }
  return records;
}

std::string PlayerPrefsStep::CertificateOf(std::string_view text) {
  if (text.empty() || text.size() > kMaxText || !engine::JsonNestingWithin(text, kMaxDepth)) return "";
  const auto root = nlohmann::ordered_json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return "";
  const auto it = root.find("certificate");
  return it == root.end() || !it->is_object() ? "" : it->dump();
}

// Checks nothing itself and relies on Parse for valid areas, slots and statuses. Cards are
// appended in record order, which restores each list from position 0 upward.
Cards01::Ptr PlayerPrefsStep::Build(const std::vector<Record>& records) {
  Cards01::Ptr cards = Cards01::New();
  for (const Record& r : records) {
    CardInfo01* card = CardInfo01::Get();
    card->_id = r._id;
    card->_slot = r._slot;
    card->_show = r._show;
    card->_status = static_cast<STATUS>(r._status);
    card->_type = static_cast<CARD_TYPE>(r._type);
    cards->Add(CardCore01::_Key(r._type, r._slot), card);
  }
  return cards;
}

bool PlayerPrefsStep::LoadHistory() {
  // Comes before the early returns, so the statistics are loaded even when there is no usable
  // saved game.
  PlayerPrefsGame::GameData();
  const std::string text = PlayerPrefsMgr::GetString(kKey);
  if (text.empty()) return false;
  auto records = Parse(text);
  if (!records) {
    // The first save of the new deal replaces the key: keep the text for a
    // later look instead of losing it, as the statistics do.
    const std::string backup = std::string(kKey) + "_damaged";
    PlayerPrefsMgr::SetString(backup, text);
    engine::Log::Warning("PlayerPrefsStep: the saved game is damaged and is ignored; its text is kept under " + backup);
    return false;
  }
  // Nothing below can reject the text any more, so the current game may be replaced from here on.
  _Cards = std::move(*records);
  CardPools::Clear();
  CardCore01::_Cards = Build(_Cards);
  for (auto& entry : *CardCore01::_Cards)
    for (CardInfo01* card : entry.list) CardPools::Set(card);
  CardPath::ClearStack();
  CardCore01::_OldCards.reset();
  // Must follow the new store and precede the certificate test, which compares its suits with
  // _ColorType.
  CardCore01::RefreshColorType();
  // The deal's certificate, when the text has one and it still holds.
  DealCertifier::_Old.reset();
  DealCertifier::_Current = DealCertificate::FromJson(CertificateOf(text));
  // A certificate for another suit count, or one that fails its own check, is dropped; the
  // restored game goes on without it.
  if (DealCertifier::_Current && (DealCertifier::_Current->suits != solver::SuitsOf(CardCore01::_ColorType) ||
                                  !DealCertifier::_Current->Holds())) {
    engine::Log::Warning("PlayerPrefsStep: the saved game's certificate does not hold and is dropped");
    DealCertifier::_Current.reset();
  }
  CardCore01::_Start = true;
  CardCore01::_CanUpdateTime = false;
  return true;
}

void PlayerPrefsStep::Reset() {
  // A save still waiting is discarded, not written; call SavePending first if it matters.
  // Releasing the timer lets the next SetHistory create a new one.
  _Refresh = false;
  if (_Timer) _Timer->Destroy();
  _Timer.reset();
  _Cards.clear();
}
