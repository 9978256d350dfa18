#include "gui/Package.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Graph.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Particles.h"
#include "gui/ProgressBar.h"
#include "gui/ScrollPane.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "gui/render/TextureCache.h"

namespace gui {

using nlohmann::json;

struct ComponentDef {
  std::string name;
  json body;
};

namespace {
std::map<std::string, std::unique_ptr<Package>, std::less<>>& Loaded() {
  static std::map<std::string, std::unique_ptr<Package>, std::less<>> m;
  return m;
}
std::map<std::string, Package::Factory, std::less<>>& Classes() {
  static std::map<std::string, Package::Factory, std::less<>> m;
  return m;
}

std::string NameOf(std::string_view path) {
  std::string_view p = path;
  while (!p.empty() && p.back() == '/') p.remove_suffix(1);
  if (p.substr(0, 3) == "UI/") p.remove_prefix(3);
  return std::string(p);
}

void Warn(const std::string& s) { engine::Log::Warning("ui: " + s); }

// --- reading values ---
std::optional<Vec2> V2(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (it->is_number()) return Vec2{it->get<float>(), it->get<float>()};
  return std::nullopt;
}
std::optional<Color> Col(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  auto c = Color::Parse(it->get<std::string>());
  if (!c) Warn("bad colour \"" + it->get<std::string>() + "\"");
  return c;
}
template <class T>
std::optional<T> Get(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  try {
    return it->get<T>();
  } catch (const json::exception&) {
    Warn(std::string("bad value for \"") + key + "\"");
    return std::nullopt;
  }
}
AlignH AH(const std::string& s) { return s == "center" ? AlignH::Center : s == "right" ? AlignH::Right : AlignH::Left; }
AlignV AV(const std::string& s) { return s == "middle" ? AlignV::Middle : s == "bottom" ? AlignV::Bottom : AlignV::Top; }

std::string FullURL(const std::string& u, const Package& pkg) {
  if (u.empty() || u.rfind("ui://", 0) == 0) return u;
  return Package::ItemURL(pkg.Name(), u);
}

PageProps ParseProps(const json& j, const Package& pkg) {
  PageProps p;
  if (auto v = Get<bool>(j, "visible")) p.visible = *v;
  if (auto v = V2(j, "xy")) p.position = *v;
  if (auto v = V2(j, "size")) p.size = *v;
  if (auto v = Get<float>(j, "alpha")) p.alpha = *v;
  if (auto v = Col(j, "color")) p.color = *v;
  if (auto v = Get<std::string>(j, "text")) p.text = *v;
  if (auto v = Get<std::string>(j, "icon")) p.icon = FullURL(*v, pkg);
  if (auto v = Get<bool>(j, "grayed")) p.grayed = *v;
  return p;
}

void ApplyCommon(Object& o, const json& j) {
  if (auto v = Get<std::string>(j, "name")) o.SetName(*v);
  if (auto v = V2(j, "size")) o.SetSize(v->x, v->y);
  if (auto v = V2(j, "xy")) o.SetPosition(*v);
  if (auto v = V2(j, "pivot")) o.SetPivot(v->x, v->y, Get<bool>(j, "pivotAsAnchor").value_or(false));
  if (auto v = V2(j, "scale")) o.SetScale(*v);
  if (auto v = Get<float>(j, "rotation")) o.SetRotation(*v);
  if (auto v = Get<float>(j, "alpha")) o.SetAlpha(*v);
  if (auto v = Get<bool>(j, "visible")) o.SetVisible(*v);
  if (auto v = Get<bool>(j, "touchable")) o.SetTouchable(*v);
  if (auto v = Get<bool>(j, "grayed")) o.SetGrayed(*v);
  if (auto v = Get<bool>(j, "enabled")) o.SetEnabled(*v);
  if (auto v = Get<int>(j, "sortingOrder")) o.SetSortingOrder(*v);
  if (auto v = Get<bool>(j, "draggable")) o.SetDraggable(*v);
}

void ApplyText(TextField& t, const json& j) {
  // The sizing mode first: a font or colour set while the field still sized
  // itself to its (empty) text would shrink an authored box to nothing.
  if (auto v = Get<std::string>(j, "autoSize")) {
    t.SetAutoSize(*v == "none" ? AutoSize::None : *v == "height" ? AutoSize::Height
                  : *v == "shrink" ? AutoSize::Shrink : AutoSize::Both);
  } else if (j.contains("size")) {
    t.SetAutoSize(AutoSize::None);
  }
  if (auto v = Get<std::string>(j, "font")) t.SetFont(*v);
  if (auto v = Get<int>(j, "fontSize")) t.SetFontSize(*v);
  if (auto v = Col(j, "color")) t.SetColor(*v);
  if (auto v = Get<std::string>(j, "align")) t.SetAlign(AH(*v));
  if (auto v = Get<std::string>(j, "valign")) t.SetVerticalAlign(AV(*v));
  if (auto v = Get<bool>(j, "singleLine")) t.SetSingleLine(*v);
  if (auto v = Get<bool>(j, "bold")) t.SetBold(*v);
  if (auto v = Get<int>(j, "lineSpacing")) t.SetLineSpacing(*v);
  if (auto v = Get<int>(j, "outline")) t.SetOutline(*v, Col(j, "outlineColor").value_or(Color::Black()));
  if (auto v = Get<bool>(j, "templateVars")) t.SetTemplateVars(*v);
  if (auto v = Get<std::string>(j, "text")) t.SetText(*v);
}

FillType Fill(const std::string& s) {
  if (s == "none") return FillType::None;
  if (s == "scaleMatchHeight") return FillType::ScaleMatchHeight;
  if (s == "scaleMatchWidth") return FillType::ScaleMatchWidth;
  if (s == "scaleFree") return FillType::ScaleFree;
  if (s == "scaleNoBorder") return FillType::ScaleNoBorder;
  return FillType::Scale;
}

RelationType Rel(const std::string& s, bool& ok) {
  ok = true;
  static const std::pair<const char*, RelationType> kNames[] = {
      {"left", RelationType::Left},       {"right", RelationType::Right},     {"top", RelationType::Top},
      {"bottom", RelationType::Bottom},   {"centerX", RelationType::CenterX}, {"centerY", RelationType::CenterY},
      {"width", RelationType::Width},     {"height", RelationType::Height},   {"size", RelationType::Size},
      {"leftRight", RelationType::LeftRight}, {"topBottom", RelationType::TopBottom},
  };
  for (auto& [k, t] : kNames)
    if (s == k) return t;
  ok = false;
  return RelationType::Left;
}

TransitionProp Prop(const std::string& s, bool& ok) {
  ok = true;
  if (s == "xy") return TransitionProp::Position;
  if (s == "scale") return TransitionProp::Scale;
  if (s == "rotation") return TransitionProp::Rotation;
  if (s == "alpha") return TransitionProp::Alpha;
  if (s == "visible") return TransitionProp::Visible;
  if (s == "color") return TransitionProp::Color;
  if (s == "size") return TransitionProp::Size;
  ok = false;
  return TransitionProp::Position;
}

void BuildBody(Component& c, const json& j, const Package& pkg, const std::string& where);

ObjectPtr MakeChild(const json& j, const Package& pkg, const std::string& where) {
  const std::string type = Get<std::string>(j, "type").value_or("component");
  const std::string name = Get<std::string>(j, "name").value_or("");
  const std::string here = where + "/" + name;
  ObjectPtr o;
  auto src = Get<std::string>(j, "src");
  if (!src) src = (type != "image" && type != "loader") ? Get<std::string>(j, "url") : std::nullopt;
  if (src && (type == "component" || type == "button" || type == "progress" || type == "list")) {
    o = Package::CreateFromURL(FullURL(*src, pkg));
    if (!o) {
      Warn("in " + here + ": item " + *src + " could not be built");
      return nullptr;
    }
  } else if (type == "text") {
    o = std::make_shared<TextField>();
  } else if (type == "image") {
    auto img = std::make_shared<Image>();
    img->SetURL(FullURL(Get<std::string>(j, "url").value_or(""), pkg));
    if (!j.contains("size")) {
      const Vec2 s = img->SourceSize();
      img->SetSize(s.x, s.y);
    }
    o = img;
  } else if (type == "loader") {
    auto l = std::make_shared<Loader>();
    l->SetDefaultPackage(pkg.Name());
    o = l;
  } else if (type == "graph") {
    o = std::make_shared<Graph>();
  } else if (type == "particles") {
    o = std::make_shared<ParticleEmitter>();
  } else if (type == "component" || type == "button" || type == "progress" || type == "list") {
    std::shared_ptr<Component> c;
    if (type == "button") c = std::make_shared<Button>();
    else if (type == "progress") c = std::make_shared<ProgressBar>();
    else if (type == "list") c = std::make_shared<List>();
    else c = std::make_shared<Component>();
    c->SetPackage(const_cast<Package*>(&pkg));
    BuildBody(*c, j, pkg, here);
    c->OnConstructed();
    o = c;
  } else {
    Warn("in " + here + ": unknown kind \"" + type + "\"");
    return nullptr;
  }
  ApplyCommon(*o, j);
  o->SetInitSize(o->Size());
  if (auto* t = o->AsTextField()) ApplyText(*t, j);
  if (auto* img = o->AsImage()) {
    if (auto v = Col(j, "color")) img->SetColor(*v);
    if (auto v = Get<std::string>(j, "flip"))
      img->SetFlip(*v == "horizontal" ? FlipType::Horizontal : *v == "vertical" ? FlipType::Vertical
                   : *v == "both" ? FlipType::Both : FlipType::None);
    if (auto it = j.find("scale9"); it != j.end() && it->is_array() && it->size() == 4)
      img->SetScale9((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
  }
  if (auto* l = o->AsLoader()) {
    if (auto v = Get<std::string>(j, "fill")) l->SetFill(Fill(*v));
    if (auto v = Get<std::string>(j, "align")) l->SetAlign(AH(*v));
    if (auto v = Get<std::string>(j, "valign")) l->SetVerticalAlign(AV(*v));
    if (auto v = Col(j, "color")) l->SetColor(*v);
    if (auto v = Get<std::string>(j, "url")) l->SetURL(FullURL(*v, pkg));
  }
  if (auto* g = o->AsGraph()) {
    const std::string shape = Get<std::string>(j, "shape").value_or("rect");
    const Color fill = Col(j, "fill").value_or(Color::White());
    if (shape == "ellipse") g->DrawEllipse(o->Width(), o->Height(), fill);
    else if (shape == "rect")
      g->DrawRect(o->Width(), o->Height(), Get<int>(j, "lineSize").value_or(0),
                  Col(j, "lineColor").value_or(Color::Black()), fill, Get<float>(j, "radius").value_or(0));
  }
  if (auto* p = dynamic_cast<ParticleEmitter*>(o.get())) {
    ParticleSettings& s = p->Settings();
    if (auto v = Get<std::string>(j, "url")) s.image = FullURL(*v, pkg);
    if (auto v = Col(j, "color")) s.color = s.endColor = *v;
    if (auto v = Col(j, "endColor")) s.endColor = *v;
    if (auto v = Get<float>(j, "particleSize")) s.size = *v;
    if (auto v = V2(j, "life")) { s.lifeMin = v->x; s.lifeMax = v->y; }
    if (auto v = V2(j, "speed")) { s.speedMin = v->x; s.speedMax = v->y; }
    if (auto v = V2(j, "angle")) { s.angleMin = v->x; s.angleMax = v->y; }
    if (auto v = Get<float>(j, "gravity")) s.gravity = *v;
  }
  if (auto* b = o->AsButton()) {
    if (auto v = Get<std::string>(j, "title")) b->SetTitle(*v);
    if (auto v = Get<std::string>(j, "icon")) b->SetIcon(FullURL(*v, pkg));
    if (auto v = Get<bool>(j, "selected")) b->SetSelected(*v);
    if (auto v = Col(j, "titleColor")) b->SetTitleColor(*v);
    if (auto v = Get<int>(j, "titleFontSize")) b->SetTitleFontSize(*v);
  }
  if (auto* pb = o->AsProgressBar()) {
    if (auto v = Get<double>(j, "max")) pb->SetMax(*v);
    if (auto v = Get<double>(j, "value")) pb->SetValue(*v);
  }
  return o;
}

void BuildBody(Component& c, const json& j, const Package& pkg, const std::string& where) {
  if (auto v = V2(j, "size")) {
    c.SetSize(v->x, v->y);
    c.SetInitSize(*v);
  }
  if (auto v = V2(j, "pivot")) c.SetPivot(v->x, v->y, Get<bool>(j, "pivotAsAnchor").value_or(false));
  if (auto v = Get<bool>(j, "opaque")) c.SetOpaque(*v);
  if (auto v = Get<std::string>(j, "overflow"))
    c.SetOverflow(*v == "hidden" ? Overflow::Hidden : *v == "scroll" ? Overflow::Scroll : Overflow::Visible);
  if (auto it = j.find("scroll"); it != j.end() && it->is_object()) {
    c.SetOverflow(Overflow::Scroll);
    ScrollPane* sp = c.GetScrollPane();
    if (auto d = Get<std::string>(*it, "direction"))
      sp->SetDirection(*d == "horizontal" ? ScrollDirection::Horizontal : *d == "both" ? ScrollDirection::Both
                                                                                        : ScrollDirection::Vertical);
    if (auto v = Get<bool>(*it, "pageMode")) sp->SetPageMode(*v);
    if (auto v = Get<bool>(*it, "bounce")) sp->SetBounce(*v);
  }
  if (auto it = j.find("controllers"); it != j.end() && it->is_array()) {
    for (const auto& cj : *it) {
      const std::string n = Get<std::string>(cj, "name").value_or("");
      auto pages = Get<std::vector<std::string>>(cj, "pages").value_or(std::vector<std::string>{});
      if (n.empty() || pages.empty()) {
        Warn("in " + where + ": a controller needs a name and pages");
        continue;
      }
      c.AddController(n, pages);
    }
  }
  std::vector<std::pair<Object*, const json*>> built;
  if (auto it = j.find("children"); it != j.end() && it->is_array()) {
    for (const auto& ch : *it) {
      if (!ch.is_object()) continue;
      if (ObjectPtr o = MakeChild(ch, pkg, where)) {
        Object* raw = c.AddChild(o);
        built.emplace_back(raw, &ch);
      }
    }
  }
  // Relations and gears after all children exist: they may name siblings.
  for (auto& [o, cj] : built) {
    if (auto it = cj->find("relations"); it != cj->end() && it->is_array()) {
      for (const auto& rj : *it) {
        const std::string target = Get<std::string>(rj, "target").value_or("");
        Object* t = target.empty() ? static_cast<Object*>(&c) : c.GetChild(target);
        if (!t || t == o) {
          Warn("in " + where + "/" + o->Name() + ": relation target \"" + target + "\" not found");
          continue;
        }
        const bool percent = Get<bool>(rj, "percent").value_or(false);
        for (const auto& ty : Get<std::vector<std::string>>(rj, "types").value_or(std::vector<std::string>{})) {
          bool ok;
          const RelationType rt = Rel(ty, ok);
          if (ok) o->AddRelation(t, rt, percent);
          else Warn("in " + where + ": unknown relation \"" + ty + "\"");
        }
      }
    }
    if (auto it = cj->find("gears"); it != cj->end() && it->is_object()) {
      for (const auto& [ctrlName, pages] : it->items()) {
        Controller* ctrl = c.GetController(ctrlName);
        if (!ctrl || !pages.is_object()) {
          Warn("in " + where + "/" + o->Name() + ": no controller \"" + ctrlName + "\"");
          continue;
        }
        for (const auto& [pageKey, props] : pages.items()) {
          int page = ctrl->PageIndexOf(pageKey);
          if (page < 0 && !pageKey.empty() && std::all_of(pageKey.begin(), pageKey.end(), ::isdigit))
            page = std::stoi(pageKey);
          if (page < 0 || page >= ctrl->PageCount()) {
            Warn("in " + where + ": controller \"" + ctrlName + "\" has no page \"" + pageKey + "\"");
            continue;
          }
          ctrl->AddGear(o, page, ParseProps(props, pkg));
        }
      }
    }
  }
  if (auto it = j.find("controllers"); it != j.end() && it->is_array()) {
    for (const auto& cj : *it) {
      Controller* ctrl = c.GetController(Get<std::string>(cj, "name").value_or(""));
      if (ctrl) ctrl->SetSelectedIndexSilently(Get<int>(cj, "selected").value_or(0));
    }
  }
  if (auto it = j.find("transitions"); it != j.end() && it->is_array()) {
    for (const auto& tj : *it) {
      auto t = std::make_unique<Transition>(&c, Get<std::string>(tj, "name").value_or(""));
      if (auto items = tj.find("items"); items != tj.end() && items->is_array()) {
        for (const auto& ij : *items) {
          TransitionItem item;
          bool ok;
          item.prop = Prop(Get<std::string>(ij, "type").value_or(""), ok);
          if (!ok) {
            Warn("in " + where + ": transition \"" + t->Name() + "\" has an item of unknown type");
            continue;
          }
          item.target = Get<std::string>(ij, "target").value_or("");
          if (!item.target.empty() && !c.GetChildByPath(item.target))
            Warn("in " + where + ": transition \"" + t->Name() + "\" names no child \"" + item.target + "\"");
          item.time = Get<double>(ij, "time").value_or(0);
          item.duration = Get<double>(ij, "duration").value_or(0);
          item.ease = EaseFromName(Get<std::string>(ij, "ease").value_or("quadOut"));
          item.relative = Get<bool>(ij, "relative").value_or(false);
          if (item.prop == TransitionProp::Visible) {
            item.visible = Get<bool>(ij, "value").value_or(true);
          } else if (item.prop == TransitionProp::Color) {
            item.fromColor = Col(ij, "from");
            item.toColor = Col(ij, "to").value_or(Color::White());
          } else {
            item.from = V2(ij, "from");
            item.to = V2(ij, "to").value_or(Vec2{});
          }
          t->AddItem(std::move(item));
        }
      }
      if (Get<bool>(tj, "autoPlay").value_or(false)) t->SetAutoPlay(true, Get<int>(tj, "times").value_or(1));
      c.AddTransition(std::move(t));
    }
  }
  if (auto* b = c.AsButton()) {
    if (auto it = j.find("button"); it != j.end() && it->is_object()) {
      const std::string mode = Get<std::string>(*it, "mode").value_or("common");
      b->SetMode(mode == "check" ? ButtonMode::Check : mode == "radio" ? ButtonMode::Radio : ButtonMode::Common);
      if (auto v = Get<std::string>(*it, "downEffect"))
        b->SetDownEffect(*v == "none" ? DownEffect::None : *v == "dark" ? DownEffect::Dark : DownEffect::Scale);
      if (auto v = Get<std::string>(*it, "sound")) b->SetSound(*v, Get<float>(*it, "volume").value_or(1.0f));
      if (auto v = Get<std::string>(*it, "title")) b->SetTitle(*v);
      if (auto v = Get<std::string>(*it, "icon")) b->SetIcon(FullURL(*v, pkg));
    }
  }
  if (auto* pb = c.AsProgressBar()) {
    if (auto it = j.find("progress"); it != j.end() && it->is_object()) {
      if (auto v = Get<double>(*it, "min")) pb->SetMin(*v);
      if (auto v = Get<double>(*it, "max")) pb->SetMax(*v);
      if (auto v = Get<double>(*it, "value")) pb->SetValue(*v);
      if (auto v = Get<std::string>(*it, "titleType"))
        pb->SetTitleType(*v == "valueAndMax" ? ProgressTitle::ValueAndMax : *v == "value" ? ProgressTitle::Value
                         : *v == "max" ? ProgressTitle::Max : ProgressTitle::Percent);
    }
  }
  if (auto* l = c.AsList()) {
    if (auto it = j.find("list"); it != j.end() && it->is_object()) {
      if (auto v = Get<std::string>(*it, "defaultItem")) l->SetDefaultItem(FullURL(*v, pkg));
      if (auto v = Get<std::string>(*it, "layout"))
        l->SetLayout(*v == "row" ? ListLayout::Row : *v == "flowHorizontal" ? ListLayout::FlowHorizontal
                     : *v == "flowVertical" ? ListLayout::FlowVertical : *v == "pages" ? ListLayout::Pages
                     : ListLayout::Column);
      if (auto v = Get<float>(*it, "lineGap")) l->SetLineGap(*v);
      if (auto v = Get<float>(*it, "columnGap")) l->SetColumnGap(*v);
      if (auto v = Get<int>(*it, "lineCount")) l->SetLineCount(*v);
      if (auto v = Get<std::string>(*it, "selectionMode"))
        l->SetSelectionMode(*v == "multiple" ? SelectionMode::Multiple : *v == "none" ? SelectionMode::None
                            : SelectionMode::Single);
      if (auto v = Get<bool>(*it, "pageMode")) l->SetPageMode(*v);
      if (auto v = Get<int>(*it, "numItems")) {
        // An authored list shows a handful of items; a huge count is a typo
        // that would build millions of objects.
        constexpr int kMaxAuthoredItems = 1000;
        if (*v > kMaxAuthoredItems) Warn("in " + where + ": numItems " + std::to_string(*v) + " is more than " + std::to_string(kMaxAuthoredItems));
        l->SetNumItems(std::min(*v, kMaxAuthoredItems));
      }
    }
  }
}
}  // namespace

struct PackageLoader {
  static Package* Load(std::string name, const json& root, std::string folder) {
    auto p = std::make_unique<Package>();
    p->name_ = name;
    p->folder_ = folder.empty() ? "UI/" + name : folder;
    if (auto it = root.find("components"); it != root.end()) {
      if (!it->is_object()) {
        engine::Log::Error("ui: package " + name + ": \"components\" must be an object");
        return nullptr;
      }
      for (const auto& [item, body] : it->items()) {
        if (!body.is_object()) {
          engine::Log::Error("ui: package " + name + ": component " + item + " is not an object");
          continue;
        }
        p->defs_.push_back(std::make_unique<ComponentDef>(ComponentDef{item, body}));
      }
    }
    return Add(std::move(p));
  }
  static void AddFiles(Package& p) {
    // One component a file: "<Item>.json" next to package.json.
    for (const std::string& f : engine::Resources::List(p.folder_)) {
      if (f == "package.json" || f.size() < 6 || f.substr(f.size() - 5) != ".json") continue;
      const std::string item = f.substr(0, f.size() - 5);
      auto text = engine::Resources::ReadText(p.folder_ + "/" + f);
      if (!text) continue;
      try {
        json body = json::parse(*text);
        if (!body.is_object()) throw std::runtime_error("not an object");
        if (p.Def(item)) {
          Warn("package " + p.name_ + ": " + f + " repeats component " + item + "; the file wins");
          for (auto& d : p.defs_)
            if (d->name == item) d->body = body;
        } else {
          p.defs_.push_back(std::make_unique<ComponentDef>(ComponentDef{item, body}));
        }
      } catch (const std::exception& e) {
        engine::Log::Error("ui: package " + p.name_ + ": " + f + " is not valid: " + e.what());
      }
    }
  }
  static Package* Add(std::unique_ptr<Package> p) {
    Package* raw = p.get();
    Loaded()[p->name_] = std::move(p);
    return raw;
  }
};

Package::Package() = default;
Package::~Package() = default;

Package* Package::Add(std::string_view path) {
  const std::string name = NameOf(path);
  if (name.empty()) {
    engine::Log::Error("ui: empty package path");
    return nullptr;
  }
  if (Package* p = ByName(name)) return p;
  const std::string folder = "UI/" + name;
  auto text = engine::Resources::ReadText(folder + "/package.json");
  if (!text) {
    engine::Log::Error("ui: package " + name + " not found (no " + folder + "/package.json)");
    return nullptr;
  }
  json root;
  try {
    root = json::parse(*text);
  } catch (const json::exception& e) {
    engine::Log::Error("ui: package " + name + ": package.json is not valid JSON: " + e.what());
    return nullptr;
  }
  if (!root.is_object()) {
    engine::Log::Error("ui: package " + name + ": package.json must hold an object");
    return nullptr;
  }
  Package* p = PackageLoader::Load(name, root, folder);
  if (p) PackageLoader::AddFiles(*p);
  return p;
}

Package* Package::AddFromText(std::string name, std::string_view text, std::string folder) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    engine::Log::Error("ui: package " + name + " is not valid JSON: " + e.what());
    return nullptr;
  }
  if (!root.is_object()) {
    engine::Log::Error("ui: package " + name + " must hold an object");
    return nullptr;
  }
  Remove(name);
  return PackageLoader::Load(std::move(name), root, std::move(folder));
}

void Package::Remove(std::string_view nameOrPath) {
  auto& m = Loaded();
  auto it = m.find(NameOf(nameOrPath));
  if (it != m.end()) m.erase(it);
}

void Package::RemoveAll() { Loaded().clear(); }

Package* Package::ByName(std::string_view name) {
  auto& m = Loaded();
  auto it = m.find(NameOf(name));
  return it == m.end() ? nullptr : it->second.get();
}

std::vector<std::string> Package::LoadedNames() {
  std::vector<std::string> v;
  for (auto& [k, p] : Loaded()) v.push_back(k);
  return v;
}

const ComponentDef* Package::Def(std::string_view item) const {
  for (auto& d : defs_)
    if (d->name == item) return d.get();
  return nullptr;
}

bool Package::HasComponent(std::string_view item) const { return Def(item) != nullptr; }

std::vector<std::string> Package::ComponentNames() const {
  std::vector<std::string> v;
  for (auto& d : defs_) v.push_back(d->name);
  return v;
}

bool Package::HasImage(std::string_view item) const {
  return TextureCache::Exists(folder_ + "/" + std::string(item) + ".png");
}

ObjectPtr Package::Create(std::string_view package, std::string_view item) {
  Package* p = ByName(package);
  if (!p) {
    engine::Log::Warning("ui: package " + std::string(package) + " is not loaded (creating " + std::string(item) + ")");
    return nullptr;
  }
  const ComponentDef* d = p->Def(item);
  if (!d) {
    engine::Log::Warning("ui: package " + p->Name() + " has no component " + std::string(item));
    return nullptr;
  }
  static int depth = 0;
  if (depth > 32) {
    engine::Log::Error("ui: components of " + p->Name() + " nest too deep (does " + d->name + " contain itself?)");
    return nullptr;
  }
  const std::string url = ItemURL(p->Name(), d->name);
  // The items being built, outermost first. An item inside itself would only
  // stop at the depth limit, and one holding itself twice (a child and a list
  // item) would build 2^32 objects before that: refuse it at once.
  static std::vector<std::string> building;
  if (std::find(building.begin(), building.end(), url) != building.end()) {
    engine::Log::Error("ui: components of " + p->Name() + " nest too deep: " + url + " contains itself; the inner one is left out");
    return nullptr;
  }
  std::shared_ptr<Component> c;
  if (auto f = Classes().find(url); f != Classes().end()) c = f->second();
  if (!c) {
    const std::string ext = Get<std::string>(d->body, "extends").value_or("component");
    if (ext == "button") c = std::make_shared<Button>();
    else if (ext == "progress") c = std::make_shared<ProgressBar>();
    else if (ext == "list") c = std::make_shared<List>();
    else c = std::make_shared<Component>();
  }
  c->SetName(d->name);
  c->SetResourceURL(url);
  c->SetPackage(p);
  ++depth;
  building.push_back(url);
  BuildBody(*c, d->body, *p, p->Name() + "/" + d->name);
  building.pop_back();
  --depth;
  c->OnConstructed();
  for (const auto& t : c->Transitions())
    if (t->AutoPlay()) t->Play({}, t->AutoPlayTimes());
  return c;
}

ObjectPtr Package::CreateFromURL(std::string_view url) {
  std::string pkg, item;
  if (!ParseURL(url, pkg, item)) {
    engine::Log::Warning("ui: not an item address: \"" + std::string(url) + "\"");
    return nullptr;
  }
  return Create(pkg, item);
}

std::string Package::ItemURL(std::string_view package, std::string_view item) {
  return "ui://" + std::string(package) + "/" + std::string(item);
}

bool Package::ParseURL(std::string_view url, std::string& package, std::string& item) {
  if (url.substr(0, 5) != "ui://") return false;
  url.remove_prefix(5);
  const size_t slash = url.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size()) return false;
  package = std::string(url.substr(0, slash));
  item = std::string(url.substr(slash + 1));
  return true;
}

std::string Package::ImagePath(std::string_view url, std::string_view defaultPackage) {
  std::string pkg, item;
  if (ParseURL(url, pkg, item)) {
    Package* p = ByName(pkg);
    return (p ? p->Folder() : "UI/" + pkg) + "/" + item + ".png";
  }
  if (url.empty()) return {};
  if (url.size() > 4 && url.substr(url.size() - 4) == ".png") return std::string(url);
  if (defaultPackage.empty()) return {};
  return "UI/" + std::string(defaultPackage) + "/" + std::string(url) + ".png";
}

void Package::RegisterClass(std::string_view url, Factory f) { Classes()[std::string(url)] = std::move(f); }
void Package::UnregisterClass(std::string_view url) {
  auto it = Classes().find(url);
  if (it != Classes().end()) Classes().erase(it);
}

}  // namespace gui
