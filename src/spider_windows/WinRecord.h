#pragma once
// The bookkeeping of a won game, done once, the moment the win is detected:
// the statistics, the daily-challenge day, the win tasks and the coin
// reward are all written before the celebration starts, in the same batch
// that clears the saved game. A kill or a crash during the celebration, the
// results or a coin flight therefore loses neither the win nor the coins,
// and showing the results again pays nothing twice.
struct WinRecord {
  // The reward of a won game's score: score / 30 + 10 (integer division;
  // a score below 0 counts as 0).
  static int Reward(int score);

  // Records the win of the game in progress. Answers false, doing nothing,
  // when this game's win is already recorded.
  static bool Record();
  // The won game the results show; valid after Record().
  static const WinRecord& Last() { return _Last; }
  // The reward's coins reach the counter (its flight landed, or the
  // results closed before it did).
  static void ReleaseReward();
  // Forget the record (tests).
  static void Reset() { _Last = WinRecord{}; }

  bool valid = false;
  int score = 0;
  int moves = 0;
  int seconds = 0;
  int reward = 0;
  // The best score of the suit count, this win included.
  int best = 0;
  bool challenge = false;
  // The held coins of the reward (ShopMgr::InComeHeld), 0 once shown.
  int ticket = 0;

 private:
  static WinRecord _Last;
};
