/*
 * Builds the name-to-painter table from the families and looks painters up in it, treating
 * repeated and unknown names alike as errors.
 */
#include "PainterRegistry.h"

#include "Painters.h"

#include <stdexcept>

PainterRegistry PainterRegistry::standard()
{
    PainterRegistry r;
    registerCommonPainters(r);
    registerTextPainters(r);
    registerShipPainters(r);
    registerEnemyPainters(r);
    registerShotPainters(r);
    registerBossPainters(r);
    registerPlanetPainters(r);
    registerSpacePainters(r);
    registerHudPainters(r);
    registerStoryPainters(r);
    registerEndingPainters(r);
    registerIconPainters(r);
    return r;
}

void PainterRegistry::add(const std::string& name, Painter painter)
{
    // emplace keeps an existing entry and reports false, so a name used by two families throws
    // whichever registers first.
    if (!painters_.emplace(name, std::move(painter)).second)
        throw std::runtime_error("painter registered twice: " + name);
}

const Painter& PainterRegistry::get(const std::string& name) const
{
    const auto it = painters_.find(name);
    if (it == painters_.end()) throw std::runtime_error("no painter named " + name);
    return it->second;
}
