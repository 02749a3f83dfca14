#pragma once
// Registers the engine's own component types (UI widgets, audio, ...) for templates.
namespace tv {
void registerPlatformComponents();
}
