// The painter families; each registers the painters its pictures use.
#pragma once

// Lets the registry call each painter family without knowing its painters; the forward declaration
// is enough for reference parameters.
class PainterRegistry;

// A new family needs a declaration here and a call in PainterRegistry::standard(), or its painters
// stay unknown.
void registerCommonPainters(PainterRegistry& registry);
void registerTextPainters(PainterRegistry& registry);
void registerShipPainters(PainterRegistry& registry);
void registerEnemyPainters(PainterRegistry& registry);
void registerShotPainters(PainterRegistry& registry);
void registerBossPainters(PainterRegistry& registry);
void registerPlanetPainters(PainterRegistry& registry);
void registerSpacePainters(PainterRegistry& registry);
void registerHudPainters(PainterRegistry& registry);
void registerStoryPainters(PainterRegistry& registry);
void registerEndingPainters(PainterRegistry& registry);
void registerIconPainters(PainterRegistry& registry);
