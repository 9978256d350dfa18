/*
 * Turns the JSON body of a component into live objects. BuildBody runs the readers in a fixed
 * order, because later ones look up by name what earlier ones made. Child entries go through
 * MakeChild, which either builds another package item by Package::CreateFromURL or reads the entry
 * itself as a body, so building recurses. BuildScope tracks that recursion in shared state and
 * refuses levels that are too deep and items that contain themselves. Unknown names and missing
 * targets give a warning, and the rest of the component is still built.
 */
#include "gui/PackageBuild.h"

#include <algorithm>
#include <charconv>

#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Graph.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/PackageRead.h"
#include "gui/Particles.h"
#include "gui/ProgressBar.h"
#include "gui/ScrollPane.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "gui/Tween.h"

namespace gui::pkg {

// --- the names of modes, one table each ---
namespace {
enum class Kind { Component, Button, Progress, List, Text, Image, Loader, Graph, Particles };
// The same names serve a child's "type" and an item's "extends", but "extends" accepts only those
// that IsComponentKind passes.
constexpr EnumName<Kind> kKinds[] = {
    {"component", Kind::Component}, {"button", Kind::Button}, {"progress", Kind::Progress},
    {"list", Kind::List},           {"text", Kind::Text},     {"image", Kind::Image},
    {"loader", Kind::Loader},       {"graph", Kind::Graph},   {"particles", Kind::Particles},
};
constexpr EnumName<AlignH> kAlignH[] = {{"left", AlignH::Left}, {"center", AlignH::Center}, {"right", AlignH::Right}};
constexpr EnumName<AlignV> kAlignV[] = {{"top", AlignV::Top}, {"middle", AlignV::Middle}, {"bottom", AlignV::Bottom}};
constexpr EnumName<AutoSize> kAutoSize[] = {
    {"none", AutoSize::None}, {"both", AutoSize::Both}, {"height", AutoSize::Height}, {"shrink", AutoSize::Shrink}};
constexpr EnumName<FlipType> kFlip[] = {{"none", FlipType::None},
                                        {"horizontal", FlipType::Horizontal},
                                        {"vertical", FlipType::Vertical},
                                        {"both", FlipType::Both}};
constexpr EnumName<FillType> kFill[] = {{"none", FillType::None},
                                        {"scale", FillType::Scale},
                                        {"scaleMatchHeight", FillType::ScaleMatchHeight},
                                        {"scaleMatchWidth", FillType::ScaleMatchWidth},
                                        {"scaleFree", FillType::ScaleFree},
                                        {"scaleNoBorder", FillType::ScaleNoBorder}};
constexpr EnumName<GraphShape> kShape[] = {
    {"rect", GraphShape::Rect}, {"ellipse", GraphShape::Ellipse}, {"empty", GraphShape::Empty}};
constexpr EnumName<RelationType> kRelations[] = {
    {"left", RelationType::Left},           {"right", RelationType::Right},         {"top", RelationType::Top},
    {"bottom", RelationType::Bottom},       {"centerX", RelationType::CenterX},     {"centerY", RelationType::CenterY},
    {"width", RelationType::Width},         {"height", RelationType::Height},       {"size", RelationType::Size},
    {"leftRight", RelationType::LeftRight}, {"topBottom", RelationType::TopBottom},
};
constexpr EnumName<TransitionProp> kProps[] = {
    {"xy", TransitionProp::Position}, {"scale", TransitionProp::Scale},     {"rotation", TransitionProp::Rotation},
    {"alpha", TransitionProp::Alpha}, {"visible", TransitionProp::Visible}, {"color", TransitionProp::Color},
    {"size", TransitionProp::Size},
};
constexpr EnumName<Overflow> kOverflow[] = {
    {"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}, {"scroll", Overflow::Scroll}};
constexpr EnumName<ScrollDirection> kScroll[] = {{"vertical", ScrollDirection::Vertical},
                                                 {"horizontal", ScrollDirection::Horizontal},
                                                 {"both", ScrollDirection::Both}};
constexpr EnumName<ButtonMode> kButtonMode[] = {
    {"common", ButtonMode::Common}, {"check", ButtonMode::Check}, {"radio", ButtonMode::Radio}};
constexpr EnumName<DownEffect> kDownEffect[] = {
    {"none", DownEffect::None}, {"dark", DownEffect::Dark}, {"scale", DownEffect::Scale}};
constexpr EnumName<ProgressTitle> kProgressTitle[] = {{"percent", ProgressTitle::Percent},
                                                      {"valueAndMax", ProgressTitle::ValueAndMax},
                                                      {"value", ProgressTitle::Value},
                                                      {"max", ProgressTitle::Max}};
constexpr EnumName<ListLayout> kListLayout[] = {{"column", ListLayout::Column},
                                                {"row", ListLayout::Row},
                                                {"flowHorizontal", ListLayout::FlowHorizontal},
                                                {"flowVertical", ListLayout::FlowVertical},
                                                {"pages", ListLayout::Pages}};
constexpr EnumName<SelectionMode> kSelection[] = {
    {"single", SelectionMode::Single}, {"multiple", SelectionMode::Multiple}, {"none", SelectionMode::None}};

// These kinds can hold a body of their own, so only they can be built from a package item or from
// an inline entry with children.
bool IsComponentKind(Kind k) {
  return k == Kind::Component || k == Kind::Button || k == Kind::Progress || k == Kind::List;
}

// The default covers the plain component. Callers must keep leaf kinds such as Text away, since
// those would also come out as a plain component.
std::shared_ptr<Component> NewOfKind(Kind k) {
  switch (k) {
    case Kind::Button: return std::make_shared<Button>();
    case Kind::Progress: return std::make_shared<ProgressBar>();
    case Kind::List: return std::make_shared<List>();
    default: return std::make_shared<Component>();
  }
}

std::string FullURL(const std::string& u, const Package& pkg) {
  if (u.empty() || u.rfind("ui://", 0) == 0) return u;
  return Package::ItemURL(pkg.Name(), u);
}

// The section `key` of `j` when it is an object.
const json* Section(const json& j, const char* key) {
  // A missing key and a value of the wrong type both give null, so callers need one test. The
  // pointer refers into j and lasts only as long as j is unchanged.
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}
// As Section, for arrays: null stands for missing or not an array, and an empty array is still
// returned.
const json* Array(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? &*it : nullptr;
}

// --- what every object has ---
void ReadCommon(Object& o, const json& j) {
  // An absent key leaves what the object already has, so an item placed as a child keeps the
  // values of its own body unless the entry overrides them.
  if (auto v = Get<std::string>(j, "name")) o.SetName(*v);
  if (auto v = V2(j, "size")) o.SetSize(v->x, v->y);
  if (auto v = V2(j, "xy")) o.SetPosition(*v);
  // "pivotAsAnchor" is read only together with "pivot"; on its own it changes nothing.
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

// --- one reader per kind of child ---
void ReadText(TextField& t, const json& j) {
  // The sizing mode first: a font or colour set while the field still sized
  // itself to its (empty) text would shrink an authored box to nothing.
  if (auto v = GetEnum(j, "autoSize", kAutoSize))
    t.SetAutoSize(*v);
  else if (j.contains("size"))
    t.SetAutoSize(AutoSize::None);
  if (auto v = Get<std::string>(j, "font")) t.SetFont(*v);
  if (auto v = Get<int>(j, "fontSize")) t.SetFontSize(*v);
  if (auto v = Col(j, "color")) t.SetColor(*v);
  if (auto v = GetEnum(j, "align", kAlignH)) t.SetAlign(*v);
  if (auto v = GetEnum(j, "valign", kAlignV)) t.SetVerticalAlign(*v);
  if (auto v = Get<bool>(j, "singleLine")) t.SetSingleLine(*v);
  if (auto v = Get<bool>(j, "bold")) t.SetBold(*v);
  if (auto v = Get<int>(j, "lineSpacing")) t.SetLineSpacing(*v);
  // "outlineColor" counts only when "outline" is given, and is black when left out.
  if (auto v = Get<int>(j, "outline")) t.SetOutline(*v, Col(j, "outlineColor").value_or(Color::Black()));
  if (auto v = Get<bool>(j, "templateVars")) t.SetTemplateVars(*v);
  if (auto v = Get<std::string>(j, "fitGroup")) t.SetFitGroup(*v);
  if (auto v = Get<int>(j, "maxLines")) t.SetMaxLines(*v);
  // The text goes in last, when the font, size and line limits that lay it out are already set.
  if (auto v = Get<std::string>(j, "text")) t.SetText(*v);
}

// The picture's address is missing here because NewChild has set it already; it needed the picture
// to find a default size.
void ReadImage(Image& img, const json& j) {
  if (auto v = Col(j, "color")) img.SetColor(*v);
  if (auto v = GetEnum(j, "flip", kFlip)) img.SetFlip(*v);
  if (auto v = GetFloats<4>(j, "scale9", /*spread=*/false)) img.SetScale9((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

void ReadLoader(Loader& l, const json& j, const Package& pkg) {
  if (auto v = GetEnum(j, "fill", kFill)) l.SetFill(*v);
  if (auto v = GetEnum(j, "align", kAlignH)) l.SetAlign(*v);
  if (auto v = GetEnum(j, "valign", kAlignV)) l.SetVerticalAlign(*v);
  if (auto v = Col(j, "color")) l.SetColor(*v);
  // Set after fill, alignment and colour, so the loader already has its display settings when it
  // receives the address.
  if (auto v = Get<std::string>(j, "url")) l.SetURL(FullURL(*v, pkg));
}

void ReadGraph(Graph& g, const json& j) {
  // Drawing uses the object's current width and height, so this has to run after ReadCommon has
  // applied "size".
  const Color fill = Col(j, "fill").value_or(Color::White());
  // No shape is a rectangle; an unknown one draws nothing.
  const GraphShape shape =
      j.contains("shape") ? GetEnum(j, "shape", kShape).value_or(GraphShape::Empty) : GraphShape::Rect;
  switch (shape) {
    case GraphShape::Ellipse: g.DrawEllipse(g.Width(), g.Height(), fill); break;
    case GraphShape::Rect:
      g.DrawRect(g.Width(), g.Height(), Get<int>(j, "lineSize").value_or(0),
                 Col(j, "lineColor").value_or(Color::Black()), fill, Get<float>(j, "radius").value_or(0));
      break;
    case GraphShape::Empty: break;
  }
}

void ReadParticles(ParticleEmitter& p, const json& j, const Package& pkg) {
  // Settings() is written through the reference, so each key takes effect in place and absent ones
  // keep the emitter's defaults.
  ParticleSettings& s = p.Settings();
  if (auto v = Get<std::string>(j, "url")) s.image = FullURL(*v, pkg);
  // One colour sets both ends, giving particles that do not change colour. "endColor" must be read
  // after it, or it would be overwritten.
  if (auto v = Col(j, "color")) s.color = s.endColor = *v;
  if (auto v = Col(j, "endColor")) s.endColor = *v;
  if (auto v = Get<float>(j, "particleSize")) s.size = *v;
  // Pairs are minimum then maximum: "life": [0.5, 1.2] gives lifeMin 0.5 and lifeMax 1.2. The
  // order is not checked.
  if (auto v = V2(j, "life")) {
    s.lifeMin = v->x;
    s.lifeMax = v->y;
  }
  if (auto v = V2(j, "speed")) {
    s.speedMin = v->x;
    s.speedMax = v->y;
  }
  if (auto v = V2(j, "angle")) {
    s.angleMin = v->x;
    s.angleMax = v->y;
  }
  if (auto v = Get<float>(j, "gravity")) s.gravity = *v;
}

// A button or progress bar placed as a child may override its item's values.
void ReadButtonChild(Button& b, const json& j, const Package& pkg) {
  // Runs after the item was fully built, so these values replace the ones ReadButton took from the
  // item's "button" section.
  if (auto v = Get<std::string>(j, "title")) b.SetTitle(*v);
  if (auto v = Get<std::string>(j, "icon")) b.SetIcon(FullURL(*v, pkg));
  if (auto v = Get<bool>(j, "selected")) b.SetSelected(*v);
  if (auto v = Col(j, "titleColor")) b.SetTitleColor(*v);
  if (auto v = Get<int>(j, "titleFontSize")) b.SetTitleFontSize(*v);
  // A row of buttons made from one item joins its titles where it uses them.
  if (auto* title = b.Get<TextField>("title")) {
    if (auto v = Get<std::string>(j, "titleFitGroup")) title->SetFitGroup(*v);
    if (auto v = Get<int>(j, "titleMaxLines")) title->SetMaxLines(*v);
  }
}

void ReadProgressChild(ProgressBar& pb, const json& j) {
  // The maximum goes in first, so the value is set against the new range: with "max": 200 and
  // "value": 150, the 150 never meets the item's old maximum.
  if (auto v = Get<double>(j, "max")) pb.SetMax(*v);
  if (auto v = Get<double>(j, "value")) pb.SetValue(*v);
}

// The object a child entry makes, before its common values are read.
ObjectPtr NewChild(Kind kind, const json& j, const Package& pkg, const std::string& here) {
  // "src" names the package item to build. "url" is accepted in its place, except for images and
  // loaders, where it is the address of the picture.
  auto src = Get<std::string>(j, "src");
  if (!src && kind != Kind::Image && kind != Kind::Loader) src = Get<std::string>(j, "url");
  if (src && IsComponentKind(kind)) {
    // The item may itself contain children with "src", so this call leads back into BuildBody;
    // Create opens the scope that bounds it.
    ObjectPtr o = Package::CreateFromURL(FullURL(*src, pkg));
    if (!o) Warn("in " + here + ": item " + *src + " could not be built");
    return o;
  }
  switch (kind) {
    case Kind::Text: return std::make_shared<TextField>();
    case Kind::Image: {
      auto img = std::make_shared<Image>();
      img->SetURL(FullURL(Get<std::string>(j, "url").value_or(""), pkg));
      // Without an authored size the image takes that of its picture. ReadCommon then finds no
      // "size" key and leaves it so.
      if (!j.contains("size")) {
        const Vec2 s = img->SourceSize();
        img->SetSize(s.x, s.y);
      }
      return img;
    }
    case Kind::Loader: {
      auto l = std::make_shared<Loader>();
      // Given before any address, so that a bare picture name set later can be looked up in the
      // package that placed the loader.
      l->SetDefaultPackage(pkg.Name());
      return l;
    }
    case Kind::Graph: return std::make_shared<Graph>();
    case Kind::Particles: return std::make_shared<ParticleEmitter>();
    default: {
      // An inline component has no address, so only the depth is counted. The scope must outlive
      // BuildBody, which builds the deeper levels.
      BuildScope scope;
      if (!scope.Allowed()) {
        Warn("in " + here + ": components nest deeper than " + std::to_string(kMaxBuildDepth) +
             " levels; the deeper ones are left out");
        return nullptr;
      }
      std::shared_ptr<Component> c = NewOfKind(kind);
      c->SetPackage(const_cast<Package*>(&pkg));
      // The entry doubles as the body: its "children" and "controllers" are read here, and
      // MakeChild reads its common values from the same JSON afterwards.
      BuildBody(*c, j, pkg, here);
      c->OnConstructed();
      return c;
    }
  }
}

ObjectPtr MakeChild(const json& j, const Package& pkg, const std::string& where) {
  // The path grows by one name at each level, such as "Card/main/title", and serves only the
  // warnings.
  const std::string here = where + "/" + Get<std::string>(j, "name").value_or("");
  const std::string typeName = Get<std::string>(j, "type").value_or("component");
  const auto kind = FindEnum(typeName, kKinds);
  if (!kind) {
    Warn("in " + here + ": unknown kind \"" + typeName + "\"");
    return nullptr;
  }
  ObjectPtr o = NewChild(*kind, j, pkg, here);
  if (!o) return nullptr;
  ReadCommon(*o, j);
  // Taken after the entry's own size, replacing the one ReadFrame stored: an item of 100x50 placed
  // with "size": [200, 50] starts from 200x50.
  o->SetInitSize(o->Size());
  // The readers are chosen by what the object turned out to be, not by the entry's "type": a
  // "component" entry whose "src" is a button item still gets its title and icon here.
  if (auto* t = o->AsTextField()) ReadText(*t, j);
  if (auto* img = o->AsImage()) ReadImage(*img, j);
  if (auto* l = o->AsLoader()) ReadLoader(*l, j, pkg);
  if (auto* g = o->AsGraph()) ReadGraph(*g, j);
  if (auto* p = dynamic_cast<ParticleEmitter*>(o.get())) ReadParticles(*p, j, pkg);
  if (auto* b = o->AsButton()) ReadButtonChild(*b, j, pkg);
  if (auto* pb = o->AsProgressBar()) ReadProgressChild(*pb, j);
  return o;
}

// --- the sections of a component's body ---
void ReadFrame(Component& c, const json& j) {
  // The authored size is also stored as the initial size, which is kept apart from the current
  // one.
  if (auto v = V2(j, "size")) {
    c.SetSize(v->x, v->y);
    c.SetInitSize(*v);
  }
  if (auto v = V2(j, "pivot")) c.SetPivot(v->x, v->y, Get<bool>(j, "pivotAsAnchor").value_or(false));
  if (auto v = Get<bool>(j, "opaque")) c.SetOpaque(*v);
  if (auto v = Get<bool>(j, "mirrorRtl")) c.SetMirrorRtl(*v);
  if (auto v = Get<bool>(j, "asPicture")) c.SetDrawnAsPicture(*v);
  if (auto v = GetEnum(j, "overflow", kOverflow)) c.SetOverflow(*v);
  if (const json* s = Section(j, "scroll")) {
    // A "scroll" section wins over "overflow", even over "hidden". The mode must be set before the
    // pane is fetched, since the pane is used without a null test.
    c.SetOverflow(Overflow::Scroll);
    ScrollPane* sp = c.GetScrollPane();
    if (auto d = GetEnum(*s, "direction", kScroll)) sp->SetDirection(*d);
    if (auto v = Get<bool>(*s, "pageMode")) sp->SetPageMode(*v);
    if (auto v = Get<bool>(*s, "bounce")) sp->SetBounce(*v);
  }
}

void ReadControllers(Component& c, const json& j, const std::string& where) {
  const json* list = Array(j, "controllers");
  if (!list) return;
  for (const auto& cj : *list) {
    const std::string n = Get<std::string>(cj, "name").value_or("");
    auto pages = Get<std::vector<std::string>>(cj, "pages").value_or(std::vector<std::string>{});
    // A controller without pages would have nothing to select, and one without a name could not be
    // found by gears, so such an entry is skipped.
    if (n.empty() || pages.empty()) {
      Warn("in " + where + ": a controller needs a name and pages");
      continue;
    }
    c.AddController(n, pages);
  }
}

// Selected pages after the gears exist, so the gears apply at once.
void SelectControllers(Component& c, const json& j) {
  const json* list = Array(j, "controllers");
  if (!list) return;
  // Goes through the same list as ReadControllers; entries for which no controller is found are
  // passed over. Without "selected" the first page, 0, is chosen.
  for (const auto& cj : *list)
    if (Controller* ctrl = c.GetController(Get<std::string>(cj, "name").value_or("")))
      ctrl->SetSelectedIndexSilently(Get<int>(cj, "selected").value_or(0));
}

using Built = std::vector<std::pair<Object*, const json*>>;

// Pairs each child with the entry it came from, in list order. Entries that fail to build are left
// out, so the result cannot be matched to the list by index.
Built ReadChildren(Component& c, const json& j, const Package& pkg, const std::string& where) {
  Built built;
  const json* list = Array(j, "children");
  if (!list) return built;
  for (const auto& ch : *list) {
    if (!ch.is_object()) continue;
    // The component holds the child; the raw pointers in the list are for use within BuildBody,
    // while the JSON stays in place.
    if (ObjectPtr o = MakeChild(ch, pkg, where)) built.emplace_back(c.AddChild(o), &ch);
  }
  return built;
}

void ReadRelations(Component& c, Object& o, const json& cj, const std::string& where) {
  const json* list = Array(cj, "relations");
  if (!list) return;
  for (const auto& rj : *list) {
    const std::string target = Get<std::string>(rj, "target").value_or("");
    // An empty target means the parent component; a name is searched among its children, so
    // siblings can be tied together.
    Object* t = target.empty() ? static_cast<Object*>(&c) : c.GetChild(target);
    // An object cannot follow itself, so a target that resolves to the child is reported like a
    // missing one.
    if (!t || t == &o) {
      Warn("in " + where + "/" + o.Name() + ": relation target \"" + target + "\" not found");
      continue;
    }
    const bool percent = Get<bool>(rj, "percent").value_or(false);
    // One entry may list several types, which share its target and "percent". An unknown type is
    // skipped and the others still apply.
    for (const auto& ty : Get<std::vector<std::string>>(rj, "types").value_or(std::vector<std::string>{})) {
      if (auto rt = FindEnum(ty, kRelations))
        o.AddRelation(t, *rt, percent);
      else
        Warn("in " + where + ": unknown relation \"" + ty + "\"");
    }
  }
}

// A page named by its name or by its number.
int PageOf(const Controller& ctrl, const std::string& key) {
  // Names win over numbers: with pages ["1", "0"], the key "1" is page 0.
  const int byName = ctrl.PageIndexOf(key);
  if (byName >= 0) return byName;
  int n = -1;
  const char* end = key.data() + key.size();
  auto [p, ec] = std::from_chars(key.data(), end, n);
  // The whole key has to be a number: "2" gives 2, while "2a" and the empty key give -1. The upper
  // limit is left to the caller, who knows the page count.
  return ec == std::errc() && p == end && !key.empty() ? n : -1;
}

void ReadGears(Component& c, Object& o, const json& cj, const Package& pkg, const std::string& where) {
  const json* gears = Section(cj, "gears");
  if (!gears) return;
  for (const auto& [ctrlName, pages] : gears->items()) {
    // Gears map controller name to page to properties. The controllers were added before the
    // children, so the lookup works here.
    Controller* ctrl = c.GetController(ctrlName);
    if (!ctrl || !pages.is_object()) {
      Warn("in " + where + "/" + o.Name() + ": no controller \"" + ctrlName + "\"");
      continue;
    }
    for (const auto& [pageKey, props] : pages.items()) {
      const int page = PageOf(*ctrl, pageKey);
      // A numeric key can be out of range: with three pages, "0" to "2" pass and "3" is reported.
      if (page < 0 || page >= ctrl->PageCount()) {
        Warn("in " + where + ": controller \"" + ctrlName + "\" has no page \"" + pageKey + "\"");
        continue;
      }
      // Properties missing from the entry stay unset in PageProps, which keeps "not given" apart
      // from values such as false or 0.
      PageProps p;
      p.visible = Get<bool>(props, "visible");
      p.position = V2(props, "xy");
      p.size = V2(props, "size");
      p.alpha = Get<float>(props, "alpha");
      p.color = Col(props, "color");
      p.text = Get<std::string>(props, "text");
      if (auto v = Get<std::string>(props, "icon")) p.icon = FullURL(*v, pkg);
      p.grayed = Get<bool>(props, "grayed");
      ctrl->AddGear(&o, page, p);
    }
  }
}

std::optional<TransitionItem> ReadTransitionItem(Component& c, const Transition& t, const json& ij,
                                                 const std::string& where) {
  TransitionItem item;
  const auto prop = FindEnum(Get<std::string>(ij, "type").value_or(""), kProps);
  if (!prop) {
    Warn("in " + where + ": transition \"" + t.Name() + "\" has an item of unknown type");
    return std::nullopt;
  }
  item.prop = *prop;
  item.target = Get<std::string>(ij, "target").value_or("");
  // Only a warning: the item is kept with its target name even when no such child exists now.
  if (!item.target.empty() && !c.GetChildByPath(item.target))
    Warn("in " + where + ": transition \"" + t.Name() + "\" names no child \"" + item.target + "\"");
  item.time = Get<double>(ij, "time").value_or(0);
  item.duration = Get<double>(ij, "duration").value_or(0);
  // An item that names no easing uses "quadOut". Time and duration default to 0.
  item.ease = EaseFromName(Get<std::string>(ij, "ease").value_or("quadOut"));
  item.relative = Get<bool>(ij, "relative").value_or(false);
  // The property decides how the values are read: visibility takes one "value", colours and
  // vectors take "from" and "to". A missing "from" stays unset, while a missing "to" becomes white
  // or a zero vector.
  if (item.prop == TransitionProp::Visible) {
    item.visible = Get<bool>(ij, "value").value_or(true);
  } else if (item.prop == TransitionProp::Color) {
    item.fromColor = Col(ij, "from");
    item.toColor = Col(ij, "to").value_or(Color::White());
  } else {
    item.from = V2(ij, "from");
    item.to = V2(ij, "to").value_or(Vec2{});
  }
  return item;
}

void ReadTransitions(Component& c, const json& j, const std::string& where) {
  const json* list = Array(j, "transitions");
  if (!list) return;
  for (const auto& tj : *list) {
    // Created before its items, because their warnings quote its name. An item that cannot be read
    // is dropped and the others are kept.
    auto t = std::make_unique<Transition>(&c, Get<std::string>(tj, "name").value_or(""));
    if (const json* items = Array(tj, "items"))
      for (const auto& ij : *items)
        if (auto item = ReadTransitionItem(c, *t, ij, where)) t->AddItem(std::move(*item));
    // "times" counts only with "autoPlay" and is 1 by default. Nothing starts here;
    // Package::Create plays such transitions once the object is complete.
    if (Get<bool>(tj, "autoPlay").value_or(false)) t->SetAutoPlay(true, Get<int>(tj, "times").value_or(1));
    c.AddTransition(std::move(t));
  }
}

void ReadButton(Button& b, const json& j, const Package& pkg) {
  const json* s = Section(j, "button");
  if (!s) return;
  // Unlike the other keys, the mode is set whenever the section exists, so leaving it out means
  // Common.
  b.SetMode(GetEnum(*s, "mode", kButtonMode).value_or(ButtonMode::Common));
  if (auto v = GetEnum(*s, "downEffect", kDownEffect)) b.SetDownEffect(*v);
  if (auto v = Get<std::string>(*s, "sound")) b.SetSound(*v, Get<float>(*s, "volume").value_or(1.0f));
  if (auto v = Get<std::string>(*s, "title")) b.SetTitle(*v);
  if (auto v = Get<std::string>(*s, "icon")) b.SetIcon(FullURL(*v, pkg));
}

void ReadProgress(ProgressBar& pb, const json& j) {
  const json* s = Section(j, "progress");
  if (!s) return;
  // The limits come before the value, so a range such as 100 to 200 is in place when the value 150
  // is set.
  if (auto v = Get<double>(*s, "min")) pb.SetMin(*v);
  if (auto v = Get<double>(*s, "max")) pb.SetMax(*v);
  if (auto v = Get<double>(*s, "value")) pb.SetValue(*v);
  if (auto v = GetEnum(*s, "titleType", kProgressTitle)) pb.SetTitleType(*v);
}

void ReadList(gui::List& l, const json& j, const Package& pkg, const std::string& where) {
  const json* s = Section(j, "list");
  if (!s) return;
  // Layout, gaps and the item address all precede "numItems", so the list is configured by the
  // time it is asked for items.
  if (auto v = Get<std::string>(*s, "defaultItem")) l.SetDefaultItem(FullURL(*v, pkg));
  if (auto v = GetEnum(*s, "layout", kListLayout)) l.SetLayout(*v);
  if (auto v = Get<float>(*s, "lineGap")) l.SetLineGap(*v);
  if (auto v = Get<float>(*s, "columnGap")) l.SetColumnGap(*v);
  if (auto v = Get<int>(*s, "lineCount")) l.SetLineCount(*v);
  if (auto v = GetEnum(*s, "selectionMode", kSelection)) l.SetSelectionMode(*v);
  if (auto v = Get<bool>(*s, "pageMode")) l.SetPageMode(*v);
  if (auto v = Get<int>(*s, "numItems")) {
    // An authored list shows a handful of items; a huge count is a typo
    // that would build millions of objects.
    constexpr int kMaxAuthoredItems = 1000;
    if (*v > kMaxAuthoredItems)
      Warn("in " + where + ": numItems " + std::to_string(*v) + " is more than " + std::to_string(kMaxAuthoredItems));
    // A count of 5000 is reported and cut to 1000; a negative one becomes 0 without a warning.
    l.SetNumItems(std::clamp(*v, 0, kMaxAuthoredItems));
  }
}

// Counts the open scopes of named items and inline components together, so mixing the two cannot
// get past the limit.
int g_depth = 0;
// Works as a stack: scopes close in the reverse order of opening, so the last address belongs to
// the innermost named item.
std::vector<std::string>& Building() {
  static std::vector<std::string> items;
  return items;
}
}  // namespace

BuildScope::BuildScope(const std::string& url) {
  // Tested before anything is recorded, so a refused scope leaves the shared state as it was.
  if (g_depth >= kMaxBuildDepth) {
    allowed_ = false;
    return;
  }
  // The items being built, outermost first. An item inside itself would only
  // stop at the depth limit, and one holding itself twice (a child and a list
  // item) would build 2^32 objects before that: refuse it at once.
  if (!url.empty()) {
    auto& b = Building();
    // Only items still under construction are listed. The same item twice side by side is fine, as
    // the first has been removed by then; x inside y inside x is refused.
    if (std::find(b.begin(), b.end(), url) != b.end()) {
      allowed_ = false;
      loop_ = true;
      return;
    }
    b.push_back(url);
    pushed_ = true;
  }
  // Reached only by an admitted scope, so every increment has its decrement in the destructor.
  ++g_depth;
}

BuildScope::~BuildScope() {
  // A refused scope added nothing, so it must take nothing away; otherwise the count would fall
  // below the real depth.
  if (!allowed_) return;
  --g_depth;
  if (pushed_) Building().pop_back();
}

int BuildScope::Depth() { return g_depth; }

std::shared_ptr<Component> NewComponentOfKind(const json& body) {
  const std::string ext = Get<std::string>(body, "extends").value_or("component");
  const auto kind = FindEnum(ext, kKinds);
  // A leaf name such as "image" is known but cannot carry a body, so it gets the same warning and
  // fallback as an unknown name.
  if (!kind || !IsComponentKind(*kind)) {
    Warn("unknown \"extends\" value \"" + ext + "\"; a plain component is built");
    return std::make_shared<Component>();
  }
  return NewOfKind(*kind);
}

// The caller must hold an open BuildScope, and calls OnConstructed itself after this returns. For
// an inline child this runs before its common values are read.
void BuildBody(Component& c, const json& j, const Package& pkg, const std::string& where) {
  ReadFrame(c, j);
  // Controllers come before the children because each child's gears look them up by name.
  ReadControllers(c, j, where);
  const Built built = ReadChildren(c, j, pkg, where);
  // Relations and gears after all children exist: they may name siblings.
  for (auto& [o, cj] : built) {
    ReadRelations(c, *o, *cj, where);
    ReadGears(c, *o, *cj, pkg, where);
  }
  SelectControllers(c, j);
  // After the children, because each item's target is checked against the child tree.
  ReadTransitions(c, j, where);
  // The settings of a kind come last, when the parts they may act on, such as a button's "title"
  // child, have been built.
  if (auto* b = c.AsButton()) ReadButton(*b, j, pkg);
  if (auto* pb = c.AsProgressBar()) ReadProgress(*pb, j);
  if (auto* l = c.AsList()) ReadList(*l, j, pkg, where);
}

}  // namespace gui::pkg
