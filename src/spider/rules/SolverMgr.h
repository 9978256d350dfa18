#pragma once
// The solver's manager: starts the certified-deal store, polls the solver's
// thread every frame (completions run here, on the main thread), tells the
// winning-line hint when the position changed, and registers the automation
// command `solve`. Stops the thread when the managers go.

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class SolverMgr final : public GameCoreBase, public ITime {
 public:
  SolverMgr();
  ~SolverMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;
};
