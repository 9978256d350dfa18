/*
 * Keeps the ordered list of open windows and serves them the frame tick and the broadcast
 * messages. The list holds plain pointers and owns no window; a window enters through AddChild and
 * must leave through RemoveChild before it is destroyed. The tick and the message handlers walk a
 * copy and ask Contains before each call, because a window may close others while it is being
 * served. The automation commands reach the same list through inst.
 */
#include "core/UIRoot.h"

#include <algorithm>

#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/UIBase.h"
#include "data/MText.h"
#include "engine/Automation.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/TextField.h"

UIRoot* UIRoot::inst = nullptr;

UIRoot::UIRoot() = default;

UIRoot::~UIRoot() {
  // Leaves inst alone if another UIRoot has taken it over since.
  if (inst == this) inst = nullptr;
  if (_UIRoot && !_UIRoot->IsDisposed()) _UIRoot->Dispose();
}

void UIRoot::InitMgr() {
  inst = this;
  gui::Root::Init();
  _UIRoot = std::make_shared<gui::Component>();
  _UIRoot->SetName("UIRoot");
  gui::Root& root = gui::Root::Get();
  root.AddChild(_UIRoot);
  _UIRoot->SetSize(root.Width(), root.Height());
  _UIRoot->MakeFullScreen();
  // Every element inside a window clicks audibly; a click on the bare root
  // (no window under the finger) does not.
  gui::Component* self = _UIRoot.get();
  // The handler belongs to the component it points to, so a plain pointer is enough; a shared one
  // would make the component keep itself alive.
  _UIRoot->OnClick(gui::EventCallback([self](gui::EventContext& ctx) {
    if (ctx.Initiator() && ctx.Initiator() != self) Msg::PlaySound("通用按钮");
  }));
  Bind(MsgID::RefashCoin, &UIRoot::OnRefashCoin);
  Bind(MsgID::ChangeLge, &UIRoot::OnChangeLge);
  Bind(MsgID::SCREEN_RESIZE, &UIRoot::OnScreenResize);
  RegisterAutomation();
}

void UIRoot::OnUpdate(int tick) {
  // A window may close (or open another) during its tick, so the tick
  // walks a copy; the copy's storage is kept, so a frame allocates nothing.
  _Ticking.assign(_Data.begin(), _Data.end());
  for (IUI* ui : _Ticking) {
    // Contains compares addresses and does not look into the window, so it works even for one
    // destroyed earlier in this walk. A window opened during the walk gets its first tick in the
    // next one.
    if (!Contains(ui)) continue;
    if (auto* t = dynamic_cast<ITime*>(ui)) t->OnUpdate(tick);
  }
  _Time += tick;
  // Strictly greater: with ticks of 16 the sum is 96 after six and 112 after seven, so the seventh
  // reports. The 12 left over are dropped, not carried.
  if (_Time > _MaxTime) {
    _Time = 0;
    // Only the last window in the list is asked for its banner wish; with no window open nothing
    // is sent.
    if (IUI* last = GetLast()) {
      if (auto* ads = dynamic_cast<IAdsStatus*>(last)) Msg::Send(MsgID::AdsPos, ads->_CanShowAdsBanner());
    }
  }
}

IMsgRst* UIRoot::OnScreenResize(IMsg*) {
  // Every window in the list, hidden ones too, lies over the new usable
  // screen; its relations lay its inside out again.
  _Ticking.assign(_Data.begin(), _Data.end());
  for (IUI* ui : _Ticking)
    if (Contains(ui) && ui->_Exist()) ui->PlaceOnScreen();
  gui::Root::MarkDirty();
  return MsgRstInt::One();
}

void UIRoot::AddChild(IUI* ui) {
  if (!ui) return;
  if (gui::Component* wnd = ui->Wnd()) {
    if (_UIRoot) {
      _UIRoot->AddChild(wnd->Ptr());
    } else {
      gui::Root::Get().AddChild(wnd->Ptr());
    }
  }
  // Adding a window that is already listed moves it to the end, so it never stands in the list
  // twice.
  _Data.erase(std::remove(_Data.begin(), _Data.end(), ui), _Data.end());
  _Data.push_back(ui);
}

void UIRoot::RemoveChild(IUI* ui) {
  if (!ui) return;
  // Noted before the erase. A window that was not listed keeps its component, and the caller has
  // to dispose of it.
  const bool listed = Contains(ui);
  // Taken out before Dispose, so whatever runs during the disposal no longer finds the window in
  // the list.
  _Data.erase(std::remove(_Data.begin(), _Data.end(), ui), _Data.end());
  if (!listed) return;
  if (gui::Component* wnd = ui->Wnd(); wnd && !wnd->IsDisposed()) wnd->Dispose();
}

IUI* UIRoot::GetLast() const { return _Data.empty() ? nullptr : _Data.back(); }

bool UIRoot::Contains(const IUI* ui) const { return std::find(_Data.begin(), _Data.end(), ui) != _Data.end(); }

IMsgRst* UIRoot::OnChangeLge(IMsg* /*msg*/) {
  // A local copy, since this message can arrive while OnUpdate is still walking _Ticking.
  const std::vector<IUI*> open = _Data;
  for (IUI* ui : open)
    if (Contains(ui)) ui->ChangeLge();
  return MsgRstInt::One();
}

IMsgRst* UIRoot::OnRefashCoin(IMsg* msg) {
  // A message without an int payload changes nothing but is still answered.
  auto* m = dynamic_cast<MsgInt*>(msg);
  if (!m) return MsgRstInt::One();
  const int value = m->_Value;
  const std::vector<IUI*> open = _Data;
  for (IUI* ui : open)
    if (Contains(ui)) ui->RefashCoin(value);
  return MsgRstInt::One();
}

// The handlers capture nothing and look up inst at each call, so "windows" and "texts" answer with
// empty lists when there is no UIRoot.
void UIRoot::RegisterAutomation() {
  using engine::json;
  engine::Automation::Register("windows", [](const std::vector<std::string>&) -> json {
    json list = json::array();
    if (inst) {
      // Listed from the oldest entry to the topmost.
      for (IUI* ui : inst->_Data) {
        gui::Component* wnd = ui->Wnd();
        json w = {{"package", ui->_PkgName()},
                  {"window", ui->_WndName()},
                  {"component", wnd ? wnd->Name() : std::string()},
                  {"visible", wnd && wnd->Visible()}};
        // "closing" and "banner" appear only for windows derived from UIBase.
        if (auto* base = dynamic_cast<UIBase*>(ui)) {
          w["closing"] = base->IsClosing() || base->IsClosePending();
          w["banner"] = base->_CanShowAdsBanner();
        }
        list.push_back(std::move(w));
      }
    }
    return json{{"windows", list}};
  });
  // Every text the topmost window shows, with its box and what its text
  // takes: the window checks (every text fits, in every language) read it.
  engine::Automation::Register("texts", [](const std::vector<std::string>&) -> json {
    json list = json::array();
    gui::Component* wnd = nullptr;
    std::string name;
    if (inst)
      for (IUI* ui : inst->_Data) {
        auto* base = dynamic_cast<UIBase*>(ui);
        // There is no break, so a later match replaces an earlier one and the last visible window
        // that is not closing is taken.
        if (ui->Wnd() && ui->Wnd()->Visible() && !(base && (base->IsClosing() || base->IsClosePending()))) {
          wnd = ui->Wnd();
          name = ui->_WndName();
        }
      }
    std::vector<std::pair<gui::Object*, std::string>> stack;
    if (wnd) stack.push_back({wnd, wnd->Name()});
    // Depth first with an explicit stack. Children are pushed in order and popped from the back,
    // so the last child's texts come first. The path joins the names with "/", as in
    // "Main/_BtmPanel/title".
    while (!stack.empty()) {
      auto [o, path] = stack.back();
      stack.pop_back();
      // Skips the element together with everything below it.
      if (!o->IsOnStageVisible()) continue;
      if (auto* t = o->AsTextField()) {
        if (t->Text().empty()) continue;
        const gui::Rect r = t->RootRect();
        const gui::Vec2 size = t->TextSize();
        // Indexed by the numeric value of AutoSizeMode, so the order must follow that enum.
        static const char* kModes[] = {"none", "both", "height", "shrink"};
        list.push_back({{"path", path},
                        {"text", t->Text()},
                        {"x", r.x},
                        {"y", r.y},
                        {"width", r.width},
                        {"height", r.height},
                        {"textWidth", size.x},
                        {"textHeight", size.y},
                        {"fontSize", t->FontSize()},
                        {"shown", t->ShownFontSize()},
                        {"lines", t->LineCount()},
                        {"autoSize", kModes[static_cast<int>(t->AutoSizeMode())]}});
      }
      if (auto* c = o->AsComponent())
        for (const auto& ch : c->Children()) stack.push_back({ch.get(), path + "/" + ch->Name()});
    }
    return json{{"window", name}, {"texts", list}};
  });
  // Any message by name, as a manager would send it: a script reaches every
  // window through the message that opens it (send OpenShop).
  engine::Automation::Register("send", [](const std::vector<std::string>& args) -> json {
    if (args.empty() || args.size() > 3)
      throw engine::AutomationError("usage: send MSGID [INT [INT]] (a MsgID member name)");
    const std::optional<MsgID> id = MsgIDFromName(args[0]);
    if (!id) throw engine::AutomationError("unknown message: " + args[0]);
    IMsgRst* rst = nullptr;
    if (args.size() == 1)
      rst = Msg::Send(*id);
    else if (args.size() == 2)
      rst = Msg::Send(*id, static_cast<int>(engine::Automation::ParseInt(args[1], "INT")));
    else
      rst = Msg::Send(*id, static_cast<int>(engine::Automation::ParseInt(args[1], "INT")),
                      static_cast<int>(engine::Automation::ParseInt(args[2], "INT")));
    // "handled" is asked after the message went out, so it reflects what the handlers left behind.
    // "result" is added only when a reply came back.
    json j = {{"message", args[0]}, {"handled", Msg::HasHandler(*id)}};
    if (rst) j["result"] = rst->_I();
    return j;
  });
  engine::Automation::Register("lang", [](const std::vector<std::string>& args) -> json {
    if (args.size() != 1) throw engine::AutomationError("usage: lang CODE (English, Korean ... or en, ko ...)");
    // "ko" and "Korean" both give "Korean"; the reply then carries that code, its display name and
    // index 8.
    const std::string code = LgeMgr::CodeForName(args[0]);
    if (code.empty()) throw engine::AutomationError("unknown language: " + args[0]);
    LgeMgr::SetLanguage(code);
    return json{
        {"language", LgeMgr::Current()}, {"name", std::string(LgeMgr::CurKey())}, {"index", LgeMgr::CurLgeIndex()}};
  });
}
