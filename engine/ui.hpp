#pragma once
// Screen-space widgets drawn over the world in hierarchy order: images, text labels and
// buttons. The front-most widget under the pointer gets pointer events; while a Modal is active,
// only its subtree does, and no key pressed meanwhile reaches anyone.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"

namespace eng {

/// A widget's rectangle, centred on its object.
class Widget : public Component {
 public:
  Vec2 size{100, 40};
  /// The least rectangle that catches the pointer, centred as `size` is: a small picture keeps
  /// a target a thumb can hit (0 in a direction: the picture's own size there).
  Vec2 hitSize{0, 0};
  /// Whether the widget catches pointer events.
  bool raycastTarget = true;
  /// Widgets of a higher layer are drawn over (and hit before) lower ones: ad overlays use it.
  int layer = 0;
  bool Contains(Vec2 p) const;
};

class Image : public Widget {
 public:
  std::shared_ptr<Texture> texture;
  Color color = Color::White();
};

/// One vertex of a label's glyph quads, in design pixels.
struct UiVertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

/// A component on a label's object that edits the label's vertices before drawing.
class MeshModifier : public Component {
 public:
  /// `vertices` holds four vertices per glyph (top-left, top-right, bottom-right, bottom-left).
  virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};

class Label : public Widget {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  int fontSize = 24;
  Color color = Color::White();
  std::string align = "center";  ///< "left", "center" or "right"
  /// Optional dark outline for legibility over art.
  bool outline = false;
  /// Shrinks the font until the text fits the box (never below kMinFitSize), for texts whose
  /// length the box cannot know: messages, counts, translations. A text that fits keeps fontSize.
  bool fit = false;
  static constexpr int kMinFitSize = 8;

  /// Lays out the text into glyph quads (before mesh modifiers). Also used by tests.
  std::vector<UiVertex> BuildMesh() const;
  /// The font size the text is laid out in: fontSize, or the smaller one `fit` chose.
  int DrawnFontSize() const;

 private:
  // What the last fit was worked out for: a label is laid out every drawn frame.
  struct FitMemo {
    std::string text;
    int fontSize = 0;
    Vec2 box;
    int drawn = 0;
  };
  mutable FitMemo fitMemo_;
};

/// A handler a button calls: a method registered by a component type on some object.
struct ButtonHandler {
  ObjectRef target;
  std::string component;
  std::string method;
};
void ReadField(ButtonHandler& out, const nlohmann::json& j, LoadContext& ctx);

class Button : public Component {
 public:
  std::vector<ButtonHandler> onClick;
  bool interactable = true;
  /// Played as an effect at each click that reaches the handlers (none: silent).
  std::shared_ptr<AudioClip> sound;
  /// Held through a key rather than the pointer (the fire button's space bar): looks pressed.
  bool heldByKey = false;

  void OnPointerClick() override;
  /// Runs the click handlers as a release over the button would. A handler whose object is
  /// gone, or that names an unknown component or method, is skipped with a log line.
  void Click();
  /// True while a press that began on the button is held and has not left it (the press that
  /// would click on release), or while heldByKey.
  bool pressed() const;
  /// The colour the button's own image is drawn in: `base` dimmed while not interactable,
  /// darkened while pressed, so a finger sees its press land.
  Color Tint(Color base) const;
};

/// While active, only its own subtree receives pointer events, and a key pressed meanwhile is
/// taken by it: Input reads that key as up until it is released (a key held before it opened
/// still reads as held, and its release is seen).
class Modal : public Component {};

struct Input {
  /// Escape is also the phone's Back.
  enum class Key { Space, Escape, F11, Other };
  /// Feeds a pointer event (design pixels). Touch input also leaves the widget on release.
  static void PointerDown(Vec2 p, bool touch = false);
  static void PointerUp(Vec2 p, bool touch = false);
  static void PointerMove(Vec2 p);
  /// Feeds a key event; the next frame that runs sees it.
  static void KeyDown(Key k);
  static void KeyUp(Key k);
  /// Whether the key is held in this frame.
  static bool GetKey(Key k);
  /// True only in the frame in which the key went down (up); a press and release between two
  /// frames gives both edges in the same frame.
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  /// True only in the frame in which the key went down while a dialog (a Modal) was open and
  /// took it: the press nobody else hears, for the dialog's own answer to it (Back is NO).
  static bool GetKeyDownInModal(Key k);
  /// The front-most pointer target at a point, or nullptr.
  static GameObject* HitTest(Vec2 p);
};

/// Presses and releases the centre of a named active object, through the real input path.
/// Returns false when there is no such object. Tests and the autoplay bot use it.
bool ClickObject(const std::string& name);

}  // namespace eng
