/*
 * Looks up a recipe's settings, which stay text until a caller asks for a number. The one-argument
 * param() treats a missing key as an error; the other lookups return the caller's fallback.
 */
#include "PictureRecipe.h"

#include <stdexcept>

const std::string& PictureRecipe::param(const std::string& key) const
{
    const auto it = params.find(key);
    if (it == params.end()) throw std::runtime_error(where + ": " + name + " needs the setting " + key);
    return it->second;
}

std::string PictureRecipe::param(const std::string& key, const std::string& fallback) const
{
    const auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

int PictureRecipe::intParam(const std::string& key, int fallback) const
{
    const auto it = params.find(key);
    // The fallback covers a missing key only; text that does not start with a number makes
    // std::stoi throw.
    return it == params.end() ? fallback : std::stoi(it->second);
}

float PictureRecipe::floatParam(const std::string& key, float fallback) const
{
    const auto it = params.find(key);
    return it == params.end() ? fallback : std::stof(it->second);
}
