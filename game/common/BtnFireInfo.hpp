#pragma once
// Fire-button flags: raised by the button (or the space bar), consumed once per frame by the
// play controller of the machine on screen, in the order Down, Up, Exit.

struct BtnFireInfo {
  static bool Down;
  static bool Up;
  static bool Exit;
  static float timer;  ///< always written, never read
  static void Clear() { Down = Up = Exit = false; timer = 0; }
};

/// Pointer state of any MyUIButton, as a code nobody reads: 1 down, 2 up, 3 left.
struct UIButtonDown {
  static int FireBall;
};
