/*
 * Connects the winning-line hint to the game: messages only mark the position as changed, and the
 * frame update does the real work later. Each frame delivers finished work from the solver's
 * thread, then lets the hint look at the table.
 */
#include "spider/rules/SolverMgr.h"

#include "engine/Automation.h"
#include "spider/rules/DealCertifier.h"
#include "spider/rules/SolverWorker.h"
#include "spider/rules/WinningLine.h"

namespace {

nlohmann::json MovesJson(const std::vector<solver::Move>& moves) {
  nlohmann::json out = nlohmann::json::array();
  for (const solver::Move& m : moves) {
    if (m.IsDeal())
      out.push_back({{"deal", true}});
    else
      out.push_back({{"from", m.from}, {"to", m.to}, {"count", m.count}});
  }
  return out;
}

}  // namespace

SolverMgr::SolverMgr() {
  engine::Automation::Register("solve", [](const std::vector<std::string>& args) -> nlohmann::json {
    if (!args.empty()) throw engine::AutomationError("usage: solve");
    // What the W key shows, after waiting (in real time) for the search of
    // the position on the table to end.
    const WinningLine::Answer a = WinningLine::Wait(WinningLine::kBudgetMs / 1000.0 + 5.0);
    // Show runs after the wait, so it can present the answer just obtained; the JSON below uses
    // the copy taken before it.
    WinningLine::Show();
    return {{"result", WinningLine::StateName(a.state)},
            {"moves", MovesJson(a.moves)},
            {"source", a.fromCertificate ? "certificate" : "search"},
            {"certified", DealCertifier::_Current.has_value()}};
  });
}

SolverMgr::~SolverMgr() { SolverWorker::Stop(); }

void SolverMgr::InitSubMgr() {
  // The handler sets a flag and no more, so several messages within one frame lead to a single
  // look at the table.
  auto changed = [](IMsg*) -> IMsgRst* {
    WinningLine::Changed();
    return nullptr;
  };
  Bind(MsgID::CARD01_STEP, changed);
  Bind(MsgID::CARD01_REFRESH, changed);
  DealCertifier::Start();
}

void SolverMgr::OnUpdate(int) {
  // Polling comes first, so a finished answer is stored before OnUpdate can post a search that
  // replaces it.
  SolverWorker::Poll();
  WinningLine::OnUpdate();
}
