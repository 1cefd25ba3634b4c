#pragma once
// The SDL side shared by the drawing, text and app files.
struct SDL_Renderer;
struct SDL_Window;

namespace eng::internal {
SDL_Renderer* GetRenderer();
SDL_Window* GetWindow();
bool InitAudio(bool headless);
void ShutdownAudio();
void PauseAudio(bool paused);
/// On: a window drawn in software. Textures are kept in the window's own layout (with alpha),
/// which SDL's blitters copy fastest, and opaque ones are copied rather than blended. Off
/// (headless runs, the GPU renderer): textures stay RGBA and are always blended, so headless
/// pictures stay exactly as they were. Textures uploaded before a change keep their layout.
void DrawForWindow(bool on);
/// The page covers the game with a notice: game time and sound stand still as without focus.
void SetCovered(bool covered);
}  // namespace eng::internal
