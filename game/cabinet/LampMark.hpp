#pragma once
// A lamp's state told by shape as well as by colour: red and green, the rules' colours, are one
// grey to a red-green colour-blind eye. A mark of our own is drawn over the lamp while it is
// tinted: a frame on a lamp of a completed line (red), corner brackets on the lamp one short
// of a line (green), a star on the free lamp's small lamp (green). It follows the lamp's
// sprite: shown with it, blinking with it, hidden with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/render.hpp"

class LampMark : public eng::Component {
 public:
  /// Which marks a lamp wears: a board lamp's, or a small lamp's.
  enum class Kind { Board, Small };
  static constexpr const char* kLineMark = "Textures/Machine/lamp_mark_line";
  static constexpr const char* kNextMark = "Textures/Machine/lamp_mark_next";
  static constexpr const char* kFreeMark = "Textures/Machine/lamp_mark_free";

  /// Adds the mark to a lamp once; a lamp that already carries one keeps it.
  static void Attach(const eng::ObjectRef& lamp, Kind kind);
  /// The mark a lamp of `kind` tinted `c` wears, or "" for none (white, off).
  static const char* MarkFor(Kind kind, eng::Color c);

  /// A run that draws nothing (the simulator) has no marks to keep up: the mark switches
  /// itself off there. Elsewhere the marks it may wear are decoded now, as the machine opens,
  /// not in the frame of a play that first tints the lamp.
  void Start() override;
  void Update() override;
  /// The texture path of the mark drawn this frame, or "" (tests read it).
  std::string shownMark() const { return shown_; }

 private:
  Kind kind_ = Kind::Board;
  eng::ObjectRef mark_;
  eng::Sprite* lampSprite_ = nullptr;  // both live as long as the lamp
  eng::Sprite* markSprite_ = nullptr;
  const char* shown_ = "";
  std::vector<std::shared_ptr<eng::Texture>> marks_;  // kept while the lamp lives
};
