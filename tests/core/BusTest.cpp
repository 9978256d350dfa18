// The bus: synchronous dispatch in binding order, the last result, pooled
// payloads back at once, results back at the next tick, re-entrancy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestLog.h"
#include "core/GameCoreBase.h"
#include "core/MessageCenter.h"
#include "core/Msg.h"

namespace {

// Counts the screen switches it receives and returns the base's own answer, so apart from the
// counter it reacts as an unmodified messager.
class Probe : public MessagerBase {
 public:
  IMsgRst* _ScreenSwith(IMsg* msg) override {
    ++screenSwitches;
    return MessagerBase::_ScreenSwith(msg);
  }
  int screenSwitches = 0;
};

class PlainProbe : public MessagerBase {};

// Gives a test its own bus. Constructing a messager is what puts it on that bus, so the bus is
// made in SetUp and messagers are added afterwards, in the order they should be visited.
class BusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // Drops lines logged earlier, so log checks see just what this test causes.
    engine::Log::TakeLines();
    bus = std::make_unique<MessageCenter>();
  }
  void TearDown() override {
    // Messagers go while the bus they joined still exists; the reverse order would destroy them
    // after it.
    probes.clear();
    bus.reset();
  }
  // Builds a messager on the bus and keeps it alive until TearDown. The reference stays valid when
  // later calls grow the vector, because the vector holds pointers; handlers rely on this when
  // they call Add during a dispatch.
  template <class T = PlainProbe>
  T& Add() {
    auto p = std::make_unique<T>();
    T& ref = *p;
    probes.push_back(std::move(p));
    return ref;
  }

  std::unique_ptr<MessageCenter> bus;
  std::vector<std::unique_ptr<MessagerBase>> probes;
};

// The handlers are bound in the order a, c, b but run as a, b, c: the place in a dispatch comes
// from when the messager was created, not from when Bind was called.
TEST_F(BusTest, HandlersRunInBindingOrderAndTheLastResultWins) {
  std::string order;
  auto& a = Add();
  auto& b = Add();
  auto& c = Add();
  a.Bind(MsgID::GetCoin, [&](IMsg*) -> IMsgRst* {
    order += 'a';
    return MsgRstInt::Get(10);
  });
  c.Bind(MsgID::GetCoin, [&](IMsg*) -> IMsgRst* {
    order += 'c';
    return MsgRstInt::Get(30);
  });
  b.Bind(MsgID::GetCoin, [&](IMsg*) -> IMsgRst* {
    order += 'b';
    return MsgRstInt::Get(20);
  });
  IMsgRst* r = Msg::Send(MsgID::GetCoin);
  EXPECT_EQ(order, "abc");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->_I(), 30);
  // The displaced results 10 and 20 are held for recycling along with the 30.
  EXPECT_EQ(bus->PendingResults(), 3u);
}

// Null counts as an answer when a handler gives it: the second messager's null replaces the first
// one's result, while the third, having no handler, changes nothing.
TEST_F(BusTest, ALastHandlerWithoutResultAnswersNone) {
  Add().Bind(MsgID::OpenShop, [](IMsg*) -> IMsgRst* { return MsgRstInt::One(); });
  Add().Bind(MsgID::OpenShop, [](IMsg*) -> IMsgRst* { return nullptr; });
  Add();  // no handler: leaves the result as it was
  EXPECT_EQ(Msg::Send(MsgID::OpenShop), nullptr);
}

TEST_F(BusTest, MessagerWithoutHandlerLeavesTheResult) {
  Add().Bind(MsgID::OpenShop, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(7); });
  Add();
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::OpenShop)), 7);
}

// A second Bind on an id the same messager already has is ignored, so the answer is 1 and not 2.
TEST_F(BusTest, FirstBindingOfAnIdWins) {
  auto& p = Add();
  p.Bind(MsgID::UseCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(1); });
  p.Bind(MsgID::UseCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(2); });
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::UseCoin, 5)), 1);
}

// The handlers copy what they need, because the payload is cleared as soon as the send returns.
// The pointer is kept past the send just to look at the idle pooled object, whose reset flag is
// set and whose 15 is back to 0.
TEST_F(BusTest, PayloadCarriesTheValuesAndGoesBackToItsPoolAtOnce) {
  IMsg* seen = nullptr;
  int v1 = 0, v2 = 0;
  std::string text;
  Add().Bind(MsgID::SetVibrator, [&](IMsg* m) -> IMsgRst* {
    auto* p = MsgAs<MsgInt2>(m);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(m->_ID, MsgID::SetVibrator);
    EXPECT_FALSE(m->_Reseted);
    v1 = p->_Value1;
    v2 = p->_Value2;
    seen = m;
    return MsgRstInt::One();
  });
  Add().Bind(MsgID::TallyLog, [&](IMsg* m) -> IMsgRst* {
    auto* p = MsgAs<MsgString2>(m);
    text = p->_Value1 + "|" + p->_Value2;
    return nullptr;
  });
  Msg::Send(MsgID::SetVibrator, 15, 170);
  EXPECT_EQ(v1, 15);
  EXPECT_EQ(v2, 170);
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(seen->_Reseted);
  EXPECT_EQ(static_cast<MsgInt2*>(seen)->_Value1, 0);
  Msg::Send(MsgID::TallyLog, "brightness", "auto");
  EXPECT_EQ(text, "brightness|auto");
}

TEST_F(BusTest, CallbackPayloadsReachTheHandler) {
  bool answered = false;
  int calls = 0;
  Add().Bind(MsgID::ShowVideo, [&](IMsg* m) -> IMsgRst* {
    MsgBoolCallback cb = MsgAs<MsgCallBackBool>(m)->_Cb;  // copied: the payload is cleared afterwards
    cb(true);
    return MsgRstInt::One();
  });
  Add().Bind(MsgID::TipWnd, [&](IMsg* m) -> IMsgRst* {
    auto* p = MsgAs<MsgInt2Cb>(m);
    EXPECT_EQ(p->_Value1, 0);
    EXPECT_EQ(p->_Value2, 300);
    p->_Cb();
    return nullptr;
  });
  Msg::ShowVideo([&](bool ok) { answered = ok; });
  Msg::Send(MsgID::TipWnd, 0, 300, [&] { ++calls; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(calls, 1);
}

// A result can be read until the bus's next OnUpdate. Before it the pointer reads 250, after it
// the same pooled object has been cleared and reads 0, so code that needs the value in a later
// frame has to copy it.
TEST_F(BusTest, ResultIsIntactInTheFrameAndRecycledAtTheNextTick) {
  Add().Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(250); });
  Add().Bind(MsgID::CanReview, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(true); });
  IMsgRst* coins = Msg::Send(MsgID::GetCoin);
  IMsgRst* review = Msg::Send(MsgID::CanReview);
  // More sends in the same frame do not reuse a live result.
  for (int i = 0; i < 20; ++i) Msg::Send(MsgID::GetCoin);
  EXPECT_EQ(coins->_I(), 250);
  EXPECT_EQ(coins->_L(), 250);
  EXPECT_EQ(coins->_S(), "250");
  EXPECT_FALSE(coins->_B());
  EXPECT_TRUE(review->_B());
  EXPECT_EQ(review->_S(), "True");
  EXPECT_FALSE(coins->_Reseted);

  bus->OnUpdate(16);
  EXPECT_EQ(bus->PendingResults(), 0u);
  EXPECT_TRUE(coins->_Reseted);
  EXPECT_EQ(coins->_I(), 0);
  EXPECT_TRUE(review->_Reseted);
  EXPECT_FALSE(review->_B());
}

TEST_F(BusTest, IntResultIsTrueOnlyForExactlyOne) {
  struct Case {
    int value;
    bool b;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    MsgRstInt* r = MsgRstInt::Get(c.value);
    EXPECT_EQ(r->_B(), c.b) << c.value;
    PoolsMgr::Reset(r);
  }
}

// Traced with 40: the outer handler writes "in(" and sends 80, the inner one writes "refresh" and
// answers 80, then the outer one closes the bracket and answers 40. The nested send takes its own
// payload, so the outer one still holds 40, and both results wait for the tick.
TEST_F(BusTest, HandlersMaySendAndNestedResultsAreKept) {
  std::string order;
  int inner = 0;
  Add().Bind(MsgID::InCome, [&](IMsg* m) -> IMsgRst* {
    order += "in(";
    const int amount = MsgAs<MsgInt>(m)->_Value;
    // Nested send with its own payload.
    inner = Msg::ResultInt(Msg::Send(MsgID::RefashCoin, amount * 2));
    // This payload is still ours during the call.
    EXPECT_EQ(MsgAs<MsgInt>(m)->_Value, amount);
    order += ")";
    return MsgRstInt::Get(amount);
  });
  Add().Bind(MsgID::RefashCoin, [&](IMsg* m) -> IMsgRst* {
    order += "refresh";
    return MsgRstInt::Get(MsgAs<MsgInt>(m)->_Value);
  });
  IMsgRst* r = Msg::Send(MsgID::InCome, 40);
  EXPECT_EQ(order, "in(refresh)");
  EXPECT_EQ(inner, 80);
  EXPECT_EQ(r->_I(), 40);
  EXPECT_EQ(bus->PendingResults(), 2u);
}

// The messager list grows while it is being walked. New messagers are appended behind the current
// one and reached by the same pass, giving r012; a walk that fixed its length at the start would
// stop after r.
TEST_F(BusTest, MessagersBoundDuringADispatchAreVisitedByIt) {
  std::string order;
  Add().Bind(MsgID::InitMgrCtrl, [&](IMsg*) -> IMsgRst* {
    order += 'r';
    for (int i = 0; i < 3; ++i) {
      auto& late = Add();
      late.Bind(MsgID::InitMgrCtrl, [&order, i](IMsg*) -> IMsgRst* {
        order += static_cast<char>('0' + i);
        return nullptr;
      });
    }
    return MsgRstInt::One();
  });
  EXPECT_EQ(Msg::Send(MsgID::InitMgrCtrl), nullptr);  // the last bound one answered none
  EXPECT_EQ(order, "r012");
  EXPECT_EQ(bus->Messagers().size(), 4u);
}

TEST_F(BusTest, ScreenSwitchReachesEveryMessager) {
  auto& a = Add<Probe>();
  auto& plain = Add();
  auto& b = Add<Probe>();
  // Binding SCREEN_SWITCH again does not replace the base reaction.
  int rebinds = 0;
  plain.Bind(MsgID::SCREEN_SWITCH, [&](IMsg*) -> IMsgRst* {
    ++rebinds;
    return nullptr;
  });
  EXPECT_EQ(Msg::Send(MsgID::SCREEN_SWITCH), nullptr);
  EXPECT_EQ(a.screenSwitches, 1);
  EXPECT_EQ(b.screenSwitches, 1);
  EXPECT_EQ(rebinds, 0);
}

TEST_F(BusTest, MessageWithoutHandlerIsLoggedByName) {
  Add();
  EXPECT_EQ(Msg::Send(MsgID::OpenSplash), nullptr);
  EXPECT_TRUE(LogHas(TakeLogMessages(), "OpenSplash has no handler"));
  // Repeats are summed up rather than written every time.
  for (int i = 2; i <= 1000; ++i) Msg::Send(MsgID::OpenSplash);
  const auto repeated = TakeLogMessages();
  EXPECT_EQ(repeated.size(), 1u);
  EXPECT_TRUE(LogHas(repeated, "OpenSplash has no handler (1000 times)"));
  // A handled message logs nothing.
  Add().Bind(MsgID::OpenShop, [](IMsg*) -> IMsgRst* { return MsgRstInt::One(); });
  Msg::Send(MsgID::OpenShop);
  EXPECT_FALSE(LogHas(TakeLogMessages(), "OpenShop"));
}

TEST_F(BusTest, FacadeShorthandsReadTheResult) {
  std::string clip;
  Add().Bind(MsgID::HasVideo, [](IMsg*) -> IMsgRst* { return MsgRstInt::One(); });
  Add().Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(1234); });
  Add().Bind(MsgID::PlayClipSound, [&](IMsg* m) -> IMsgRst* {
    clip = MsgAs<MsgString>(m)->_Value;
    return MsgRstInt::One();
  });
  EXPECT_TRUE(Msg::HasVideo());
  EXPECT_EQ(Msg::GetCoins(), 1234);
  Msg::PlaySound("金币");
  EXPECT_EQ(clip, "金币");
}

TEST_F(BusTest, EveryPayloadClassIsBuiltByItsFacadeForm) {
  std::vector<std::string> got;
  auto& p = Add();
  // Tries the payload classes on whatever arrives. A cast to the wrong class yields null, so one
  // branch fires per message and the recorded text shows which class the facade picked.
  auto record = [&](IMsg* m) -> IMsgRst* {
    if (MsgAs<MsgNil>(m)) got.push_back("nil");
    if (auto* x = MsgAs<MsgInt3>(m)) got.push_back(std::to_string(x->_Value1 + x->_Value2 + x->_Value3));
    if (auto* x = MsgAs<MsgInt4>(m)) got.push_back(std::to_string(x->_Value4));
    if (auto* x = MsgAs<MsgStringLong>(m)) got.push_back(x->_ValueStr + std::to_string(x->_ValueLong));
    if (auto* x = MsgAs<MsgTaskType>(m)) {
      got.push_back(std::to_string(static_cast<int>(x->_Value)) + (x->_IsAdd ? "+" : "=") + std::to_string(x->_Value2));
    }
    if (auto* x = MsgAs<MsgCbVec2Img>(m)) {
      got.push_back(x->_Url + std::to_string(static_cast<int>(x->_Vec2End.x)));
      x->_Cb();
    }
    return nullptr;
  };
  for (MsgID id : {MsgID::CARD01_OPEN, MsgID::CARD01_SINGLE_REFRESH, MsgID::CARD01_TWEEN, MsgID::ReportScore,
                   MsgID::CompleteTask, MsgID::PlayLoopBeizer}) {
    p.Bind(id, record);
  }
  bool landed = false;
  Msg::Send(MsgID::CARD01_OPEN);
  Msg::Send(MsgID::CARD01_SINGLE_REFRESH, 1, 2, 3);
  Msg::Send(MsgID::CARD01_TWEEN, 1, 2, 3, 4);
  // Larger than a 32-bit integer can hold, so it would arrive changed if the path narrowed it.
  Msg::Send(MsgID::ReportScore, "board", std::int64_t{9000000000});
  Msg::Send(MsgID::ReportScore, "zero", 0);  // a literal 0 is a score, not a null string
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_GetCoin, 50, true);
  Msg::PlayLoopBeizer(
      Vec2{1, 2}, Vec2{300, 4}, [&] { landed = true; }, nullptr, 1.6f, "_Coin");
  // 6 is 1 + 2 + 3, while 4 is just the fourth value; 6+50 is the task type's number, a plus for
  // the add flag, and the amount; _Coin300 ends with the end point's x.
  EXPECT_EQ(got, (std::vector<std::string>{"nil", "6", "4", "board9000000000", "zero0", "6+50", "_Coin300"}));
  EXPECT_TRUE(landed);
}

// Uses no fixture, so no bus is made here. The assertion also relies on the buses of earlier tests
// having cleared the shared instance pointer when they were destroyed.
TEST(BusWithoutCentreTest, SendBeforeTheBusExistsAnswersNone) {
  engine::Log::SetEcho(false);
  ASSERT_EQ(MessageCenter::_Inst, nullptr);
  EXPECT_EQ(Msg::Send(MsgID::OpenSplash, 1), nullptr);
}

}  // namespace
