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
/// A window drawn in software: textures are kept in `pixelFormat` (an SDL format, the window's
/// own layout with alpha, which SDL's blitters copy fastest) and opaque ones are copied rather
/// than blended. Without this call (headless runs, the GPU renderer) textures stay RGBA and
/// are always blended, so headless pictures stay exactly as they were; 0 goes back to that.
/// Called before the first texture is drawn.
void DrawForWindow(unsigned pixelFormat);
}  // namespace eng::internal
