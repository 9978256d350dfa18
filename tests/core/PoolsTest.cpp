// Pools: reuse in return order, double return, unknown kinds, surplus.
#include <gtest/gtest.h>

#include "TestLog.h"
#include "core/MsgPayloads.h"
#include "core/PoolsMgr.h"

namespace {

// A kind the game does not otherwise pool in these tests, so counts start
// fresh.
class Counted final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::AnimationCard;
  static int disposed;
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { value = 0; }
  void Dispose() override { ++disposed; }
  int value = 0;
};
int Counted::disposed = 0;

class Stray final : public IPool {
 public:
  PoolType _PoolType() const override { return PoolType::CardStack; }
  void Reset() override {}
};

TEST(PoolsTest, FreshKindCreatesThenHandsBackTheSameObjectCleared) {
  engine::Log::SetEcho(false);
  Counted* first = PoolsMgr::Get<Counted>();
  ASSERT_NE(first, nullptr);
  PoolBase* pool = PoolsMgr::Find(PoolType::AnimationCard);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->CreateCount, 1);
  EXPECT_FALSE(first->_Reseted);

  first->value = 42;
  PoolsMgr::Reset(first);
  EXPECT_TRUE(first->_Reseted);
  EXPECT_EQ(pool->queue.size(), 1u);

  Counted* again = PoolsMgr::Get<Counted>();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->value, 0);
  EXPECT_FALSE(again->_Reseted);
  EXPECT_EQ(pool->CreateCount, 1);

  // Returned twice: queued once, cleared again.
  again->value = 5;
  PoolsMgr::Reset(again);
  again->value = 6;
  PoolsMgr::Reset(again);
  EXPECT_EQ(pool->queue.size(), 1u);
  EXPECT_EQ(again->value, 0);

  // Idle objects come back in the order they were returned.
  Counted* a = PoolsMgr::Get<Counted>();
  Counted* b = PoolsMgr::Get<Counted>();
  EXPECT_EQ(pool->CreateCount, 2);
  PoolsMgr::Reset(b);
  PoolsMgr::Reset(a);
  EXPECT_EQ(PoolsMgr::Get<Counted>(), b);
  EXPECT_EQ(PoolsMgr::Get<Counted>(), a);
  PoolsMgr::Reset(a);
  PoolsMgr::Reset(b);
}

TEST(PoolsTest, ReturningAKindNeverTakenLogsAndKeepsNothing) {
  engine::Log::SetEcho(false);
  engine::Log::TakeLines();
  PoolsMgr::Reset(new Stray());
  EXPECT_TRUE(LogHas(TakeLogMessages(), "pools not have type list CardStack"));
  EXPECT_EQ(PoolsMgr::Find(PoolType::CardStack), nullptr);
  PoolsMgr::Reset(nullptr);  // ignored
}

TEST(PoolsTest, SurplusBeyondMaxCountIsDisposed) {
  // Fill a pool of payloads well past its limit.
  PoolsMgr::Reset(PoolsMgr::Get<MsgInt4>());  // make sure the pool exists
  PoolBase* pool = PoolsMgr::Find(PoolType::MsgInt4);
  ASSERT_NE(pool, nullptr);
  const int limit = pool->maxCount;
  std::vector<MsgInt4*> taken;
  for (int i = 0; i < limit + 5; ++i) taken.push_back(PoolsMgr::Get<MsgInt4>());
  for (MsgInt4* m : taken) PoolsMgr::Reset(m);
  EXPECT_EQ(static_cast<int>(pool->queue.size()), limit);
}

TEST(PoolsTest, SurplusDisposeIsCalled) {
  PoolBase* pool = nullptr;
  PoolsMgr::Reset(PoolsMgr::Get<Counted>());
  pool = PoolsMgr::Find(PoolType::AnimationCard);
  ASSERT_NE(pool, nullptr);
  const int saved = pool->maxCount;
  pool->maxCount = static_cast<int>(pool->queue.size());
  Counted::disposed = 0;
  Counted* extra = new Counted();
  PoolsMgr::Reset(extra);  // pool full: released
  EXPECT_EQ(Counted::disposed, 1);
  pool->maxCount = saved;
}

TEST(PoolsTest, KindWithoutFactoryYieldsNone) {
  engine::Log::SetEcho(false);
  EXPECT_EQ(PoolsMgr::Get(static_cast<PoolType>(999)), nullptr);
}

}  // namespace
