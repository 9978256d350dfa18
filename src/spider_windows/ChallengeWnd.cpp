/*
 * Runs the calendar window: it shows one month, lets the player choose and start a day, and pays
 * out the month's chests. OnOpen fixes today's key, wires the controls and calls BuildPage, which
 * recomputes _Cells and _Won and then refreshes the texts, the start buttons and the chests.
 * StepMonth goes through BuildPage again, while a tapped day needs just SelectDay and
 * RefreshStart. The list callbacks read _Cells, _Year and _Month when they run, so these must be
 * current before the list is filled. A start leaves its date in ChallengeTool::_ID before
 * CARD01_START goes out.
 */
#include "spider_windows/ChallengeWnd.h"

#include <algorithm>
#include <cstdio>

#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/ProgressBar.h"
#include "meta/CoinFlight.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/ChallengeTool.h"
#include "spider_windows/ChallengeCalendar.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "ChallengeWnd",
    .landscape = true,
    .children = {"_CoinBtn",
                 "_BtmPanel/title",
                 "_BtmPanel/_CloseBtn",
                 "_BtmPanel/_Blank",
                 "_BtmPanel/_Calendar/_List",
                 "_BtmPanel/_Calendar/_LeftBtn",
                 "_BtmPanel/_Calendar/_RightBtn",
                 "_BtmPanel/_Calendar/_MonthLab",
                 "_BtmPanel/_Calendar/week/w0",
                 "_BtmPanel/_Calendar/week/w1",
                 "_BtmPanel/_Calendar/week/w2",
                 "_BtmPanel/_Calendar/week/w3",
                 "_BtmPanel/_Calendar/week/w4",
                 "_BtmPanel/_Calendar/week/w5",
                 "_BtmPanel/_Calendar/week/w6",
                 "_BtmPanel/_StartBtn",
                 "_BtmPanel/_AdsStartBtn",
                 "_BtmPanel/_bar",
                 "_BtmPanel/date",
                 "_BtmPanel/num",
                 "_BtmPanel/st",
                 "_BtmPanel/_Libao",
                 "_BtmPanel/_Effect",
                 "_BtmPanel/_Libao0",
                 "_BtmPanel/_Libao1",
                 "_BtmPanel/_Libao2",
                 "_BtmPanel/_Libao3",
                 "_BtmPanel/_Libao0/_Effect",
                 "_BtmPanel/_Libao1/_Effect",
                 "_BtmPanel/_Libao2/_Effect",
                 "_BtmPanel/_Libao3/_Effect",
                 "_BtmPanel/_Libao0/need",
                 "_BtmPanel/_Libao1/need",
                 "_BtmPanel/_Libao2/need",
                 "_BtmPanel/_Libao3/need"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/title", "text"},
              {"_BtmPanel/_Calendar/_List", "list"},
              {"_BtmPanel/_Calendar/_LeftBtn", "button"},
              {"_BtmPanel/_Calendar/_RightBtn", "button"},
              {"_BtmPanel/_Calendar/_MonthLab", "text"},
              {"_BtmPanel/_Calendar/week/w0", "text"},
              {"_BtmPanel/_Calendar/week/w1", "text"},
              {"_BtmPanel/_Calendar/week/w2", "text"},
              {"_BtmPanel/_Calendar/week/w3", "text"},
              {"_BtmPanel/_Calendar/week/w4", "text"},
              {"_BtmPanel/_Calendar/week/w5", "text"},
              {"_BtmPanel/_Calendar/week/w6", "text"},
              {"_BtmPanel/_StartBtn", "button"},
              {"_BtmPanel/_AdsStartBtn", "button"},
              {"_BtmPanel/_bar", "progress"},
              {"_BtmPanel/date", "text"},
              {"_BtmPanel/num", "text"},
              {"_BtmPanel/st", "text"}},
}};

constexpr const char* kMonths[12] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                     "七月", "八月", "九月", "十月", "十一月", "十二月"};

gui::Object* Child(gui::Component* wnd, const char* path) { return wnd ? wnd->GetChildByPath(path) : nullptr; }
gui::Object* Child(gui::Component* wnd, const std::string& path) { return Child(wnd, path.c_str()); }

void SetShown(gui::Object* o, bool on) {
  if (o) o->SetVisible(on);
}

// Does nothing for an object that is no component or lacks the controller. A null object is
// accepted too, since dynamic_cast of null gives null.
void SetCtrl(gui::Object* o, const char* name, int page) {
  if (auto* c = dynamic_cast<gui::Component*>(o))
    if (auto* ctrl = c->GetController(name)) ctrl->SetSelectedIndex(page);
}

// Turns a date key into day, month and year: 20240305 gives 05/03/2024.
std::string DateText(int date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date % 100, date / 100 % 100, date / 10000);
  return buf;
}
}  // namespace

// Sunday first, as the grid's first column is.
const std::array<const char*, 7> ChallengeWnd::kWeekdays = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

const gui::DeclaredLookups& ChallengeWnd::Lookups() const { return kLookups; }

ChallengeWnd::ChallengeWnd() = default;
// A video callback may run after the window is gone, so it tests this flag before it touches the
// object.
ChallengeWnd::~ChallengeWnd() { *alive_ = false; }

// BuildPage calls this too, because the month name and the total of wins depend on the shown page
// as well as on the language.
void ChallengeWnd::ChangeLge() {
  if (!_Exist()) return;
  gui::Component* w = _Wnd.get();
  SetTitle(MutilLge::Translate("每日挑战！"));
  MText(Child(w, "_BtmPanel/_StartBtn"), "免费[大]");
  MText(Child(w, "_BtmPanel/_AdsStartBtn"), "挑战");
  // _Month is 0 until OnOpen sets it, and without the range check that would index kMonths at -1.
  if (_Month >= 1 && _Month <= 12) MText(Child(w, "_BtmPanel/_Calendar/_MonthLab"), kMonths[_Month - 1]);
  for (size_t i = 0; i < kWeekdays.size(); ++i)
    MText(Child(w, "_BtmPanel/_Calendar/week/w" + std::to_string(i)), kWeekdays[i]);
  MTextFormat(Child(w, "_BtmPanel/st"), "历史累计:{0}", {std::to_string(_Won)});
}

bool ChallengeWnd::OnOpen() {
  // Read once per opening, so all pages are judged against the same day. A key of 20240305 splits
  // into year 2024, month 3 and day 5.
  _Today = ChallengeTool::GetNowKey();
  _Year = _Today / 10000;
  _Month = _Today / 100 % 100;
  _Day = _Today % 100;
  gui::Component* w = _Wnd.get();
  if (auto* list = dynamic_cast<gui::List*>(Child(w, "_BtmPanel/_Calendar/_List"))) {
    list->SetItemRenderer([this](int index, gui::Object* item) {
      // Blanks hold -1 and are hidden. An index past the end is treated as a blank, so the
      // renderer never reads outside _Cells.
      const int e = index < static_cast<int>(_Cells.size()) ? _Cells[static_cast<size_t>(index)] : -1;
      item->SetVisible(e > 0);
      // Named by the day, so that a script finds "_List/day25".
      item->SetName(e > 0 ? "day" + std::to_string(e) : "blank");
      if (e <= 0) return;
      item->SetData(e);
      MText(item, std::to_string(e));
      if (auto* c = dynamic_cast<gui::Component*>(item))
        if (auto* t = c->GetChild("day")) MText(t, std::to_string(e));
      const int date = ChallengeTool::DateKey(_Year, _Month, e);
      // The enum value is used as the controller page: 0 past, 1 today, 2 future. Renumbering
      // DayState would show days in the wrong style.
      SetCtrl(item, "_Select", static_cast<int>(challenge::StateOf(date, _Today)));
      const bool won = ChallengeTool::GetValue(date) > 0;
      SetCtrl(item, "_Star", won ? 1 : 0);
    });
    list->OnClickItem([this](int index, gui::Object*) {
      // Taps on blanks are dropped here, because their cells hold -1.
      if (index >= 0 && index < static_cast<int>(_Cells.size()) && _Cells[static_cast<size_t>(index)] > 0)
        SelectDay(_Cells[static_cast<size_t>(index)]);
    });
  }
  if (auto* b = Child(w, "_BtmPanel/_Calendar/_LeftBtn")) b->OnClick([this] { StepMonth(-1); });
  if (auto* b = Child(w, "_BtmPanel/_Calendar/_RightBtn")) b->OnClick([this] { StepMonth(1); });
  if (auto* b = Child(w, "_BtmPanel/_StartBtn")) b->OnClick([this] { Start(); });
  if (auto* b = Child(w, "_BtmPanel/_AdsStartBtn")) b->OnClick([this] { StartWithVideo(); });
  for (int i = 0; i < 4; ++i) {
    const std::string base = "_BtmPanel/_Libao" + std::to_string(i);
    if (auto* b = Child(w, base)) b->OnClick([this, i] { OpenChest(i); });
    MText(Child(w, base + "/need"), std::to_string(challenge::kChests[static_cast<size_t>(i)].need));
  }
  // Comes after the renderer is set, since BuildPage gives the list its item count and the cells
  // are drawn through that renderer.
  BuildPage();
  return UIBase::OnOpen();
}

// OpenCardNewGame is sent here rather than on closing in general, so that Start and
// StartWithVideo, which use Close, do not ask for it as well.
void ChallengeWnd::OnCloseBtn(gui::EventContext* event) {
  UIBase::OnCloseBtn(event);
  Msg::Send(MsgID::OpenCardNewGame);
}

// Recomputes what depends on the shown month. Today's month puts the selection back on today,
// whatever was chosen before; another month keeps the day number as far as it exists there.
void ChallengeWnd::BuildPage() {
  _Cells = challenge::Cells(_Year, _Month);
  _Won = challenge::WonDays(_Year, _Month);
  const bool todayMonth = _Year == _Today / 10000 && _Month == _Today / 100 % 100;
  // A day that does not exist in the new month (31 in February) falls back
  // to the month's last day, so the selection is always a real date.
  if (todayMonth) _Day = _Today % 100;
  const int last = challenge::DaysInMonth(_Year, _Month);
  if (_Day > last) _Day = last;
  if (_Day < 1) _Day = 1;
  gui::Component* w = _Wnd.get();
  if (auto* list = dynamic_cast<gui::List*>(Child(w, "_BtmPanel/_Calendar/_List"))) {
    list->SetNumItems(static_cast<int>(_Cells.size()));
    // The cell count less the days of the month is the number of blanks. March 2024 has 5 blanks
    // and 31 days, so day 10 is at 36 - 31 + 10 - 1 = 14, counted from 0.
    list->SetSelectedIndex(static_cast<int>(_Cells.size()) - last + _Day - 1);
  }
  ChangeLge();
  RefreshStart();
  RefreshChests();
}

int ChallengeWnd::SelectedDate() const { return ChallengeTool::DateKey(_Year, _Month, _Day); }

// A day outside the month leaves the selection as it was. Wins and chests belong to the month and
// not to the chosen day, so the start area alone is refreshed.
void ChallengeWnd::SelectDay(int day) {
  if (day < 1 || day > challenge::DaysInMonth(_Year, _Month)) return;
  _Day = day;
  if (auto* list = dynamic_cast<gui::List*>(Child(_Wnd.get(), "_BtmPanel/_Calendar/_List")))
    list->SetSelectedIndex(challenge::FirstWeekday(_Year, _Month) + day - 1);
  RefreshStart();
}

void ChallengeWnd::RefreshStart() {
  gui::Component* w = _Wnd.get();
  const int date = SelectedDate();
  MText(Child(w, "_BtmPanel/date"), DateText(date));
  const auto start = challenge::StartFor(date, _Today, ChallengeTool::GetValue(date) > 0);
  auto* free = Child(w, "_BtmPanel/_StartBtn");
  // A past day not won swaps the free button for the video one. A locked day keeps the free button
  // on view but disabled, so exactly one of the two is meant to show.
  SetShown(free, start != challenge::Start::Video);
  if (free) free->SetEnabled(start == challenge::Start::Free);
  SetShown(Child(w, "_BtmPanel/_AdsStartBtn"), start == challenge::Start::Video);
}

void ChallengeWnd::RefreshChests() {
  gui::Component* w = _Wnd.get();
  if (auto* bar = dynamic_cast<gui::ProgressBar*>(Child(w, "_BtmPanel/_bar"))) {
    bar->SetMax(challenge::kBarMax);
    // The bar stops at its end while the text gives the real count: 28 won days fill it to 25 and
    // read 28/25.
    bar->TweenValue(std::min(_Won, challenge::kBarMax), 0.5);
  }
  const std::string count = std::to_string(_Won) + "/" + std::to_string(challenge::kBarMax);
  if (auto* num = Child(w, "_BtmPanel/num")) {
    MText(num, count);
    num->SetGrayed(_Won < challenge::kBarMax);
  }
  MText(Child(w, "_BtmPanel/_Libao"), count);
  SetShown(Child(w, "_BtmPanel/_Effect"), _Won >= challenge::kBarMax);
  for (int i = 0; i < 4; ++i) {
    const std::string base = "_BtmPanel/_Libao" + std::to_string(i);
    const bool opened = challenge::ChestOpened(_Year, _Month, i);
    SetShown(Child(w, base + "/_Effect"), challenge::ChestReady(_Year, _Month, i, _Won));
    // Page 2 is opened, 1 is ready and 0 is not yet earned. With 8 won days and nothing opened,
    // chests 0 and 1 (need 3 and 7) get page 1, and chests 2 and 3 (need 14 and 25) get page 0.
    SetCtrl(Child(w, base), "state", opened ? 2 : challenge::ChestReady(_Year, _Month, i, _Won) ? 1 : 0);
  }
}

void ChallengeWnd::StepMonth(int delta) {
  if (!_Exist()) return;
  // The qualifier is needed: inside the class the plain name finds this method and hides the
  // calendar function.
  challenge::StepMonth(_Year, _Month, delta);
  BuildPage();
}

void ChallengeWnd::Start() {
  if (!_Exist() || IsClosing()) return;
  const int date = SelectedDate();
  // The rule is checked again here, because this method is public and can be called without the
  // button.
  if (challenge::StartFor(date, _Today, ChallengeTool::GetValue(date) > 0) != challenge::Start::Free) return;
  // Stored before the message is sent, so that a handler of CARD01_START already finds the chosen
  // day.
  ChallengeTool::_ID = date;
  Close();
  Msg::Send(MsgID::CARD01_START, static_cast<int>(START_STATUS::CHALLENGE));
}

void ChallengeWnd::StartWithVideo() {
  if (!_Exist() || IsClosing()) return;
  const int date = SelectedDate();
  if (challenge::StartFor(date, _Today, ChallengeTool::GetValue(date) > 0) != challenge::Start::Video) return;
  if (!Msg::HasVideo()) return;
  std::weak_ptr<bool> alive = alive_;
  // The date is captured by value, since the selection may change while the video runs. A video
  // not watched leaves _ID untouched. A watched one starts the game even if the window has gone;
  // just the Close depends on it.
  Msg::ShowVideo([this, alive, date](bool watched) {
    if (!watched) return;
    ChallengeTool::_ID = date;
    // The flag is tested before _Exist, which would otherwise be called on a destroyed window.
    if (!alive.expired() && *alive.lock() && _Exist()) Close();
    Msg::Send(MsgID::CARD01_START, static_cast<int>(START_STATUS::CHALLENGE));
  });
}

void ChallengeWnd::OpenChest(int index) {
  if (!_Exist()) return;
  // _Won belongs to the shown month, so chests of earlier months can be claimed after paging back
  // to them. A result of 0 means not ready or already opened.
  const int coins = challenge::ClaimChest(_Year, _Month, index, _Won);
  if (coins <= 0) return;
  gui::Object* chest = Child(_Wnd.get(), "_BtmPanel/_Libao" + std::to_string(index));
  // The middle of the chest in root coordinates is where the coins set out. A chest missing from
  // the layout still pays, from a default position.
  Vec2 from = chest ? chest->LocalToRoot({chest->Width() / 2, chest->Height() / 2}) : Vec2{};
  // Redrawn before the payment, so the chest already shows as opened when the coins start.
  RefreshChests();
  CoinFlight::Pay(coins, from, *this);
}
