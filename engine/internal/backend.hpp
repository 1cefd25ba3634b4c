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
}  // namespace eng::internal
