#pragma once

namespace lf {

class Engine;
struct AppOptions;

/// The engine's wiring, in one place: what the lower layers need from the layers above them,
/// the modules of a run and the order a frame runs in (engine/app/EngineWiring.cpp, where
/// Engine::Frame is defined).
namespace EngineWiring {

/// Installs, once per process, the services core and assets take from above (cloning, the
/// RectTransform, task cancellation, component types, game time), every asset loader and
/// built-in asset, and the UI producer of the renderer. Runs as the program starts; every Engine calls it
/// again (a no-op) to say so.
void Install();

/// Creates the modules of a run of the game, in frame order, and applies the command line to
/// the engine's services (`--style`), before the start scene's creation handlers run.
void StartRun(Engine& engine, const AppOptions& options);

}  // namespace EngineWiring

}  // namespace lf
