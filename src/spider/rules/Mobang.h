#pragma once
// The magic wand: takes one complete king-to-ace run of one colour out of the
// columns, wherever its cards lie, and puts it on a collect pile.

#include <map>
#include <vector>

#include "core/GameCoreBase.h"
#include "spider/rules/CardInfo01.h"

class Mobang final : public GameCoreBase {
 public:
  static inline Mobang* _Inst = nullptr;

  Mobang();
  ~Mobang() override;
  void InitSubMgr() override;

  // CARD01_MOBANG: use a wand, or open the wand shop first.
  IMsgRst* OnMobang(IMsg* msg);
  // CARD01_MOBANG_END: the collect animation has ended.
  IMsgRst* OnMobangEnd(IMsg* msg);

  // The wand button (or the no-moves window).
  static void Use();
  // The action; answers false when it fell back to the hint or was refused.
  static bool Action();
  // Move the chosen cards to the first empty collect pile.
  static void End();

  // The thirteen cards a wand would take now, king first (empty when none:
  // too few cards of any colour in the columns, or a rank missing).
  static std::vector<const CardInfo01*> Choose(int& color);

  static inline std::vector<std::pair<int, std::vector<const CardInfo01*>>> _Datas;  // colour -> cards
  static inline std::vector<int> _Array;  // ids of the chosen cards, king first
  static inline int _Color = -1;
  static inline bool _StartTween = false;  // a wand action is running

  static void Reset();

 private:
  // What the running action spent, so a wand that could not collect is given back.
  enum class Spent { None, Free, Owned };
  static inline Spent _Spent = Spent::None;
  static void GiveBack();
};
