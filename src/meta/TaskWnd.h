#pragma once
// The task window: the tasks of the display list with their bars, claim and
// go-to buttons, the overall bar and the three day chests. It only reads the
// task manager's list and asks it to claim; the rules live in TaskData.
#include <memory>
#include <string>

#include "core/TaskType.h"
#include "core/UIBase.h"

namespace gui {
class Object;
class TextField;
}  // namespace gui

class TaskWnd final : public UIBase {
 public:
  TaskWnd();
  ~TaskWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;
  // A pending refresh, and the video go-to enabled only while a video can
  // be shown.
  void OnUpdate(int tick) override;

  // The list changed: redrawn at the next frame (never in the middle of a
  // tap that changed it).
  void MarkDirty() { _Dirty = true; }
  void Refresh();

  // The task shown in display row `row`, 0 when there is none.
  int RowTask(int row) const;
  // What the buttons do, also for automation and tests. Each answers
  // whether it did anything.
  bool TapClaim(int id);
  bool TapGoTo(int id);
  bool TapChest(int index);

  // The picture of a task kind in the "Card" package.
  static std::string IconOf(TaskType kind);
  // A description wraps at the rows' font size; only a translation longer
  // than the box steps the font down, to kDescFontMin at the least. Answers
  // the size it fits at, 0 when it fits at none.
  static constexpr int kDescFont = 26, kDescFontMin = 18;
  static int FitDesc(gui::TextField* field, const std::string& text);
  // Whether a kind's go-to button leads anywhere.
  static bool HasGoTo(TaskType kind);

  bool _Dirty = false;
  // A video asked for from this opening has not answered yet.
  bool _Asking = false;

 protected:
  bool OnOpen() override;

 private:
  void RenderItem(int row, gui::Object* item);
  void RefreshChests();
  gui::Object* ItemOf(int id) const;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
